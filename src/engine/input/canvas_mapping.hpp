// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mapping between the design canvas and a drawable of real pixels. The canvas is centred on
// (640, 400) in both arrangements of the interface:
// - landscape (as wide as high or wider): the whole 1280 × 800 design box always shows, scaled by
//   height on windows wider than 16:10 and by width on narrower ones; the extra room at the sides or
//   above and below shows more of the canvas (and of the 3D view behind it);
// - portrait (narrower than high): a canvas at least 380 wide and 680 high, scaled up with the window
//   but never beyond 1.5 canvas pixels a CSS pixel, so a phone and a tablet both get controls a
//   finger hits and text an eye reads, and a large portrait screen gets room rather than giants.
// `density` is device pixels per CSS pixel (the browser's devicePixelRatio, the desktop's DPI scale).
#include <algorithm>
#include <glm/vec2.hpp>

namespace engine {

struct CanvasMapping {
    static constexpr float DESIGN_WIDTH = 1280.0f;
    static constexpr float DESIGN_HEIGHT = 800.0f;
    static constexpr float PORTRAIT_MIN_WIDTH = 380.0f;
    static constexpr float PORTRAIT_MIN_HEIGHT = 680.0f;
    static constexpr float PORTRAIT_MAX_SCALE = 1.5f;  // device pixels per canvas pixel, per unit of density

    glm::ivec2 drawable{1280, 800};  // device pixels
    float density = 1.0f;

    bool portrait() const { return drawable.x < drawable.y; }
    float scale() const {
        const auto w = static_cast<float>(drawable.x), h = static_cast<float>(drawable.y);
        if (portrait())
            return std::min({w / PORTRAIT_MIN_WIDTH, h / PORTRAIT_MIN_HEIGHT,
                             std::max(density, 1.0f) * PORTRAIT_MAX_SCALE});
        return std::min(h / DESIGN_HEIGHT, w / DESIGN_WIDTH);
    }
    // Device pixels per CSS pixel, as the sizes for fingers and eyes are counted.
    float css_scale() const { return scale() / std::max(density, 1.0f); }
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
