// SPDX-License-Identifier: GPL-3.0-or-later
// The connected house's navigation grid and routes.
#include <cmath>
#include <limits>

#include "game/world/connected_house.hpp"

namespace {

// Cell floor coordinates in double, exact to the hundredth, so cells lying on a bound compare
// as the decimal numbers they are (column 1 sits exactly on x = -9.65).
double cell_x(int column) {
    return (-1000.0 + 35.0 * column) / 100.0;
}
double cell_z(int row) {
    return (-700.0 + 35.0 * row) / 100.0;
}

// Nearest whole number, halves away from zero. A float position carries an error of about 1e-6,
// so values within a hair of a half are taken as the half they stand for.
int round_half_away(double v) {
    constexpr double HAIR = 1e-5;
    return static_cast<int>(std::round(v + std::copysign(HAIR, v)));
}

bool blocked_by_walls(double x, double z) {
    if (std::abs(x) > 9.65 || std::abs(z) > 6.95) return true;  // outer margin
    // The left-right partition, except its two doorways.
    if (std::abs(x) < 0.48 && !(2.2 < z && z < 5.12) && !(-5.35 < z && z < -2.2)) return true;
    // The front-back partition, except its two doorways.
    if (std::abs(z) < 0.46 && !(-6.56 < x && x < -3.64) && !(3.64 < x && x < 6.56)) return true;
    return false;
}

}  // namespace

void ZuliConnectedHouse::build_navigation() {
    grid.resize(COLUMNS, ROWS);
    for (int i = 0; i < COLUMNS; ++i) {
        for (int j = 0; j < ROWS; ++j) {
            const double x = cell_x(i);
            const double z = cell_z(j);
            bool blocked = blocked_by_walls(x, z);
            for (const FloorRect& r : obstacles) blocked = blocked || r.contains(x, z);
            grid.set_solid({i, j}, blocked);
        }
    }
}

glm::ivec2 ZuliConnectedHouse::cell_at(glm::vec3 pos) {
    const double column = (static_cast<double>(pos.x) - static_cast<double>(ORIGIN.x)) / STEP;
    const double row = (static_cast<double>(pos.z) - static_cast<double>(ORIGIN.z)) / STEP;
    return {round_half_away(column), round_half_away(row)};
}

glm::vec3 ZuliConnectedHouse::world_at(glm::ivec2 cell) {
    return {static_cast<float>(cell_x(cell.x)), 0.0f, static_cast<float>(cell_z(cell.y))};
}

glm::ivec2 ZuliConnectedHouse::free_cell(glm::vec3 pos) const {
    const glm::ivec2 c = cell_at(pos);
    glm::ivec2 best{-1, -1};
    double best_distance = std::numeric_limits<double>::infinity();
    for (int i = c.x - 5; i <= c.x + 5; ++i) {
        for (int j = c.y - 5; j <= c.y + 5; ++j) {
            if (grid.is_solid({i, j})) continue;  // also every cell outside the grid
            const double dx = cell_x(i) - static_cast<double>(pos.x);
            const double dz = cell_z(j) - static_cast<double>(pos.z);
            const double d = dx * dx + dz * dz;
            if (d < best_distance) {
                best_distance = d;
                best = {i, j};
            }
        }
    }
    return best;
}

std::vector<glm::vec3> ZuliConnectedHouse::path_to(glm::vec3 from, glm::vec3 destination) const {
    std::vector<glm::vec3> points;
    const glm::ivec2 first = free_cell(from);
    const glm::ivec2 last = free_cell(destination);
    if (first.x < 0 || last.x < 0) return points;
    const std::vector<glm::ivec2> cells = grid.find_path(first, last);
    points.reserve(cells.size());
    for (const glm::ivec2& cell : cells) points.push_back(world_at(cell));
    return points;
}
