// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where on the drawable a canvas list paints anything: the square tiles its quads touch, merged
// into a few rectangles. The cached interface is cleared and composited only there, so the 3D
// picture between the HUD's pieces is never read or written; the same tiles say where two lists
// differ.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/canvas/canvas_list.hpp"

namespace engine {

// Device pixels, y down, x0..x1 and y0..y1 half open.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding both.
PixelRect bounds(const PixelRect& a, const PixelRect& b);

// The whole pixels the quad of these four vertices can touch, inside the drawable: a turned quad
// counts by its bounding box. Empty when the quad has no colour at all.
PixelRect quad_pixels(const CanvasVertex* quad, glm::ivec2 drawable);

// Tiles of a drawable that something touched.
class TileCover {
  public:
    TileCover(glm::ivec2 drawable, int tile);
    glm::ivec2 drawable() const { return drawable_; }
    // Nothing marked, as when made.
    void clear();
    void mark(const PixelRect& pixels);
    // Forgets the tiles that lie wholly inside.
    void unmark(const PixelRect& pixels);
    // Disjoint rectangles, inside the drawable, that hold exactly the marked tiles.
    std::vector<PixelRect> rects() const;

  private:
    glm::ivec2 drawable_;
    int tile_, columns_, rows_;
    std::vector<unsigned char> marked_;
};

// The tiles the list's quads touch: every pixel a quad can touch lies in them.
TileCover canvas_tiles(const CanvasList& list, glm::ivec2 drawable, int tile);
inline std::vector<PixelRect> canvas_cover(const CanvasList& list, glm::ivec2 drawable, int tile) {
    return canvas_tiles(list, drawable, tile).rects();
}

}  // namespace engine
