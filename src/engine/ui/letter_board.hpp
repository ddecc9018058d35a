// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An on-screen board of letter keys for a text field, for a player without a keyboard: a touch
// screen, a gamepad or the focus ring alone. Rows of letters, then a space, an erase key and a key
// that confirms. A letter types its capital at the start of the text and after a space, its small
// letter elsewhere, so a name comes out as a name. Each key is a button (a tap, a click, or the focus
// ring and Enter press it); while a key has the focus, typed text, Backspace and Escape still reach
// the field, so a keyboard keeps working beside the board. The board is a focus group: its keys come
// first in Tab's order, so Tab from the field goes on to the card's other buttons, and the arrows
// move over the keys as drawn.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"

namespace engine {

class Label;
class TextField;

struct LetterKey {
    std::string upper;
    std::string lower;
};

class LetterBoard : public Control {
  public:
    // The words on the last row's keys, in the player's language.
    struct Captions {
        std::string space;
        std::string erase;
        std::string done;
    };
    // Canvas pixels.
    struct Geometry {
        glm::vec2 key{56.0f, 56.0f};
        float gap = 8.0f;
        int font_size = 24;
        int caption_font_size = 18;
    };

    // `field` is an observer: it must outlive the board, or be taken away with set_field(nullptr).
    LetterBoard(TextField* field, std::vector<std::vector<LetterKey>> rows, Captions captions,
                Geometry geometry);
    LetterBoard(TextField* field, std::vector<std::vector<LetterKey>> rows, Captions captions)
        : LetterBoard(field, std::move(rows), std::move(captions), Geometry{}) {}

    // Places the same keys again: the letters in rows of `per_row` (0: the rows as given), in their
    // order or in `order` (the letters' indices, in the order the rows of `per_row` take them), and
    // the last row under them, at `geometry`'s sizes. The keys stay the same buttons, so the focus and
    // what they type stay with them.
    void arrange(size_t per_row, const Geometry& geometry, std::span<const size_t> order = {});

    void set_field(TextField* field) { field_ = field; }
    TextField* field() const { return field_; }

    // What a letter key types now, by where the field's caret stands.
    std::string letter_for(const LetterKey& key) const;

    // The key of the letter whose capital is `upper`, null when the board has none.
    Button* letter_key(std::string_view upper) const;
    Button* space_key() const { return space_; }
    Button* erase_key() const { return erase_; }
    Button* done_key() const { return done_; }
    // Every key, row by row, the last row's three last: for a screen that gives them its own look.
    const std::vector<Button*>& keys() const { return keys_; }
    // The caption or letter shown on a key.
    Label* key_label(const Button* key) const;

  private:
    Button* add_key(const std::string& caption, int font_size);

    TextField* field_ = nullptr;
    std::vector<std::vector<LetterKey>> rows_;
    std::vector<Button*> keys_;
    std::vector<std::pair<Button*, const LetterKey*>> letters_;
    Button* space_ = nullptr;
    Button* erase_ = nullptr;
    Button* done_ = nullptr;
};

}  // namespace engine
