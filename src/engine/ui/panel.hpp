// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A box drawn with a StyleBox.
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class Panel : public Control {
  public:
    explicit Panel(StyleBox style = {});
    void set_style(const StyleBox& style) { style_ = style; }
    const StyleBox& style() const { return style_; }
    void draw(DrawContext& context, Color modulate) const override;
    bool hides(glm::vec2 point) const override;

  private:
    StyleBox style_;
};

}  // namespace engine
