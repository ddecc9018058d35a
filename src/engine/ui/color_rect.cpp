// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/color_rect.hpp"

#include "engine/ui/draw_context.hpp"

namespace engine {

// Draws one tinted rectangle turned about a canvas-space pivot, and judges whether it hides a
// point by its own alpha, leaving the modulation out.
ColorRect::ColorRect(Color color) : color_(color) {}

void ColorRect::draw(DrawContext& context, Color modulate) const {
    Rect rect = global_rect();
    context.color_rect(rect, multiply(color_, modulate), rotation_, rect.position + pivot());
}

bool ColorRect::hides(glm::vec2 point) const {
    return color_.a >= HIDING_ALPHA && global_rect().contains(point);
}

}  // namespace engine
