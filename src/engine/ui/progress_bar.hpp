// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bar from 0 to 100: the background style over the whole box and the fill style over the part
// the value covers, from the left. It shows no text.
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class ProgressBar : public Control {
  public:
    ProgressBar();
    void set_value(double value);
    double value() const { return value_; }
    void set_background(const StyleBox& style) { background_ = style; }
    const StyleBox& background() const { return background_; }
    void set_fill(const StyleBox& style) { fill_ = style; }
    const StyleBox& fill() const { return fill_; }
    // The filled part in canvas pixels (empty at 0).
    Rect fill_rect() const;
    void draw(DrawContext& context, Color modulate) const override;

  private:
    double value_ = 0.0;
    StyleBox background_;
    StyleBox fill_;
};

}  // namespace engine
