// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain colour rectangle, optionally turned about its centre or a pivot (confetti, swatches,
// shades). The rotation is drawn only; hit testing uses the unturned rectangle.
#include <optional>

#include "engine/ui/control.hpp"

namespace engine {

class ColorRect : public Control {
  public:
    explicit ColorRect(Color color = {});
    void set_color(Color color) { color_ = color; }
    Color color() const { return color_; }
    // Radians, clockwise on screen.
    void set_rotation(float radians) { rotation_ = radians; }
    float rotation() const { return rotation_; }
    // The point it turns about, relative to its top-left; its centre unless set.
    void set_pivot(glm::vec2 pivot) { pivot_ = pivot; }
    glm::vec2 pivot() const { return pivot_.value_or(size() * 0.5f); }
    void draw(DrawContext& context, Color modulate) const override;
    bool hides(glm::vec2 point) const override;

  private:
    Color color_;
    float rotation_ = 0.0f;
    std::optional<glm::vec2> pivot_;
};

}  // namespace engine
