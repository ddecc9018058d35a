// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mapping between the design canvas (1280 × 800, centred on (640, 400)) and a drawable of real
// pixels. The whole design box always shows: the canvas is scaled by height on windows wider than
// 16:10 and by width on narrower ones, and the extra room at the sides or above and below shows more
// of the canvas (and of the 3D view behind it).
#include <algorithm>
#include <glm/vec2.hpp>

namespace engine {

struct CanvasMapping {
    static constexpr float DESIGN_WIDTH = 1280.0f;
    static constexpr float DESIGN_HEIGHT = 800.0f;

    glm::ivec2 drawable{1280, 800};  // device pixels

    float scale() const {
        return std::min(static_cast<float>(drawable.y) / DESIGN_HEIGHT,
                        static_cast<float>(drawable.x) / DESIGN_WIDTH);
    }
    float canvas_width() const { return static_cast<float>(drawable.x) / scale(); }
    float canvas_height() const { return static_cast<float>(drawable.y) / scale(); }
    float aspect() const { return static_cast<float>(drawable.x) / static_cast<float>(drawable.y); }
    // The canvas point at the drawable's top-left corner ((0, 0) for a 1280 × 800 window, negative
    // on the side where the window is roomier than the design).
    float left() const { return DESIGN_WIDTH * 0.5f - canvas_width() * 0.5f; }
    float top() const { return DESIGN_HEIGHT * 0.5f - canvas_height() * 0.5f; }

    glm::vec2 to_canvas(glm::vec2 pixel) const {
        return {DESIGN_WIDTH * 0.5f + (pixel.x - drawable.x * 0.5f) / scale(),
                DESIGN_HEIGHT * 0.5f + (pixel.y - drawable.y * 0.5f) / scale()};
    }
    glm::vec2 to_pixels(glm::vec2 canvas) const {
        return {drawable.x * 0.5f + (canvas.x - DESIGN_WIDTH * 0.5f) * scale(),
                drawable.y * 0.5f + (canvas.y - DESIGN_HEIGHT * 0.5f) * scale()};
    }
};

}  // namespace engine
