// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/draw_context.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/ui/fonts.hpp"

namespace engine {

// Turns canvas rectangles, styles and laid-out text into boxes, shadows and glyph masks appended
// to the frame's list. Style boxes are multiplied by the modulation here, while color_rect and
// text take a finished colour. Rectangles go through the canvas mapping, but text starts from an
// origin already in device pixels. Fully transparent parts are dropped before they reach the list.
glm::vec4 to_vec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

void DrawContext::style_box(const StyleBox& style, const Rect& rect, Color modulate) {
    float s = scale();
    glm::vec2 position = to_device(rect.position);
    glm::vec2 size = rect.size * s;
    Color shadow{style.shadow_color.r * modulate.r, style.shadow_color.g * modulate.g,
                 style.shadow_color.b * modulate.b, style.shadow_color.a * modulate.a};
    Color fill{style.fill.r * modulate.r, style.fill.g * modulate.g, style.fill.b * modulate.b,
               style.fill.a * modulate.a};
    Color border{style.border_color.r * modulate.r, style.border_color.g * modulate.g,
                 style.border_color.b * modulate.b, style.border_color.a * modulate.a};
    // Tested after modulation, so a border faded to nothing neither counts as a box nor takes up
    // width.
    bool has_border = style.border_width > 0.0f && border.a > 0.0f;
    bool has_box = fill.a > 0.0f || has_border;
    // Half the shorter side is the largest radius that fits: a 100 by 20 box asked for 16 gets 10.
    float radius = std::clamp(style.corner_radius * s, 0.0f, std::min(size.x, size.y) * 0.5f);
    // A border never thinner than a device pixel, so a 1-pixel line stays visible when scaled down.
    float border_width = has_border ? std::max(style.border_width * s, 1.0f) : 0.0f;
    if (style.shadow_size > 0.0f && shadow.a > 0.0f) {
        // Under an opaque fill, away from the corners, border and antialiased edge, the box paints
        // every pixel over: the shadow leaves those out.
        glm::vec4 hole(0.0f);
        if (has_box && fill.a >= 1.0f) {
            // With a radius of 8 and a border of 2 the inset is 11, so a 100 by 40 box leaves out
            // x from 11 to 89 and y from 11 to 29. A translucent fill keeps the zero hole, because
            // the shadow shows through it.
            float inset = radius + border_width + 1.0f;
            hole = {position + glm::vec2(inset), position + size - glm::vec2(inset)};
        }
        list.shadow(position + style.shadow_offset * s, size, style.corner_radius * s, style.shadow_size * s,
                    to_vec4(shadow), hole);
    }
    if (!has_box) return;
    CanvasBox box;
    box.position = position;
    box.size = size;
    box.radius = radius;
    box.border = border_width;
    box.fill = to_vec4(fill);
    box.border_color = to_vec4(border);
    list.box(box);
}

void DrawContext::color_rect(const Rect& rect, Color color, float rotation, glm::vec2 pivot) {
    if (color.a <= 0.0f) return;
    CanvasBox box;
    box.position = to_device(rect.position);
    box.size = rect.size * scale();
    box.fill = to_vec4(color);
    box.rotation = rotation;
    // The pivot is mapped like the position, so both are in device pixels when the box is turned.
    box.pivot = to_device(pivot);
    list.box(box);
}

void DrawContext::text(const TextLayout& layout, glm::vec2 origin, const std::vector<float>& line_offsets,
                       Color color) {
    if (color.a <= 0.0f) return;
    // Whole-pixel origin and line offsets add no fraction of their own to the glyph positions,
    // which keeps the masks from being smeared between pixels.
    origin = glm::round(origin);
    for (const PlacedGlyph& g : layout.glyphs) {
        // A line with no entry in line_offsets is not shifted, so an empty vector leaves the
        // layout as it stands.
        float dx = static_cast<size_t>(g.line) < line_offsets.size()
                       ? line_offsets[static_cast<size_t>(g.line)]
                       : 0.0f;
        glm::vec2 p = origin + g.position + glm::vec2(std::round(dx), 0.0f);
        if (g.missing) {
            CanvasBox box;
            box.position = p;
            box.size = g.size;
            box.radius = 1.0f;
            // The outline grows with the glyph: 20 pixels high gives 1.8, rounded to 2, and small
            // sizes keep at least 1.
            box.border = std::max(1.0f, std::round(g.size.y * 0.09f));
            box.fill = glm::vec4(to_vec4(color).r, color.g, color.b, 0.0f);
            box.border_color = to_vec4(color);
            list.box(box);
            continue;
        }
        list.mask(p, g.size, fonts.atlas(), g.texels, to_vec4(color));
    }
}

}  // namespace engine
