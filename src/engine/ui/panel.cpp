// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/panel.hpp"

#include "engine/ui/draw_context.hpp"

namespace engine {

// Draws one style box over its rectangle and counts as hiding a point only when its fill is opaque
// enough.
Panel::Panel(StyleBox style) : style_(style) {}

void Panel::draw(DrawContext& context, Color modulate) const {
    context.style_box(style_, global_rect(), modulate);
}

// Judged by the style's own fill alpha; the modulate given to draw plays no part.
bool Panel::hides(glm::vec2 point) const {
    return style_.fill.a >= HIDING_ALPHA && global_rect().contains(point);
}

}  // namespace engine
