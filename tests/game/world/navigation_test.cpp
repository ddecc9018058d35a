// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "built_house.hpp"
#include "game/world/connected_house.hpp"

using House = ZuliConnectedHouse;

namespace {

// Checks the walking grid of the built house and the routes laid over it. Cells are 0.35 apart,
// with cell (0, 0) at x -10, z -7, so the last one, (57, 40), lies at x 9.95, z 7. cell_at and
// world_at convert between the two, free_cell finds a cell to stand on near a point, and path_to
// joins the free cells of its two ends. The expected counts and cells follow from the furniture's
// footprints and the doorways, so moving either changes them.
class HouseNavigation : public BuiltHouseSuite {
  protected:
    static bool solid(int i, int j) { return house->grid.is_solid({i, j}); }
    static bool under_furniture(glm::ivec2 cell) {
        // Judges a cell by its centre point alone; a footprint that only clips the cell's edge
        // does not count.
        glm::vec3 p = House::world_at(cell);
        for (const FloorRect& r : house->obstacles)
            if (r.contains(p.x, p.z)) return true;
        return false;
    }
    // Every point on a free cell, on the floor, and each a single grid step from the one before.
    static void expect_walkable(const std::vector<glm::vec3>& route) {
        for (size_t k = 0; k < route.size(); ++k) {
            glm::ivec2 cell = House::cell_at(route[k]);
            EXPECT_FALSE(house->grid.is_solid(cell)) << "point " << k;
            EXPECT_EQ(route[k].y, 0.0f);
            // Points lie exactly on cell centres, so a route ends at its cell's centre and not at
            // the point that was asked for.
            EXPECT_NEAR(glm::distance(route[k], House::world_at(cell)), 0.0f, 1e-5f);
            if (k > 0) {
                glm::ivec2 d = cell - House::cell_at(route[k - 1]);
                EXPECT_TRUE(std::abs(d.x) <= 1 && std::abs(d.y) <= 1 && (d.x || d.y)) << "jump at " << k;
            }
        }
    }
};

}  // namespace

TEST_F(HouseNavigation, WallsPartitionsAndFurnitureBlockTheirCells) {
    ASSERT_EQ(house->grid.width(), 58);
    ASSERT_EQ(house->grid.height(), 41);
    // Out of 58 * 41 = 2378 cells, which leaves 1415 to walk on.
    EXPECT_EQ(house->grid.solid_count(), 963);
    for (int i = 0; i < 58; ++i) EXPECT_TRUE(solid(i, 0) && solid(i, 40)) << "margin, column " << i;
    for (int j = 0; j < 41; ++j) EXPECT_TRUE(solid(0, j) && solid(57, j)) << "margin, row " << j;
    // Columns 1 and 56 and rows 1 and 39 are walkable wherever no furniture stands; column 1 lies
    // exactly on the margin's bound.
    for (int i = 1; i < 57; ++i) {
        // Columns 28 and 29 lie at x -0.2 and 0.15, either side of the wall on x 0; they are
        // checked on their own below.
        if (i == 28 || i == 29) continue;  // the partition
        for (int j : {1, 39}) EXPECT_EQ(solid(i, j), under_furniture({i, j})) << i << ", " << j;
    }
    for (int j = 1; j < 40; ++j) {
        if (j >= 19 && j <= 21) continue;  // the partition
        for (int i : {1, 56}) EXPECT_EQ(solid(i, j), under_furniture({i, j})) << i << ", " << j;
    }
    for (int j = 1; j < 40; ++j) {
        // In world terms the doorways run from z -5.25 to -2.45 and from z 2.45 to 4.9. Cells
        // under furniture are left out below because they are solid even inside a doorway.
        bool doorway = (j >= 5 && j <= 13) || (j >= 27 && j <= 34);
        for (int i : {28, 29})
            if (!under_furniture({i, j})) {
                EXPECT_EQ(solid(i, j), !doorway) << i << ", " << j;
            }
    }
    for (int i = 1; i < 57; ++i) {
        // These doorways run from x -6.5 to -3.7 and from x 3.65 to 6.45.
        bool doorway = (i >= 10 && i <= 18) || (i >= 39 && i <= 47);
        for (int j : {19, 20, 21})
            if (!under_furniture({i, j})) {
                EXPECT_EQ(solid(i, j), !doorway) << i << ", " << j;
            }
    }
    // The sofa seals the living-room side of the doorway to the kitchen.
    for (int i = 10; i <= 18; ++i) EXPECT_TRUE(solid(i, 22)) << "column " << i;
}

TEST_F(HouseNavigation, CellsRoundHalvesAwayFromZeroAndIgnoreHeight) {
    struct Case {
        glm::vec3 pos;
        glm::ivec2 cell;
    };
    // The column is (x + 10) / 0.35 rounded: -9.825 gives 0.5 and so 1, -9.826 gives about 0.497
    // and so 0, and -10.175 gives -0.5 and so -1. Results are not clamped to the grid, so callers
    // must expect cells such as (171, 163).
    const Case cases[] = {
        {{-10.0f, 0.0f, -7.0f}, {0, 0}},
        {{-9.825f, 3.0f, -6.825f}, {1, 1}},
        {{-9.826f, 0.0f, -6.826f}, {0, 0}},
        {{-10.175f, 0.0f, -7.175f}, {-1, -1}},
        {{1.9f, -2.0f, -4.0f}, {34, 9}},
        {{-5.1f, 0.0f, 4.85f}, {14, 34}},
        {{50.0f, 0.0f, 50.0f}, {171, 163}},
        {{9.95f, 0.0f, 7.0f}, {57, 40}},
        // Halves that a float stores a hair below .5 still round away from zero.
        {{-9.475f, 0.0f, -7.0f}, {2, 0}},
        {{-4.925f, 0.0f, 4.9f}, {15, 34}},
    };
    for (const Case& c : cases) EXPECT_EQ(House::cell_at(c.pos), c.cell) << c.pos.x << ", " << c.pos.z;
    const glm::vec3 corner = House::world_at({57, 40});
    EXPECT_NEAR(corner.x, 9.95f, 1e-5f);
    EXPECT_NEAR(corner.z, 7.0f, 1e-5f);
    EXPECT_EQ(House::world_at({1, 0}), glm::vec3(-9.65f, 0.0f, -7.0f));
}

TEST_F(HouseNavigation, SpawnPointsStandOnFreeCells) {
    const glm::ivec2 cells[4] = {{14, 34}, {14, 13}, {43, 13}, {43, 34}};
    for (int room = 0; room < 4; ++room) {
        glm::vec3 spawn = House::room_spawn(room);
        EXPECT_EQ(House::cell_at(spawn), cells[room]) << "room " << room;
        // A point whose own cell is free must get that cell back, not a neighbour.
        EXPECT_EQ(house->free_cell(spawn), cells[room]) << "room " << room;
    }
}

TEST_F(HouseNavigation, RoutesJoinEveryPairOfRooms) {
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            SCOPED_TRACE(testing::Message() << a << " -> " << b);
            std::vector<glm::vec3> route = house->path_to(House::room_spawn(a), House::room_spawn(b));
            ASSERT_FALSE(route.empty());
            EXPECT_EQ(House::cell_at(route.front()), house->free_cell(House::room_spawn(a)));
            EXPECT_EQ(House::cell_at(route.back()), house->free_cell(House::room_spawn(b)));
            if (a == b) {
                EXPECT_EQ(route.size(), 1u);
            }
            expect_walkable(route);
        }
    }
    struct Pair {
        int from, to;
        size_t points;
    };
    // Counts include both ends. Rooms 0 and 3 are 29 columns apart on one row, so 30 points is the
    // shortest possible; rooms 0 and 1 are only 21 rows apart, yet take 67 points because of the
    // way round.
    for (const Pair& p : {Pair{0, 2, 46}, Pair{0, 3, 30}, Pair{2, 3, 22}, Pair{1, 2, 30}, Pair{0, 1, 67}}) {
        EXPECT_EQ(house->path_to(House::room_spawn(p.from), House::room_spawn(p.to)).size(), p.points)
            << p.from << " -> " << p.to;
    }
}

TEST_F(HouseNavigation, LivingRoomToKitchenGoesRoundThroughBathroomAndBedroom) {
    std::vector<glm::vec3> route = house->path_to(House::room_spawn(0), House::room_spawn(1));
    bool rooms[4] = {};
    // Marks each room touched, without checking the order in which they come.
    for (const glm::vec3& p : route) rooms[House::room_at(p)] = true;
    EXPECT_TRUE(rooms[2] && rooms[3]);
}

TEST_F(HouseNavigation, RoutesReachEveryFlower) {
    for (size_t i = 0; i < house->treasure_positions.size(); ++i) {
        SCOPED_TRACE(i);
        glm::vec3 flower = house->treasure_positions[i];
        std::vector<glm::vec3> route = house->path_to(House::room_spawn(0), flower);
        ASSERT_FALSE(route.empty());
        // The route may stop short when the flower's own cell is solid, so only a distance is
        // asked for.
        EXPECT_LE(glm::distance(route.back(), flower), 1.8f);
        expect_walkable(route);
    }
    // The chest covers flower 5: its route ends on the nearest free cell instead.
    std::vector<glm::vec3> route = house->path_to(House::room_spawn(0), house->treasure_positions[5]);
    ASSERT_FALSE(route.empty());
    // Row 9 lies at z -3.85, still inside the chest's footprint, which ends at z -3.74. Row 10, at
    // z -3.5, is the first one clear of it.
    EXPECT_EQ(House::cell_at(route.back()), glm::ivec2(34, 10));
    EXPECT_NEAR(route.back().x, 1.9f, 1e-5f);
    EXPECT_NEAR(route.back().z, -3.5f, 1e-5f);
}

TEST_F(HouseNavigation, PointsFarOutsideHaveNoCellAndNoRoute) {
    const glm::vec3 far{50.0f, 0.0f, 50.0f};
    // (-1, -1) means that no free cell is near enough. path_to gives an empty route when this
    // happens at either end.
    EXPECT_EQ(house->free_cell(far), glm::ivec2(-1, -1));
    EXPECT_TRUE(house->path_to(House::room_spawn(0), far).empty());
    EXPECT_TRUE(house->path_to(far, House::room_spawn(0)).empty());
    // Just past the slab's corner there are still free cells within reach.
    EXPECT_EQ(house->free_cell({-10.6f, 0.0f, -7.2f}), glm::ivec2(1, 1));
}
