// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/nav/grid_pathfinder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <queue>
#include <random>
#include <string>
#include <vector>

using engine::GridPathfinder;
using Cell = GridPathfinder::Cell;

namespace {

// The price of a diagonal step; a straight one costs 1, so expected costs can be written as sums
// of the two.
constexpr double SQRT2 = 1.4142135623730951;

// '#' is solid, anything else free; rows top to bottom are rows 0, 1, ...
GridPathfinder grid_from(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter: rows[y][x] is read without a bounds check.
    GridPathfinder g(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) g.set_solid({x, y}, rows[y][x] == '#');
    return g;
}

// Checks that every step is legal under the step rules and returns the route's cost.
double checked_cost(const GridPathfinder& g, const std::vector<Cell>& route) {
    // A route of no cells or one cell has no steps and costs 0.
    double cost = 0.0;
    for (size_t k = 0; k < route.size(); ++k) {
        EXPECT_FALSE(g.is_solid(route[k])) << "cell " << k << " is solid";
        if (k == 0) continue;
        Cell d = route[k] - route[k - 1];
        // A step of (0, 0) fails too, so a cell repeated in the route is reported.
        EXPECT_TRUE(std::abs(d.x) <= 1 && std::abs(d.y) <= 1 && (d.x || d.y)) << "jump at " << k;
        if (d.x && d.y) {
            // Going from (0, 0) to (1, 1) needs both (1, 0) and (0, 1) free.
            EXPECT_FALSE(g.is_solid(route[k - 1] + Cell{d.x, 0})) << "corner cut at " << k;
            EXPECT_FALSE(g.is_solid(route[k - 1] + Cell{0, d.y})) << "corner cut at " << k;
            cost += SQRT2;
        } else {
            cost += 1.0;
        }
    }
    return cost;
}

// Plain Dijkstra under the same step rules, as an independent judge of the cheapest cost.
double reference_cost(const GridPathfinder& g, Cell from, Cell to) {
    const int w = g.width();
    // Cells are numbered y * w + x, and INFINITY means not reached yet. On a 23 by 17 grid the
    // last cell (22, 16) is 16 * 23 + 22 = 390.
    std::vector<double> best(static_cast<size_t>(w * g.height()), INFINITY);
    using Item = std::pair<double, int>;
    // std::greater turns the queue round so that the cheapest entry is on top.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    best[from.y * w + from.x] = 0.0;
    open.push({0.0, from.y * w + from.x});
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        // Entries in the queue are not updated: a cheaper way to a cell pushes a second entry, and
        // the dearer one is dropped here when its turn comes.
        if (d > best[i]) continue;
        Cell c{i % w, i / w};
        // Steps cost more than nothing, so the first time the goal comes off the queue its cost is
        // final.
        if (c == to) return d;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Cell n = c + Cell{dx, dy};
                // Cells outside count as solid, which also keeps the index into best within the
                // grid.
                if ((!dx && !dy) || g.is_solid(n)) continue;
                if (dx && dy && (g.is_solid(c + Cell{dx, 0}) || g.is_solid(c + Cell{0, dy}))) continue;
                double nd = d + (dx && dy ? SQRT2 : 1.0);
                if (nd < best[n.y * w + n.x]) {
                    best[n.y * w + n.x] = nd;
                    open.push({nd, n.y * w + n.x});
                }
            }
    }
    return INFINITY;
}

}  // namespace

TEST(GridPathfinder, FindsTheCheapestRouteOnHandMadeGrids) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Cell from, to;
        // Start and goal are counted; 0 stands for no route, and cost is then not looked at.
        size_t cells;
        double cost;
    };
    // In the doorway case (1, 1) to (2, 2) would cut the solid (2, 1), so the door is crossed
    // straight: (0,0) (0,1) (1,2) (2,2) (3,2) (4,1) (4,0), four straight steps and two diagonal.
    const Case cases[] = {
        {"open diagonal", {"...", "...", "..."}, {0, 0}, {2, 2}, 3, 2 * SQRT2},
        {"corner of a solid cell is not cut", {".#", ".."}, {0, 0}, {1, 1}, 3, 2.0},
        {"other side of the corner", {"..", "#."}, {0, 0}, {1, 1}, 3, 2.0},
        {"squeeze between two diagonal solids refused", {".#.", "#..", "..."}, {0, 0}, {1, 1}, 0, 0.0},
        {"around a wall, no cut corners", {".....", ".###.", "....."}, {0, 1}, {4, 1}, 7, 6.0},
        {"mixed straight and diagonal", {"......", "......"}, {0, 0}, {5, 1}, 6, 4.0 + SQRT2},
        {"through a one-cell doorway",
         {"..#..", "..#..", ".....", "..#.."},
         {0, 0},
         {4, 0},
         7,
         4.0 + 2 * SQRT2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridPathfinder g = grid_from(c.rows);
        std::vector<Cell> route = g.find_path(c.from, c.to);
        ASSERT_EQ(route.size(), c.cells);
        if (route.empty()) continue;
        EXPECT_EQ(route.front(), c.from);
        EXPECT_EQ(route.back(), c.to);
        // Costs are compared rather than cells, because several routes can be equally cheap.
        EXPECT_NEAR(checked_cost(g, route), c.cost, 1e-9);
    }
}

TEST(GridPathfinder, RefusesWhatCannotBeWalked) {
    GridPathfinder g = grid_from({"..#..", "..#..", "..#.."});
    EXPECT_TRUE(g.find_path({0, 0}, {4, 2}).empty()) << "walled off";
    EXPECT_TRUE(g.find_path({0, 0}, {2, 1}).empty()) << "goal solid";
    EXPECT_TRUE(g.find_path({2, 0}, {0, 0}).empty()) << "start solid";
    EXPECT_TRUE(g.find_path({-1, 0}, {0, 0}).empty()) << "start outside";
    EXPECT_TRUE(g.find_path({0, 0}, {5, 0}).empty()) << "goal outside";
    // Start and goal in one cell give a route of that cell, unlike the empty route of a refusal.
    EXPECT_EQ(g.find_path({1, 1}, {1, 1}), std::vector<Cell>{Cell(1, 1)});
    // A failed search leaves nothing behind that spoils the next one.
    EXPECT_EQ(g.find_path({0, 0}, {1, 2}).size(), 3u);
}

TEST(GridPathfinder, ReportsSolidCellsAndBounds) {
    GridPathfinder g(4, 3);
    EXPECT_EQ(g.solid_count(), 0);
    g.set_solid({3, 2}, true);
    g.set_solid({9, 9}, true);  // outside: ignored
    EXPECT_EQ(g.solid_count(), 1);
    EXPECT_TRUE(g.is_solid({3, 2}));
    EXPECT_TRUE(g.is_solid({4, 0})) << "outside counts as solid";
    EXPECT_FALSE(g.in_bounds({0, 3}));
    EXPECT_TRUE(g.in_bounds({3, 2}));
    g.set_solid({3, 2}, false);
    EXPECT_FALSE(g.is_solid({3, 2}));
    g.resize(2, 2);
    EXPECT_EQ(g.width() * g.height(), 4);
    // Two cells mean one diagonal step, so all four cells must be free after the resize.
    EXPECT_EQ(g.find_path({0, 0}, {1, 1}).size(), 2u);
}

TEST(GridPathfinder, MatchesAnIndependentSearchOnScatteredGrids) {
    // The fixed seed repeats the same number sequence on each run, so a failing trial can be found
    // again by its number.
    std::mt19937 random(7);
    for (int trial = 0; trial < 40; ++trial) {
        GridPathfinder g(23, 17);
        std::bernoulli_distribution solid(0.3);
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) g.set_solid({x, y}, solid(random));
        Cell from{0, 0}, to{22, 16};
        // Both ends are freed after the scatter, so a trial without a route is one whose walls cut
        // the corners off from each other.
        g.set_solid(from, false);
        g.set_solid(to, false);
        SCOPED_TRACE(trial);
        double expected = reference_cost(g, from, to);
        std::vector<Cell> route = g.find_path(from, to);
        // Such a trial still checks the refusal, then skips the checks that need a first and last
        // cell.
        if (std::isinf(expected)) {
            EXPECT_TRUE(route.empty());
            continue;
        }
        ASSERT_FALSE(route.empty());
        EXPECT_EQ(route.front(), from);
        EXPECT_EQ(route.back(), to);
        EXPECT_NEAR(checked_cost(g, route), expected, 1e-9);
        // The same question gives the same answer.
        EXPECT_EQ(g.find_path(from, to), route);
    }
}
