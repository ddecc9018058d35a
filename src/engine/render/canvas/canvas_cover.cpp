// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/canvas/canvas_cover.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

// Works out which screen area a canvas list can paint, as a grid of tile flags that is then merged
// into rectangles. `canvas_tiles` takes the vertices four at a time, `quad_pixels` gives each
// quad's pixel bounds, and `mark` flags the tiles these touch. `unmark` rounds the other way and
// drops a tile only when it lies wholly inside, so rounding leaves too much covered rather than
// too little. An inverted rectangle counts as empty throughout, which is how quads off the
// drawable drop out.
PixelRect bounds(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect quad_pixels(const CanvasVertex* quad, glm::ivec2 drawable) {
    // The list stores premultiplied colours, so zero alpha makes all four parts zero. One vertex
    // is enough to test, as a quad's four vertices carry the same fill and edge.
    if (quad[0].fill == glm::vec4(0.0f) && quad[0].edge == glm::vec4(0.0f)) return {};
    // A quad left of the drawable, from x -20 to -5, ends up with x0 = 0 and x1 = -5, which
    // `empty()` reports.
    glm::vec2 low = quad[0].position, high = low;
    for (int i = 1; i < 4; ++i) {
        low = glm::min(low, quad[i].position);
        high = glm::max(high, quad[i].position);
    }
    // Every pixel whose centre the quad can cover lies within these whole pixels.
    return {std::max(0, static_cast<int>(std::floor(low.x))),
            std::max(0, static_cast<int>(std::floor(low.y))),
            std::min(drawable.x, static_cast<int>(std::ceil(high.x))),
            std::min(drawable.y, static_cast<int>(std::ceil(high.y)))};
}

// Counts round up so that a cut tile has a place: 100 pixels in tiles of 32 give (100 + 31) / 32 =
// 4 columns, the last 4 pixels wide. A tile size of at least 1 keeps the divisions valid.
TileCover::TileCover(glm::ivec2 drawable, int tile)
    : drawable_(glm::max(drawable, glm::ivec2(0))),
      tile_(std::max(tile, 1)),
      columns_((drawable_.x + tile_ - 1) / tile_),
      rows_((drawable_.y + tile_ - 1) / tile_),
      marked_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0) {}

void TileCover::clear() {
    std::fill(marked_.begin(), marked_.end(), 0);
}

void TileCover::mark(const PixelRect& p) {
    const PixelRect r{std::max(p.x0, 0), std::max(p.y0, 0), std::min(p.x1, drawable_.x),
                      std::min(p.y1, drawable_.y)};
    if (r.empty()) return;
    // The end is exclusive, hence the minus one: with tiles of 8, pixels 10 to 21 touch tiles 1
    // and 2, while 8 to 16 touch only tile 1.
    const int first = r.x0 / tile_, count = (r.x1 - 1) / tile_ - first + 1;
    for (int row = r.y0 / tile_; row <= (r.y1 - 1) / tile_; ++row)
        std::fill_n(marked_.begin() + static_cast<ptrdiff_t>(row) * columns_ + first, count, 1);
}

void TileCover::unmark(const PixelRect& p) {
    // Tiles at the drawable's right and bottom edges may be cut short; they count as inside when
    // the rectangle reaches the edge.
    const int x0 = (std::max(p.x0, 0) + tile_ - 1) / tile_;
    // Starts round up and ends round down: with tiles of 8, 10 to 21 gives 2 to 2 and unmarks
    // nothing, while 8 to 24 unmarks tiles 1 and 2.
    const int y0 = (std::max(p.y0, 0) + tile_ - 1) / tile_;
    const int x1 = p.x1 >= drawable_.x ? columns_ : std::max(p.x1, 0) / tile_;
    const int y1 = p.y1 >= drawable_.y ? rows_ : std::max(p.y1, 0) / tile_;
    for (int row = y0; row < y1; ++row)
        if (x1 > x0) std::fill_n(marked_.begin() + static_cast<ptrdiff_t>(row) * columns_ + x0, x1 - x0, 0);
}

std::vector<PixelRect> TileCover::rects() const {
    // Runs of marked tiles in each row; a run exactly under one of the row above makes that
    // rectangle taller, any other starts a new one. The HUD's bars and button columns come out
    // as a handful of rectangles.
    struct Open {
        int column0, column1, row0;
        bool extended;
    };
    std::vector<PixelRect> out;
    std::vector<Open> open, next;
    auto marked = [&](int row, int column) {
        return marked_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                       static_cast<size_t>(column)] != 0;
    };
    // The extra turn past the last row finds no runs, so it closes the rectangles still open at
    // the bottom.
    for (int row = 0; row <= rows_; ++row) {
        next.clear();
        for (Open& o : open) o.extended = false;
        for (int c = 0; row < rows_ && c < columns_;) {
            if (!marked(row, c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns_ && marked(row, end)) ++end;
            // Both ends must match. With tiles of 8, columns 1 to 3 in rows 0 and 1 followed by 1
            // to 4 in row 2 close as {8, 0, 24, 16}, and a new rectangle starts at row 2.
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](const Open& o) { return o.column0 == c && o.column1 == end; });
            if (above != open.end()) {
                above->extended = true;
                next.push_back(*above);
            } else {
                next.push_back({c, end, row, false});
            }
            c = end;
        }
        // A rectangle this row did not extend ended with the row above, so `row * tile_` is its
        // bottom edge.
        for (const Open& o : open) {
            if (o.extended) continue;
            out.push_back({o.column0 * tile_, o.row0 * tile_, std::min(o.column1 * tile_, drawable_.x),
                           std::min(row * tile_, drawable_.y)});
        }
        open.swap(next);
    }
    return out;
}

TileCover canvas_tiles(const CanvasList& list, glm::ivec2 drawable, int tile) {
    TileCover cover(drawable, tile);
    const std::vector<CanvasVertex>& vertices = list.vertices();
    for (size_t q = 0; q + 4 <= vertices.size(); q += 4) cover.mark(quad_pixels(&vertices[q], drawable));
    return cover;
}

}  // namespace engine
