// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A* route search over a rectangular grid of free and solid cells.
//
// Side steps cost 1; a diagonal step costs sqrt(2) and is allowed only when the diagonal cell and
// both cells beside the move are inside the grid and free, so a route never cuts a solid corner.
// The estimate is the straight-line distance in cells. The search is deterministic and reuses its
// working buffers between calls, so a route costs no allocation beyond the returned list.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class GridPathfinder {
  public:
    using Cell = glm::ivec2;  // (column, row)

    GridPathfinder() = default;
    GridPathfinder(int width, int height) { resize(width, height); }

    // Sets the grid to `width` x `height` cells, every one free.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    bool in_bounds(Cell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
    }
    // Cells outside the grid are ignored by set_solid and reported solid by is_solid.
    void set_solid(Cell cell, bool solid);
    bool is_solid(Cell cell) const;
    int solid_count() const;

    // A cheapest route from `from` to `to`, both included; a single cell when they are the same;
    // empty when either is outside or solid, or `to` cannot be reached. The working buffers are
    // shared, so one grid must not be searched from two threads at once.
    std::vector<Cell> find_path(Cell from, Cell to) const;

  private:
    struct OpenEntry {
        double f;
        double g;
        int32_t cell;
    };

    int index(Cell c) const { return c.y * width_ + c.x; }
    bool free_at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && !solid_[y * width_ + x];
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> solid_;

    // Search scratch, stamped with the search number so nothing has to be cleared per call.
    mutable std::vector<double> cost_;
    mutable std::vector<int32_t> came_from_;
    mutable std::vector<uint32_t> seen_stamp_;
    mutable std::vector<uint32_t> closed_stamp_;
    mutable std::vector<OpenEntry> open_;
    mutable uint32_t stamp_ = 0;
};

}  // namespace engine
