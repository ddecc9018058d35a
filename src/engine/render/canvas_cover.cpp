/*
 * Finds where a canvas list paints by marking, on a grid of tiles, the bounding box of each quad
 * that has colour, then merging the marked tiles into disjoint rectangles. A single sweep down the
 * rows does the merging, carrying the rectangles that may still grow from one row to the next.
 */
#include "engine/render/canvas_cover.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>

namespace engine {

namespace {

bool paints(const CanvasVertex& v) {
    return v.fill != glm::vec4(0.0f) || v.edge != glm::vec4(0.0f);
}

}  // namespace

std::vector<PixelRect> canvas_cover(const CanvasList& list, glm::ivec2 drawable, int tile) {
    std::vector<PixelRect> out;
    if (drawable.x <= 0 || drawable.y <= 0 || tile <= 0) return out;
    // Rounded up so that a partial tile at the edge counts: 100 pixels in tiles of 8 make 13
    // columns, the last 4 pixels wide.
    const int columns = (drawable.x + tile - 1) / tile;
    const int rows = (drawable.y + tile - 1) / tile;
    std::vector<uint8_t> marked(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);

    const std::vector<CanvasVertex>& vertices = list.vertices();
    for (size_t q = 0; q + 4 <= vertices.size(); q += 4) {
        // Only the first corner's colours are looked at, so all four must agree on whether the
        // quad paints.
        if (!paints(vertices[q])) continue;
        glm::vec2 low = vertices[q].position, high = low;
        for (size_t i = 1; i < 4; ++i) {
            low = glm::min(low, vertices[q + i].position);
            high = glm::max(high, vertices[q + i].position);
        }
        // Every pixel whose centre the quad can cover lies within these whole pixels.
        const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
        const int x1 = std::min(drawable.x, static_cast<int>(std::ceil(high.x)));
        const int y1 = std::min(drawable.y, static_cast<int>(std::ceil(high.y)));
        // Drops quads off the drawable or without extent, which would otherwise give a negative
        // run.
        if (x1 <= x0 || y1 <= y0) continue;
        // The ends are exclusive, hence the - 1: with tiles of 8, pixels 5 to 17 mark tiles 0 to
        // 2, but 5 to 16 only 0 and 1.
        for (int ty = y0 / tile; ty <= (y1 - 1) / tile; ++ty)
            std::fill_n(marked.begin() + ty * columns + x0 / tile, (x1 - 1) / tile - x0 / tile + 1, uint8_t{1});
    }

    // Runs of marked tiles in each row; a run exactly under one of the row above makes that
    // rectangle taller, any other starts a new one. The HUD's bars and button columns come out
    // as a handful of rectangles.
    struct Open {
        int column0, column1, row0;
        bool extended;
    };
    std::vector<Open> open, next;
    auto close = [&](const Open& o, int row_end) {
        out.push_back({o.column0 * tile, o.row0 * tile, std::min(o.column1 * tile, drawable.x),
                       std::min(row_end * tile, drawable.y)});
    };
    // One row past the last has no runs, so it closes whatever is still open. Columns 2 to 5
    // marked in rows 1 and 2 close at row 3 as (16, 8) to (40, 24).
    for (int row = 0; row <= rows; ++row) {
        next.clear();
        for (Open& o : open) o.extended = false;
        for (int c = 0; row < rows && c < columns;) {
            if (!marked[static_cast<size_t>(row) * columns + c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && marked[static_cast<size_t>(row) * columns + end]) ++end;
            auto above = std::find_if(open.begin(), open.end(), [&](const Open& o) {
                return o.column0 == c && o.column1 == end;
            });
            if (above != open.end()) {
                above->extended = true;
                next.push_back(*above);
            } else {
                next.push_back({c, end, row, false});
            }
            c = end;
        }
        for (const Open& o : open)
            if (!o.extended) close(o, row);
        open.swap(next);
    }
    return out;
}

}  // namespace engine
