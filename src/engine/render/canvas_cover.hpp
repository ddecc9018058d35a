#pragma once
// Where on the drawable a canvas list paints anything: the square tiles its quads touch, merged
// into a few rectangles. The cached interface is cleared and composited only there, so the 3D
// picture between the HUD's pieces is never read or written.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/canvas_list.hpp"

namespace engine {

// Device pixels, y down, x0..x1 and y0..y1 half open.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return (x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

// Disjoint rectangles, inside the drawable, that hold every pixel a quad of the list can touch (a
// turned quad counts by its bounding box; a quad with no colour at all counts for nothing).
std::vector<PixelRect> canvas_cover(const CanvasList& list, glm::ivec2 drawable, int tile);

}  // namespace engine
