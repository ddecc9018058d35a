// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text in the interface's font: a font size in canvas pixels, a colour, aligned left (from the
// top-left of its box) or centred across it. Lines break only at newlines. It ignores the pointer
// unless told otherwise.
#include <string>

#include "engine/ui/control.hpp"
#include "engine/ui/fonts.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Label : public Control {
  public:
    explicit Label(std::string text = {});
    void set_text(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }
    void set_font_size(int size) { font_size_ = size; }
    int font_size() const { return font_size_; }
    void set_color(Color color) { color_ = color; }
    Color color() const { return color_; }
    void set_align(TextAlign align) { align_ = align; }
    TextAlign align() const { return align_; }
    // Centre the lines down the box too, instead of starting at its top.
    void set_vertical_center(bool center) { vertical_center_ = center; }
    bool vertical_center() const { return vertical_center_; }
    // Break the lines between words to fit the box's width too (text_wrap.hpp).
    void set_wrap(bool wrap) { wrap_ = wrap; }
    bool wrap() const { return wrap_; }

    void draw(DrawContext& context, Color modulate) const override;

  private:
    std::string text_;
    int font_size_ = 20;
    Color color_{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlign align_ = TextAlign::Left;
    bool vertical_center_ = false;
    bool wrap_ = false;

    // The layout of the last frame, kept while text, pixel size and atlas stay the same.
    mutable TextLayout cached_;
    mutable std::string cached_text_;
    mutable int cached_pixels_ = -1;
    mutable float cached_width_ = -1.0f;
    mutable std::vector<float> cached_offsets_;
};

}  // namespace engine
