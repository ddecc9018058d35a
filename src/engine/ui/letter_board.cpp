// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/letter_board.hpp"

#include <algorithm>

#include "engine/ui/label.hpp"
#include "engine/ui/text_field.hpp"

namespace engine {

namespace {

// A key of the board: pressed, it does its part on the field; focused, it lets the keyboard go on
// typing into the field.
class BoardKey : public Button {
  public:
    // The key holds the board and asks it for the field each time, so set_field takes effect on
    // all keys at once.
    explicit BoardKey(const LetterBoard& board) : board_(board) {}

    bool takes_text() const override { return board_.field() != nullptr; }
    bool take_text(std::string_view typed) override {
        TextField* field = board_.field();
        return field && field->take_text(typed);
    }
    bool key_input(const InputEvent& event) override {
        TextField* field = board_.field();
        if (!field) return false;
        switch (event.key) {
            case Key::Backspace:
            case Key::Delete:
            case Key::Home:
            case Key::End:
            case Key::Escape:
                return field->key_input(event);
            case Key::Space:
                // Keyboard Space types a space into the field (it comes as text); a pad has none.
                return !event.from_pad;
            default:
                // Other typing keys count only from a keyboard. Enter is left out because it
                // presses the focused key.
                return !event.from_pad && event.key != Key::Enter && TextField::typing_key(event.key);
        }
    }

  private:
    const LetterBoard& board_;
};

}  // namespace

// `letters_` and the press handlers point into `rows_`, so `rows_` must not change once the keys
// are made.
LetterBoard::LetterBoard(TextField* field, std::vector<std::vector<LetterKey>> rows, Captions captions,
                         Geometry geometry)
    : field_(field), rows_(std::move(rows)) {
    set_pointer_filter(PointerFilter::Ignore);
    set_focus_group(true);
    for (const auto& row : rows_) {
        for (const LetterKey& letter : row) {
            Button* button = add_key(letter.upper, geometry.font_size);
            letters_.push_back({button, &letter});
            // The letter is chosen at the press, not here, because its case depends on where the
            // caret stands then.
            button->on_press([this, &letter] {
                if (field_) field_->insert(letter_for(letter));
            });
        }
    }
    space_ = add_key(captions.space, geometry.caption_font_size);
    space_->on_press([this] {
        if (field_) field_->insert(" ");
    });
    erase_ = add_key(captions.erase, geometry.caption_font_size);
    erase_->on_press([this] {
        if (field_) field_->erase_before();
    });
    done_ = add_key(captions.done, geometry.caption_font_size);
    done_->on_press([this] {
        if (field_) field_->confirm();
    });
    // Comes last because it places the space, erase and done keys too, which must exist by now.
    arrange(0, geometry);
}

// Settles the letters' order, then the row lengths, then the width of the widest row, and only
// then sets rectangles, since each row is centred in that width.
void LetterBoard::arrange(size_t per_row, const Geometry& geometry, std::span<const size_t> order) {
    // An order that is not every letter once is not followed.
    std::vector<size_t> taken(letters_.size());
    // The order as given, which stands when `per_row` is 0 or `order` is refused.
    for (size_t i = 0; i < taken.size(); ++i) taken[i] = i;
    if (per_row != 0 && order.size() == letters_.size()) {
        std::vector<bool> seen(letters_.size(), false);
        bool whole = true;
        for (size_t index : order) {
            // The range is tested before `seen` is read. With the sizes equal, no repeat means
            // none is left out: for three letters {2, 0, 1} passes and {2, 0, 0} fails.
            whole = whole && index < seen.size() && !seen[index];
            if (whole) seen[index] = true;
        }
        if (whole) taken.assign(order.begin(), order.end());
    }
    // The keys' order in the tree is their reading order, the one Tab follows.
    for (size_t i = 0; i < taken.size(); ++i) move_child(letters_[taken[i]].first, i);
    // The letters' row lengths: as given, or the same letters in rows of `per_row`.
    std::vector<size_t> lengths;
    if (per_row == 0) {
        for (const auto& row : rows_) lengths.push_back(row.size());
    } else {
        // 26 letters at 10 a row give 10, 10 and 6; taking off the same minimum keeps the unsigned
        // count from wrapping below zero.
        for (size_t left = letters_.size(); left > 0; left -= std::min(left, per_row))
            lengths.push_back(std::min(left, per_row));
    }
    const glm::vec2 key = geometry.key;
    const float gap = geometry.gap;
    const auto row_width = [&](size_t keys) {
        // n keys have n - 1 gaps; an empty row is answered first because `keys - 1` would wrap
        // around.
        return keys == 0 ? 0.0f : static_cast<float>(keys) * key.x + static_cast<float>(keys - 1) * gap;
    };
    // The last row: a space three keys wide, then erase and done two keys wide each.
    const float wide = 2.0f * key.x + gap, space_width = 3.0f * key.x + 2.0f * gap;
    // With keys of 56 and gaps of 8 this is 184 + 240 + 16 = 440, the same as seven letter keys in
    // a row.
    const float last_row = space_width + 2.0f * wide + 2.0f * gap;
    float width = last_row;
    for (size_t length : lengths) width = std::max(width, row_width(length));

    // The label is given the key's full size, so the centring set in add_key holds at any
    // geometry.
    const auto place = [&](Button* button, glm::vec2 at, glm::vec2 size, int font_size) {
        button->set_rect(at, size);
        Label* label = key_label(button);
        label->set_rect({0.0f, 0.0f}, size);
        label->set_font_size(font_size);
    };
    float y = 0.0f;
    // Runs on across the rows; the lengths add up to the number of letters, so it stays within
    // `taken`.
    size_t next = 0;
    for (size_t length : lengths) {
        // In a width of 440, a row of five keys is 312 wide and starts at 64.
        float x = (width - row_width(length)) * 0.5f;
        for (size_t i = 0; i < length; ++i, ++next) {
            place(letters_[taken[next]].first, {x, y}, key, geometry.font_size);
            x += key.x + gap;
        }
        y += key.y + gap;
    }
    float x = (width - last_row) * 0.5f;
    place(space_, {x, y}, {space_width, key.y}, geometry.caption_font_size);
    x += space_width + gap;
    place(erase_, {x, y}, {wide, key.y}, geometry.caption_font_size);
    x += wide + gap;
    place(done_, {x, y}, {wide, key.y}, geometry.caption_font_size);
    // `y` is still the top of the last row, so one key's height completes the board.
    set_size({width, y + key.y});
}

// `keys_` records the keys as they are made, letters first; arrange moves the buttons but leaves
// this list alone.
Button* LetterBoard::add_key(const std::string& caption, int font_size) {
    auto* button = add<BoardKey>(*this);
    auto* label = button->add<Label>(caption);
    label->set_font_size(font_size);
    label->set_align(TextAlign::Center);
    label->set_vertical_center(true);
    label->set_color(Color::hex("625667"));
    keys_.push_back(button);
    return button;
}

// "An" is followed by a small letter, "An " by a capital. The caret is used as a byte index, which
// suits UTF-8 because no byte of a longer character equals a space. Without a field the capital is
// returned.
std::string LetterBoard::letter_for(const LetterKey& key) const {
    if (!field_) return key.upper;
    const std::string& text = field_->text();
    const size_t caret = field_->caret();
    // A capital where a word begins.
    const bool word_start = caret == 0 || text[caret - 1] == ' ';
    return word_start ? key.upper : key.lower;
}

// Compares the whole string, so a letter of several bytes is found too.
Button* LetterBoard::letter_key(std::string_view upper) const {
    for (const auto& [button, letter] : letters_)
        if (letter->upper == upper) return button;
    return nullptr;
}

Label* LetterBoard::key_label(const Button* key) const {
    return key ? key->find_child<Label>() : nullptr;
}

}  // namespace engine
