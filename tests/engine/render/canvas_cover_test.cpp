// SPDX-License-Identifier: GPL-3.0-or-later
// Which tiles a canvas list paints, merged into rectangles: they must hold every pixel a quad can
// touch and nothing else, without overlapping (a pixel composited twice would blend twice).
#include "engine/render/canvas/canvas_cover.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <random>
#include <vector>

using engine::CanvasBox;
using engine::CanvasList;
using engine::PixelRect;
using engine::TileCover;

namespace {

// How many of `rects` hold each pixel of the drawable.
std::vector<int> coverage(const std::vector<PixelRect>& rects, glm::ivec2 size) {
    std::vector<int> count(static_cast<size_t>(size.x) * size.y, 0);
    for (const PixelRect& r : rects) {
        EXPECT_FALSE(r.empty());
        EXPECT_GE(r.x0, 0);
        EXPECT_GE(r.y0, 0);
        EXPECT_LE(r.x1, size.x);
        EXPECT_LE(r.y1, size.y);
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, size.y); ++y)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, size.x); ++x) ++count[y * size.x + x];
    }
    return count;
}

// The tiles touched by the pixel rectangles, worked out pixel by pixel.
std::vector<bool> touched_tiles(const std::vector<PixelRect>& marks, glm::ivec2 size, int tile) {
    const int columns = (size.x + tile - 1) / tile, rows = (size.y + tile - 1) / tile;
    std::vector<bool> touched(static_cast<size_t>(columns) * rows, false);
    for (const PixelRect& m : marks)
        for (int y = std::max(m.y0, 0); y < std::min(m.y1, size.y); ++y)
            for (int x = std::max(m.x0, 0); x < std::min(m.x1, size.x); ++x)
                touched[(y / tile) * columns + x / tile] = true;
    return touched;
}

// The rectangles hold each pixel of the touched tiles once, and no other pixel.
void expect_exact(const std::vector<PixelRect>& rects, const std::vector<bool>& tiles, glm::ivec2 size,
                  int tile) {
    const std::vector<int> count = coverage(rects, size);
    const int columns = (size.x + tile - 1) / tile;
    int wrong = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const int want = tiles[(y / tile) * columns + x / tile] ? 1 : 0;
            wrong += count[y * size.x + x] != want;
        }
    EXPECT_EQ(wrong, 0);
}

CanvasBox box(glm::vec2 position, glm::vec2 size, float rotation = 0.0f) {
    CanvasBox b;
    b.position = position;
    b.size = size;
    b.fill = {1.0f, 0.5f, 0.2f, 1.0f};
    b.rotation = rotation;
    b.pivot = position + size * 0.5f;
    return b;
}

}  // namespace

TEST(CanvasCover, HoldsWhatEachQuadCanTouchOnceAndNothingElse) {
    const glm::ivec2 size{200, 120};
    const int tile = 16;
    struct Case {
        const char* name;
        std::vector<CanvasBox> boxes;
    };
    const std::vector<Case> cases = {
        {"inside one tile", {box({3, 3}, {6, 6})}},
        {"across tile edges", {box({10, 10}, {40, 30})}},
        {"turned, counted by its bounds", {box({60, 40}, {50, 10}, 0.7f)}},
        {"partly off the drawable", {box({-20, 100}, {60, 60}), box({190, -5}, {40, 20})}},
        {"wholly off the drawable", {box({300, 300}, {10, 10})}},
        {"apart, and an L of two",
         {box({0, 0}, {20, 20}), box({150, 80}, {10, 10}), box({100, 0}, {60, 20}),
          box({100, 20}, {20, 40})}},
        {"the whole drawable", {box({0, 0}, {200, 120})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasList list;
        for (const CanvasBox& b : c.boxes) list.box(b);
        std::vector<PixelRect> marks;
        for (size_t q = 0; q < list.quad_count(); ++q) {
            // What the quad's corners reach, rounded out to whole pixels.
            glm::vec2 low(1e9f), high(-1e9f);
            for (int i = 0; i < 4; ++i) {
                low = glm::min(low, list.vertices()[q * 4 + i].position);
                high = glm::max(high, list.vertices()[q * 4 + i].position);
            }
            marks.push_back({static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
                             static_cast<int>(std::ceil(high.x)), static_cast<int>(std::ceil(high.y))});
        }
        expect_exact(engine::canvas_cover(list, size, tile), touched_tiles(marks, size, tile), size, tile);
    }
}

TEST(CanvasCover, AQuadWithoutColourCoversNothing) {
    CanvasList list;
    CanvasBox clear = box({10, 10}, {30, 30});
    clear.fill = glm::vec4(0.0f);
    list.box(clear);
    EXPECT_TRUE(engine::canvas_cover(list, {100, 100}, 8).empty());
    clear.border = 2.0f;
    clear.border_color = {0.0f, 0.0f, 0.0f, 1.0f};  // a border alone still paints
    list.box(clear);
    EXPECT_FALSE(engine::canvas_cover(list, {100, 100}, 8).empty());
}

TEST(CanvasCover, ScatteredMarksMergeIntoDisjointRectangles) {
    // Many random marks at a drawable size that is no multiple of the tile: the merge must stay
    // exact whatever the pattern, edge tiles cut short included.
    const glm::ivec2 size{333, 211};
    const int tile = 32;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(-40, size.x + 10), y(-40, size.y + 10), extent(1, 90);
    for (int round = 0; round < 20; ++round) {
        TileCover cover(size, tile);
        std::vector<PixelRect> marks;
        for (int i = 0; i < 12; ++i) {
            const int x0 = x(random), y0 = y(random);
            marks.push_back({x0, y0, x0 + extent(random), y0 + extent(random)});
            cover.mark(marks.back());
        }
        expect_exact(cover.rects(), touched_tiles(marks, size, tile), size, tile);
    }
}

TEST(CanvasCover, UnmarkForgetsOnlyTilesWhollyInside) {
    const glm::ivec2 size{100, 70};  // the last column and row of tiles are cut short
    const int tile = 16;
    TileCover cover(size, tile);
    cover.mark({0, 0, size.x, size.y});
    // Aligned: four tiles go. Unaligned: only the tile wholly inside goes. Reaching the edges: the
    // short tiles there go too.
    cover.unmark({16, 16, 48, 48});
    cover.unmark({66, 2, 98, 40});
    cover.unmark({80, 64, 100, 70});
    std::vector<PixelRect> gone = {{16, 16, 48, 48}, {80, 16, 96, 32}, {80, 64, 100, 70}};
    const std::vector<int> count = coverage(cover.rects(), size);
    int wrong = 0;
    for (int py = 0; py < size.y; ++py)
        for (int px = 0; px < size.x; ++px) {
            bool removed = false;
            for (const PixelRect& g : gone) removed |= px >= g.x0 && px < g.x1 && py >= g.y0 && py < g.y1;
            wrong += count[py * size.x + px] != (removed ? 0 : 1);
        }
    EXPECT_EQ(wrong, 0);
}
