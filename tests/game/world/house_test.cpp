// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "built_house.hpp"
#include "game/world/connected_house.hpp"
#include "game/world/shapes.hpp"

using engine::MeshInstance;
using engine::Node3D;
using House = ZuliConnectedHouse;

namespace {

// Checks the house against written-out tables: room lookup, hiding spots and their footprints, rug
// colours, the flowers' motion and shadows, and the shell. Tests find meshes by walking the tree
// with each_mesh and comparing material pointers in meshes_in, which works because
// ZuliShapes::material hands out one shared material per colour text. Tests on the BuiltHouse
// fixture read a house that its base provides, while the plain ones call static functions or make
// their own. Theme and flower updates change the house in place, so checks of its first state must
// run before those calls.
void expect_near(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Goes depth first, each child before its own children, and never visits the starting node itself.
// Results therefore follow the order in which parts were added, which the window test relies on
// when it indexes them.
void each_mesh(const Node3D& node, const std::function<void(const MeshInstance&)>& visit) {
    for (const auto& child : node.children()) {
        if (auto* m = dynamic_cast<const MeshInstance*>(child.get())) visit(*m);
        each_mesh(*child, visit);
    }
}

// Mesh instances below `node` drawn in `color`.
std::vector<const MeshInstance*> meshes_in(const Node3D& node, const char* color) {
    std::vector<const MeshInstance*> out;
    // Compares pointers rather than colours, so the text must match the one used in building
    // exactly. A colour that no mesh wears gives an empty list.
    engine::MaterialRef wanted = ZuliShapes::material(color);
    each_mesh(node, [&](const MeshInstance& m) {
        if (m.material_override == wanted) out.push_back(&m);
    });
    return out;
}

// Transforms the point at local x 0, z 0 on the mesh's upper bound. That is the highest point only
// while the mesh is not tilted, so use it for level parts such as floors and boards.
float world_top(const MeshInstance& m) {
    glm::mat4 t = m.global_transform();
    return (t * glm::vec4(0.0f, m.mesh->bounds().max.y, 0.0f, 1.0f)).y;
}

class BuiltHouse : public BuiltHouseSuite {
  protected:
    // The room groups follow the first child of all_decor in room order, so room 0 is child 1.
    // Adding another child ahead of them would shift every lookup made through here.
    static Node3D* room(int i) { return house->all_decor->children()[static_cast<size_t>(i) + 1].get(); }
};

}  // namespace

// Negative x is the left half and negative z the back half, with zero counted on the positive
// side. The numbers run 0 front left, 1 back left, 2 back right, 3 front right, so the origin
// itself belongs to room 3.
TEST(ZuliConnectedHouse, RoomOfAPointGoesByItsSideOfTheAxes) {
    struct Case {
        glm::vec3 pos;
        int64_t room;
    };
    const Case cases[] = {
        {{0, 0, 0}, 3},        {{-0.01f, 0, 0}, 0}, {{0, 0, -0.01f}, 2}, {{-0.01f, 0, -0.01f}, 1},
        {{-5.1f, 9, 3.7f}, 0}, {{-80, 0, -80}, 1},  {{80, 0, -0.5f}, 2}, {{3, -4, 80}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(House::room_at(c.pos), c.room) << c.pos.x << ", " << c.pos.z;
}

TEST(ZuliConnectedHouse, SpawnPointsLieOnTheRugsAndClamp) {
    struct Case {
        int64_t index;
        glm::vec3 spawn;
    };
    // Each spawn lies 1.15 in front of its room's centre: room 0 is centred on z 3.7, giving 4.85.
    // Indices out of range take the nearest room, so 7 gives room 3 and -2 gives room 0.
    const Case cases[] = {
        {0, {-5.1f, 0, 4.85f}}, {1, {-5.1f, 0, -2.55f}}, {2, {5.1f, 0, -2.55f}},
        {3, {5.1f, 0, 4.85f}},  {7, {5.1f, 0, 4.85f}},   {-2, {-5.1f, 0, 4.85f}},
    };
    for (const Case& c : cases) expect_near(House::room_spawn(c.index), c.spawn, std::to_string(c.index));
}

TEST(ZuliConnectedHouse, ThemesAndTheEmptyHouse) {
    House unbuilt;
    unbuilt.set_theme(1);  // nothing to recolour yet
    unbuilt.update_treasures({}, 1.0);
    EXPECT_EQ(unbuilt.all_decor, nullptr);
    EXPECT_TRUE(unbuilt.rugs.empty() && unbuilt.furniture.empty() && unbuilt.children().empty());
    // Each channel moves the given share of the way to white: half of 255 is 127.5, which rounds
    // to 128, or 80 in hex. White has no way left to go and stays as it is.
    EXPECT_EQ(House::lighten("000000", 0.5), "808080");
    EXPECT_EQ(House::lighten("ffffff", 0.32), "ffffff");
}

TEST_F(BuiltHouse, BuildsOnceWhateverItIsAsked) {
    const size_t parts = house->all_decor->children().size();
    Node3D* decor = house->all_decor;
    const int solid = house->grid.solid_count();
    // The argument differs from a plain build, yet the call must add nothing. A second pass that
    // appended would leave 24 furniture entries and two sets of rugs for set_theme to recolour.
    house->build(2);
    EXPECT_EQ(house->all_decor, decor);
    // all_decor is the house's only direct child, so a second one here would mean a second set of
    // decor.
    EXPECT_EQ(house->children().size(), 1u);
    EXPECT_EQ(house->all_decor->children().size(), parts);
    EXPECT_EQ(house->rugs.size(), 4u);
    EXPECT_EQ(house->rug_centers.size(), 4u);
    EXPECT_EQ(house->treasures.size(), 6u);
    EXPECT_EQ(house->furniture.size(), 12u);
    EXPECT_EQ(house->obstacles.size(), 12u);
    EXPECT_EQ(house->grid.solid_count(), solid);
}

// group is relative to the room's centre, while anchor, peek and the footprint are in house
// coordinates. For the sofa, centre x -5.1 plus 0.3 gives -4.8, the middle of its footprint from
// -6.99 to -2.61.
TEST_F(BuiltHouse, TwelveHidingSpotsWithTheirFootprints) {
    struct Spot {
        const char* id;
        int64_t room;
        glm::vec3 group, anchor, peek;
        double radius;
        double min_x, max_x, min_z, max_z;
    };
    // The tent and the screen run past the grid's last column (x = 9.95).
    const Spot spots[12] = {
        {"sofa",
         0,
         {0.3f, 0, -2.08f},
         {-4.8f, 0.85f, 1.95f},
         {-4.75f, 0, 1.05f},
         105,
         -6.99,
         -2.61,
         0.38,
         2.86},
        {"basket",
         0,
         {3.45f, 0, -1.45f},
         {-1.65f, 0.6f, 2.25f},
         {-1.65f, 0, 1.5f},
         75,
         -2.74,
         -0.56,
         1.16,
         3.34},
        {"plant", 0, {-3.9f, 0, -1.1f}, {-9, 0.7f, 2.6f}, {-9.12f, 0, 1.78f}, 75, -9.84, -8.16, 1.76, 3.44},
        {"fridge",
         1,
         {3.55f, 0, -2.53f},
         {-1.55f, 1.35f, -5.45f},
         {-0.5f, 0, -6.3f},
         95,
         -2.74,
         -0.36,
         -7.37,
         -5.09},
        {"counter",
         1,
         {-0.25f, 0, -2.72f},
         {-5.4f, 0.9f, -5.7f},
         {-7.7f, 0, -6.5f},
         105,
         -7.84,
         -2.86,
         -7.51,
         -5.33},
        {"table",
         1,
         {-3.4f, 0, -0.7f},
         {-8.5f, 1, -4.4f},
         {-8.75f, 0, -5.15f},
         85,
         -9.79,
         -7.21,
         -5.69,
         -3.11},
        {"bed", 2, {0.2f, 0, -2}, {5.3f, 0.9f, -5.1f}, {5.3f, 0, -6.5f}, 100, 3.51, 7.09, -7.34, -4.06},
        {"tent",
         2,
         {3.45f, 0, -1.85f},
         {8.55f, 0.9f, -5.3f},
         {8.5f, 0, -6.5f},
         90,
         7.06,
         10.04,
         -7.04,
         -4.06},
        {"chest",
         2,
         {-3.64f, 0, -1.03f},
         {1.46f, 0.7f, -4.73f},
         {1.35f, 0, -5.6f},
         85,
         0.27,
         2.65,
         -5.72,
         -3.74},
        {"tub", 3, {-2.2f, 0, -2}, {2.9f, 0.85f, 1.7f}, {2.9f, 0, 0.65f}, 75, 1.06, 4.74, 0.46, 2.94},
        {"laundry", 3, {2.6f, 0, -2.1f}, {7.7f, 1.0f, 1.2f}, {7.7f, 0, 0.55f}, 70, 6.66, 8.74, 0.61, 2.59},
        {"screen", 3, {4, 0, 0.3f}, {9.4f, 0.6f, 4}, {9.1f, 0, 3.2f}, 70, 7.91, 10.29, 3.06, 4.94},
    };
    ASSERT_EQ(house->furniture.size(), 12u);
    ASSERT_EQ(house->obstacles.size(), 12u);
    // furniture and obstacles are parallel lists: entry k of one describes the same piece as entry
    // k of the other, in the order of this table.
    for (size_t k = 0; k < 12; ++k) {
        const Spot& s = spots[k];
        const FurnitureEntry& e = house->furniture[k];
        SCOPED_TRACE(s.id);
        EXPECT_EQ(e.id, s.id);
        EXPECT_EQ(e.room, s.room);
        EXPECT_EQ(e.radius, s.radius);
        ASSERT_NE(e.node, nullptr);
        expect_near(e.node->position, s.group, "group");
        // Holds only while the room groups are neither turned nor scaled, which lets footprints be
        // worked out by adding the room's centre.
        expect_near(e.node->global_position(), House::CENTERS[s.room] + s.group, "group in the house");
        EXPECT_FALSE(e.node->children().empty());
        expect_near(e.anchor, s.anchor, "anchor");
        expect_near(e.peek, s.peek, "peek");
        const FloorRect& r = house->obstacles[k];
        EXPECT_NEAR(r.min_x, s.min_x, 1e-5);
        EXPECT_NEAR(r.max_x, s.max_x, 1e-5);
        EXPECT_NEAR(r.min_z, s.min_z, 1e-5);
        EXPECT_NEAR(r.max_z, s.max_z, 1e-5);
    }
}

TEST(ZuliConnectedHouse, UnknownPiecesGetTheDefaultFootprint) {
    House spare;
    Node3D* piece = ZuliShapes::group(&spare, {1, 0, 1});
    // add_furniture reads room_index to turn room offsets into house coordinates, so it must be
    // set first. Room 2 is centred on (5.1, 0, -3.7), which puts the peek offset (0, 0, 1) at z
    // -2.7.
    spare.room_index = 2;
    spare.add_furniture("lamp", piece, {0, 1, 0}, {0, 0, 1});
    ASSERT_EQ(spare.furniture.size(), 1u);
    EXPECT_EQ(spare.furniture[0].radius, 75.0);
    expect_near(spare.furniture[0].peek, {5.1f, 0, -2.7f}, "peek");
    const FloorRect& r = spare.obstacles[0];
    // The default piece is 1.5 square, and every footprint grows by 0.34 on each side, 0.68 in
    // all, to keep walkers clear of it.
    EXPECT_NEAR(r.max_x - r.min_x, 1.5 + 0.68, 1e-6);
    EXPECT_NEAR(r.max_z - r.min_z, 1.5 + 0.68, 1e-6);
    // The middle is the room's centre plus the piece's position, 5.1 + 1 = 6.1, and half of 2.18
    // is 1.09.
    EXPECT_NEAR(r.min_x, 6.1 - 1.09, 1e-5);
}

TEST_F(BuiltHouse, RugThemesRecolourRugsAndTheirLighterCentres) {
    struct Theme {
        int64_t index;
        const char* rugs[4];
        const char* centres[4];
    };
    // Each centre is its rug moved 0.32 of the way to white: de is 222, and 222 + 0.32 * 33 =
    // 232.56 rounds to 233, or e9. Out-of-range indices clamp, so 5 gives theme 2 and -1 gives
    // theme 0. The last row goes back to theme 0 to show that nothing carries over from the themes
    // before it.
    const Theme themes[] = {
        {0, {"debed5", "b7d8c7", "c6bce1", "aed7d6"}, {"e9d3e2", "cee4d9", "d8d1eb", "c8e4e3"}},
        {1, {"d5cba1", "cadf9d", "e5bd99", "a9d4be"}, {"e2dcbf", "dbe9bc", "edd2ba", "c5e2d3"}},
        {2, {"beb7de", "b6c7e2", "cbaaca", "b2d8dd"}, {"d3cee9", "cdd9eb", "dcc5db", "cbe4e8"}},
        {5, {"beb7de", "b6c7e2", "cbaaca", "b2d8dd"}, {"d3cee9", "cdd9eb", "dcc5db", "cbe4e8"}},
        {-1, {"debed5", "b7d8c7", "c6bce1", "aed7d6"}, {"e9d3e2", "cee4d9", "d8d1eb", "c8e4e3"}},
        {0, {"debed5", "b7d8c7", "c6bce1", "aed7d6"}, {"e9d3e2", "cee4d9", "d8d1eb", "c8e4e3"}},
    };
    // Before any theme the rugs wear theme 0 and the centres their own first colours.
    const char* first_centres[4] = {"f0deeb", "deece0", "e6e0f2", "d6ece8"};
    // Must run before the loop below, since the first set_theme replaces these centre colours for
    // good.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(house->rugs[i]->material_override, ZuliShapes::material(themes[0].rugs[i]));
        EXPECT_EQ(house->rug_centers[i]->material_override, ZuliShapes::material(first_centres[i]));
    }
    for (const Theme& t : themes) {
        house->set_theme(t.index);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "theme " << t.index << " room " << i);
            EXPECT_EQ(house->rugs[i]->material_override, ZuliShapes::material(t.rugs[i]));
            EXPECT_EQ(house->rug_centers[i]->material_override, ZuliShapes::material(t.centres[i]));
            // The pointer check above only shows that both sides got the same shared material;
            // this one shows that the material really has the colour.
            EXPECT_EQ(house->rug_centers[i]->material_override->albedo.to_hex(), t.centres[i]);
        }
    }
}

TEST_F(BuiltHouse, FlowersHideWhenFoundAndBobOutOfStep) {
    // Read before any update: building leaves the flowers 0.42 up, and the first update overwrites
    // that height.
    for (size_t i = 0; i < 6; ++i)
        expect_near(house->treasures[i]->position, house->treasure_positions[i] + glm::vec3(0, 0.42f, 0),
                    "before the first update");
    house->update_treasures({0, 3}, 0.0);
    const bool shown[6] = {false, true, true, false, true, true};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(house->treasures[i]->visible, shown[i]) << i;
        // The height is 0.5 + 0.13 * sin(2 * time + index). The index shifts the phase, so at time
        // 0 flower 0 is at 0.5 and flower 1 at about 0.609. A found flower is hidden but still
        // moved.
        EXPECT_NEAR(house->treasures[i]->position.y, 0.5 + 0.13 * std::sin(static_cast<double>(i)), 1e-6)
            << i;
    }
    for (int repeat = 0; repeat < 2; ++repeat) house->update_treasures({}, 2.5);  // absolute, not added up
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Node3D* f = house->treasures[i];
        EXPECT_TRUE(f->visible);
        EXPECT_NEAR(f->position.y, 0.5 + 0.13 * std::sin(5.0 + static_cast<double>(i)), 1e-6);
        // Face on to the camera at every moment, upright in the view (its first petal up).
        const glm::vec3 facing = glm::vec3(f->global_transform() * glm::vec4(0, 0, 1, 0));
        // The flower's local +z is its face; 0.9999 allows it to be less than one degree off the
        // direction to the camera.
        EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(House::VIEW_FROM)), 0.9999f);
        const glm::vec3 up = glm::vec3(f->global_transform() * glm::vec4(0, 1, 0, 0));
        EXPECT_GT(up.y, 0.0f);
        EXPECT_NEAR(up.x, 0.0f, 0.35f);
        EXPECT_EQ(f->position.x, house->treasure_positions[i].x);
        EXPECT_EQ(f->position.z, house->treasure_positions[i].z);
        // Five, not six, because the heart has a different colour from the petals.
        EXPECT_EQ(meshes_in(*f, "efd183").size(), 5u);
    }
}

// Seen from the camera, a flower where the kitten enters a room would be drawn across it: each
// stands well to one side of that spot on the screen, or behind it.
TEST_F(BuiltHouse, NoFlowerStandsInFrontOfTheKittenWhereItEntersARoom) {
    const glm::vec3 towards_camera = glm::normalize(House::VIEW_FROM);
    // The view direction crossed with world up points right on the screen. It must be normalised
    // because the product is shorter than 1 unless the view is level, and the 1.3 below is a
    // distance in world units.
    const glm::vec3 screen_right = glm::normalize(glm::cross(-towards_camera, glm::vec3(0, 1, 0)));
    for (size_t i = 0; i < house->treasure_positions.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 flower = house->treasure_positions[i];
        // Measured from the spawn point of the room the flower itself is in, so a flower moved
        // over an axis is checked against another room's spawn.
        const glm::vec3 d = flower - House::room_spawn(House::room_at(flower));
        // Either side will do, hence the absolute value; behind keeps its sign, because only a
        // negative distance towards the camera puts the flower further away than the kitten.
        const bool aside = std::abs(glm::dot(d, screen_right)) >= 1.3f;
        const bool behind = glm::dot(d, towards_camera) <= -1.0f;
        EXPECT_TRUE(aside || behind) << "across by " << glm::dot(d, screen_right);
    }
}

// Each flower hovers over a still shadow: its own meshes take no part in the shadows, and an
// unseen stand-in where it rests throws the shadow, hidden with the flower when it is found.
TEST_F(BuiltHouse, FlowersThrowAStillShadowFromWhereTheyRest) {
    ASSERT_EQ(house->treasure_shadows.size(), 6u);
    house->update_treasures({2}, 1.0);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Node3D* stand_in = house->treasure_shadows[i];
        EXPECT_EQ(stand_in->visible, i != 2);
        EXPECT_EQ(stand_in->position,
                  house->treasure_positions[i] + glm::vec3(0.0f, 0.5f, 0.0f));  // the middle of the bob
        int shadow_only = 0, flower_meshes = 0;
        each_mesh(*stand_in, [&](const MeshInstance& m) { shadow_only += m.shadow_only && m.cast_shadow; });
        each_mesh(*house->treasures[i], [&](const MeshInstance& m) {
            ++flower_meshes;
            EXPECT_FALSE(m.cast_shadow || m.receive_shadow || m.shadow_only);
        });
        EXPECT_EQ(shadow_only, flower_meshes);
        // Without this, a flower with no meshes would pass the count above as 0 == 0.
        EXPECT_GT(flower_meshes, 0);
    }
}

TEST_F(BuiltHouse, WindowsOnlyInTheBackRoomsAndNoPictureInTheLivingRoom) {
    std::vector<const MeshInstance*> skies = meshes_in(*house, "bfe4e7");
    ASSERT_EQ(skies.size(), 2u);
    // The walk goes through the rooms in order, so the kitchen, room 1, comes before the bedroom,
    // room 2. Both windows sit at x -2.7 from their room's centre.
    expect_near(skies[0]->global_position(), {-7.8f, 2.3f, -7.16f}, "kitchen window");
    expect_near(skies[1]->global_position(), {2.4f, 2.3f, -7.16f}, "bedroom window");
    // Only the bedroom, room 2, has a part in this colour.
    const size_t frames[4] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(meshes_in(*room(i), "d6b48e").size(), frames[i]) << "room " << i;
}

TEST_F(BuiltHouse, LivingRoomShelfTopsACabinetOnTheFloor) {
    Node3D* shelf = nullptr;
    for (const auto& child : room(0)->children())
        if (glm::distance(child->position, glm::vec3(3.5f, 0.9f, -3.24f)) < 1e-4f) shelf = child.get();
    // The shelf is found by position alone, so moving it leaves the pointer null and the test has
    // to stop here.
    ASSERT_NE(shelf, nullptr);
    expect_near(shelf->global_position(), {-1.6f, 0.9f, 0.46f}, "shelf");
    std::vector<const MeshInstance*> boards = meshes_in(*shelf, "fff6e8");
    std::vector<const MeshInstance*> cabinets = meshes_in(*shelf, "f3dfc4");
    ASSERT_EQ(boards.size(), 1u);
    ASSERT_EQ(cabinets.size(), 1u);
    EXPECT_NEAR(world_top(*boards[0]), 0.95f, 1e-5f);
    // Takes local y -0.5 as the underside, which is right only for a mesh one unit high about its
    // middle that gets its height from the node's scale.
    glm::vec3 base = glm::vec3(cabinets[0]->global_transform() * glm::vec4(0, -0.5f, 0, 1));
    expect_near(base, {-1.6f, 0, 0.46f}, "cabinet stands on the floor");
    // Nothing is left hanging where the wall shelf was.
    for (const auto& child : room(0)->children())
        EXPECT_GT(glm::distance(child->position, {3.5f, 2.4f, -3.24f}), 0.1f);
}

TEST_F(BuiltHouse, ShellStandsWhereTheFloorPlanSays) {
    std::vector<const MeshInstance*> slab = meshes_in(*house, "d0b392");
    ASSERT_EQ(slab.size(), 1u);
    // The slab's top stays below the room floors' 0.045, and the rugs sit higher still at 0.066,
    // so the layers do not share a plane and flicker.
    EXPECT_NEAR(world_top(*slab[0]), -0.02f, 1e-5f);
    const char* floors[4] = {"f2dfc7", "e2ebe0", "ece0e7", "e0eceb"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expect_near(room(i)->position, House::CENTERS[i], "room group");
        std::vector<const MeshInstance*> floor = meshes_in(*room(i), floors[i]);
        ASSERT_EQ(floor.size(), 1u);
        EXPECT_NEAR(world_top(*floor[0]), 0.045f, 1e-5f);
        expect_near(house->rugs[i]->global_position(), House::CENTERS[i] + glm::vec3(0, 0.066f, 0.8f), "rug");
        EXPECT_EQ(meshes_in(*room(i), "ddcbb6").size(), 10u) << "floor boards";
    }
    size_t thresholds = 0, roof_lines = 0;
    // Looks at direct children only, so a part of the same colour inside a room group is not
    // counted. The cast gives null for the groups, which are skipped.
    for (const auto& child : house->all_decor->children()) {
        auto* m = dynamic_cast<const MeshInstance*>(child.get());
        if (!m) continue;
        thresholds += m->material_override == ZuliShapes::material("f0c997");
        roof_lines += m->material_override == ZuliShapes::material("cc9dae");
    }
    EXPECT_EQ(thresholds, 4u);
    EXPECT_EQ(roof_lines, 4u);
    EXPECT_EQ(House::ROOM_TITLES[2], "Quarto dos sonhos");
}
