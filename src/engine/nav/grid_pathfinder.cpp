// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/nav/grid_pathfinder.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Finds a cheapest route with A* over flat arrays indexed by row times width plus column.
// `find_path` takes cells from a binary heap, closes them and offers their neighbours a cheaper
// way in, then walks the parent links back from the goal. A cell's cost and parent mean something
// only while its seen stamp equals the current search number. `resize` sizes these arrays together
// and also drops the solid cells set before.
constexpr double DIAGONAL = 1.4142135623730951;

// Eight neighbours: the four sides first, then the diagonals, each diagonal listed with the two
// side offsets it must not cut.
struct Step {
    int dx, dy;
};
constexpr Step SIDES[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr Step DIAGONALS[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// A straight line is never longer than a route of side and diagonal steps, so the estimate never
// exceeds the real cost: 3 across and 4 down gives 5, while the open route costs 3 * 1.414 + 1,
// about 5.24. Because of this a closed cell never needs reopening.
double estimate(int x, int y, int tx, int ty) {
    double dx = x - tx;
    double dy = y - ty;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void GridPathfinder::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    solid_.assign(n, 0);
    cost_.assign(n, 0.0);
    came_from_.assign(n, -1);
    seen_stamp_.assign(n, 0);
    closed_stamp_.assign(n, 0);
    open_.clear();
    open_.reserve(n);
    // `find_path` raises the stamp before using it, so the zeros just written match no search.
    stamp_ = 0;
}

void GridPathfinder::set_solid(Cell cell, bool solid) {
    if (in_bounds(cell)) solid_[index(cell)] = solid ? 1 : 0;
}

bool GridPathfinder::is_solid(Cell cell) const {
    return !in_bounds(cell) || solid_[index(cell)] != 0;
}

int GridPathfinder::solid_count() const {
    return static_cast<int>(std::count(solid_.begin(), solid_.end(), uint8_t{1}));
}

std::vector<GridPathfinder::Cell> GridPathfinder::find_path(Cell from, Cell to) const {
    std::vector<Cell> route;
    // Outside cells count as solid, so past this line both indices are within the arrays.
    if (is_solid(from) || is_solid(to)) return route;
    if (from == to) {
        route.push_back(from);
        return route;
    }

    if (++stamp_ == 0) {  // the stamp wrapped: forget every old mark once
        std::fill(seen_stamp_.begin(), seen_stamp_.end(), 0u);
        std::fill(closed_stamp_.begin(), closed_stamp_.end(), 0u);
        stamp_ = 1;
    }
    // Lowest total first; among equals the one nearest the goal, then the lowest cell index.
    auto later = [](const OpenEntry& a, const OpenEntry& b) {
        // The standard heap keeps the greatest element on top, so true here means `a` comes out
        // after `b`. With equal totals, the larger `g` leaves the smaller estimate to go.
        if (a.f != b.f) return a.f > b.f;
        if (a.g != b.g) return a.g < b.g;
        return a.cell > b.cell;
    };

    const int goal = index(to);
    const int start = index(from);
    open_.clear();
    cost_[start] = 0.0;
    came_from_[start] = -1;
    seen_stamp_[start] = stamp_;
    open_.push_back({estimate(from.x, from.y, to.x, to.y), 0.0, start});

    auto relax = [&](int nx, int ny, int current, double g) {
        int n = ny * width_ + nx;
        if (closed_stamp_[n] == stamp_) return;
        if (seen_stamp_[n] == stamp_ && cost_[n] <= g) return;
        // An entry already queued for this cell stays in the heap; it comes out after the cheaper
        // one and is skipped because the cell is closed by then.
        seen_stamp_[n] = stamp_;
        cost_[n] = g;
        came_from_[n] = current;
        open_.push_back({g + estimate(nx, ny, to.x, to.y), g, n});
        std::push_heap(open_.begin(), open_.end(), later);
    };

    bool found = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), later);
        OpenEntry top = open_.back();
        open_.pop_back();
        if (closed_stamp_[top.cell] == stamp_) continue;  // a stale, costlier copy
        closed_stamp_[top.cell] = stamp_;
        if (top.cell == goal) {
            found = true;
            break;
        }
        int x = top.cell % width_;
        int y = top.cell / width_;
        for (const Step& s : SIDES)
            if (free_at(x + s.dx, y + s.dy)) relax(x + s.dx, y + s.dy, top.cell, top.g + 1.0);
        for (const Step& s : DIAGONALS)
            if (free_at(x + s.dx, y + s.dy) && free_at(x + s.dx, y) && free_at(x, y + s.dy))
                relax(x + s.dx, y + s.dy, top.cell, top.g + DIAGONAL);
    }
    if (!found) return route;

    // The start's parent is -1, which ends the walk; the cells come out goal first, hence the
    // reversal.
    for (int c = goal; c != -1; c = came_from_[c]) route.push_back({c % width_, c / width_});
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace engine
