// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line text field: typed text (InputType::Text, which the platform sends while a field has the
// focus) goes in at the caret; Backspace and Delete erase a whole code point, Left, Right, Home and
// End move the caret; Enter confirms and Escape cancels, putting back the text it had when it was
// last set or confirmed. Line breaks and control characters never go in, and the text is kept within
// a limit of code points. It is a button, so a click, a tap, Tab and the arrows bring the focus to it
// as to any other; a click or a press of Enter while it has the focus does not press it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/button.hpp"

namespace engine {

class TextField : public Button {
  public:
    // Canvas pixels between the box's left edge and the text.
    static constexpr float PADDING = 14.0f;
    static constexpr float CARET_WIDTH = 2.0f;
    static constexpr float CARET_GAP = 1.0f;  // clear of a letter's accent that leans right

    TextField();

    // The text, cut to the limit; the caret goes to its end. This is also what Escape puts back.
    void set_text(std::string_view text);
    const std::string& text() const { return text_; }
    void set_limit(size_t code_points);
    size_t limit() const { return limit_; }
    // The caret as a byte offset into text() (always at the start of a code point), and as a count of
    // the code points before it.
    size_t caret() const { return caret_; }
    size_t caret_index() const;

    // Shown in `placeholder_color` while the text is empty.
    void set_placeholder(std::string text) { placeholder_ = std::move(text); }
    void set_font_size(int size) { font_size_ = size; }
    void set_text_color(Color color) { text_color_ = color; }
    void set_placeholder_color(Color color) { placeholder_color_ = color; }

    // Each change of the text; Enter (or confirm()) with the text; Escape (or cancel()).
    void on_change(std::function<void(const std::string&)> action) { on_change_ = std::move(action); }
    void on_confirm(std::function<void(const std::string&)> action) { on_confirm_ = std::move(action); }
    void on_cancel(std::function<void()> action) { on_cancel_ = std::move(action); }

    // The edits, for the keys and for a letter board. `typed` goes in at the caret without its
    // control characters and line breaks, and only as much of it as the limit leaves room for.
    void insert(std::string_view typed);
    void erase_before();
    void erase_after();
    void move_caret(int code_points);
    void caret_home() { caret_ = 0; }
    void caret_end() { caret_ = text_.size(); }
    void confirm();
    void cancel();

    // Keys a player types with, which reach the field as text as well (Space, "+", "-", "p"): taken,
    // so they neither press a button nor act on the game behind the field.
    static bool typing_key(Key key);

    bool key_input(const InputEvent& event) override;
    bool takes_text() const override { return true; }
    bool take_text(std::string_view typed) override;
    void draw(DrawContext& context, Color modulate) const override;

  private:
    void changed();

    std::string text_;
    std::string kept_;  // what Escape puts back
    size_t caret_ = 0;
    size_t limit_ = 64;
    std::string placeholder_;
    int font_size_ = 26;
    Color text_color_{0.38f, 0.34f, 0.40f, 1.0f};
    Color placeholder_color_{0.38f, 0.34f, 0.40f, 0.45f};
    std::function<void(const std::string&)> on_change_;
    std::function<void(const std::string&)> on_confirm_;
    std::function<void()> on_cancel_;
};

}  // namespace engine
