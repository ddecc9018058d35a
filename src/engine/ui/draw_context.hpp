// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a control draws with: the frame's canvas list, the canvas-to-device mapping, the fonts and
// the icon cache. Controls give canvas rectangles; everything is emitted in device pixels.
#include "engine/input/canvas_mapping.hpp"
#include "engine/render/canvas/canvas_list.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class Fonts;
class IconCache;
struct TextLayout;

struct DrawContext {
    CanvasList& list;
    CanvasMapping mapping;
    Fonts& fonts;
    IconCache& icons;

    float scale() const { return mapping.scale(); }
    glm::vec2 to_device(glm::vec2 canvas) const { return mapping.to_pixels(canvas); }

    void style_box(const StyleBox& style, const Rect& rect, Color modulate);
    // A plain rectangle, turned by `rotation` radians about `pivot` (canvas pixels).
    void color_rect(const Rect& rect, Color color, float rotation = 0.0f, glm::vec2 pivot = glm::vec2(0.0f));
    // Glyphs of a layout whose top-left is `origin` in device pixels.
    void text(const TextLayout& layout, glm::vec2 origin, const std::vector<float>& line_offsets,
              Color color);
};

glm::vec4 to_vec4(Color c);

}  // namespace engine
