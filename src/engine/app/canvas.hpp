#pragma once
// The mapping between the design canvas (800 high, x = 640 at the centre) and a drawable of real
// pixels: the canvas is scaled by drawable height / 800, its x = 640 at the drawable's centre.
#include <glm/vec2.hpp>

namespace engine {

struct CanvasMapping {
    glm::ivec2 drawable{1280, 800};  // device pixels

    float scale() const { return static_cast<float>(drawable.y) / 800.0f; }
    float canvas_width() const { return static_cast<float>(drawable.x) / scale(); }
    float aspect() const { return static_cast<float>(drawable.x) / static_cast<float>(drawable.y); }
    // The canvas x at the drawable's left edge (0 for a 1280 × 800 window, negative when wider).
    float left() const { return 640.0f - canvas_width() * 0.5f; }

    glm::vec2 to_canvas(glm::vec2 pixel) const {
        return {640.0f + (pixel.x - drawable.x * 0.5f) / scale(), pixel.y / scale()};
    }
    glm::vec2 to_pixels(glm::vec2 canvas) const {
        return {drawable.x * 0.5f + (canvas.x - 640.0f) * scale(), canvas.y * scale()};
    }
};

}  // namespace engine
