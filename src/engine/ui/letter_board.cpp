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
                return !event.from_pad && event.key != Key::Enter && TextField::typing_key(event.key);
        }
    }

  private:
    const LetterBoard& board_;
};

}  // namespace

LetterBoard::LetterBoard(TextField* field, std::vector<std::vector<LetterKey>> rows, Captions captions,
                         Geometry geometry)
    : field_(field), rows_(std::move(rows)) {
    set_pointer_filter(PointerFilter::Ignore);
    set_focus_group(true);
    const glm::vec2 key = geometry.key;
    const float gap = geometry.gap;
    const auto row_width = [&](size_t keys) { return keys == 0 ? 0.0f : keys * key.x + (keys - 1) * gap; };
    // The last row: a space three keys wide, then erase and done two keys wide each.
    const float wide = 2.0f * key.x + gap, space_width = 3.0f * key.x + 2.0f * gap;
    const float last_row = space_width + 2.0f * wide + 2.0f * gap;
    float width = last_row;
    for (const auto& row : rows_) width = std::max(width, row_width(row.size()));

    float y = 0.0f;
    for (const auto& row : rows_) {
        float x = (width - row_width(row.size())) * 0.5f;
        for (const LetterKey& letter : row) {
            Button* button = add_key({x, y}, key, letter.upper, geometry.font_size);
            letters_.push_back({button, &letter});
            button->on_press([this, &letter] {
                if (field_) field_->insert(letter_for(letter));
            });
            x += key.x + gap;
        }
        y += key.y + gap;
    }
    float x = (width - last_row) * 0.5f;
    space_ = add_key({x, y}, {space_width, key.y}, captions.space, geometry.caption_font_size);
    space_->on_press([this] {
        if (field_) field_->insert(" ");
    });
    x += space_width + gap;
    erase_ = add_key({x, y}, {wide, key.y}, captions.erase, geometry.caption_font_size);
    erase_->on_press([this] {
        if (field_) field_->erase_before();
    });
    x += wide + gap;
    done_ = add_key({x, y}, {wide, key.y}, captions.done, geometry.caption_font_size);
    done_->on_press([this] {
        if (field_) field_->confirm();
    });
    set_size({width, y + key.y});
}

Button* LetterBoard::add_key(glm::vec2 position, glm::vec2 size, const std::string& caption, int font_size) {
    auto* button = add<BoardKey>(*this);
    button->set_rect(position, size);
    auto* label = button->add<Label>(caption);
    label->set_rect({0.0f, 0.0f}, size);
    label->set_font_size(font_size);
    label->set_align(TextAlign::Center);
    label->set_vertical_center(true);
    label->set_color(Color::hex("625667"));
    keys_.push_back(button);
    return button;
}

std::string LetterBoard::letter_for(const LetterKey& key) const {
    if (!field_) return key.upper;
    const std::string& text = field_->text();
    const size_t caret = field_->caret();
    // A capital where a word begins.
    const bool word_start = caret == 0 || text[caret - 1] == ' ';
    return word_start ? key.upper : key.lower;
}

Button* LetterBoard::letter_key(std::string_view upper) const {
    for (const auto& [button, letter] : letters_)
        if (letter->upper == upper) return button;
    return nullptr;
}

Label* LetterBoard::key_label(const Button* key) const {
    return key ? key->find_child<Label>() : nullptr;
}

}  // namespace engine
