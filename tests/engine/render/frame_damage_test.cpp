// SPDX-License-Identifier: GPL-3.0-or-later
// Which screen rectangles a frame must draw again, worked out without any GL.
#include "engine/render/frame_damage.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/scene/mesh_instance.hpp"

using namespace engine;

namespace {

// Shaped 4:3 like the 20 × 15 units in view, so one world unit is 20 pixels both ways and the
// origin falls on pixel (200, 150).
constexpr glm::ivec2 SIZE{400, 300};

// The damage tracker lives as long as the fixture because each update is compared with the one
// before. A test therefore calls update once to set the baseline, changes something, then updates
// again.
struct Fixture {
    Node3D root;
    DamageView view;
    DrawList list;
    FrameDamage damage;
    std::vector<ScreenRect> rects;

    Fixture() {
        // Looking straight down at the floor, 20 × 15 units in view.
        view.view_projection = glm::ortho(-10.0f, 10.0f, -7.5f, 7.5f, 0.1f, 50.0f) *
                               glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, -1));
        view.size = SIZE;
    }
    // Every shape gets a material of its own, so recolouring one leaves the others unchanged.
    MeshInstance* add(glm::vec3 pos, const char* color = "ffffff") {
        auto* shape = root.make_child<MeshInstance>();
        shape->mesh = Mesh::box();
        shape->position = pos;
        shape->material_override = std::make_shared<Material>();
        shape->material_override->albedo = Color::hex(color);
        return shape;
    }
    // False means the whole view must be drawn; true means the rectangles are enough, and none at
    // all means nothing changed.
    bool update() {
        collect_draw_list(root, list);
        return damage.update(list, view, rects);
    }
    // The projection is orthographic, so w stays 1 and no divide is needed. Screen up is -z: {6,
    // 0.5, 4} lands on pixel (320, 70).
    glm::ivec2 pixel(glm::vec3 p) const {
        glm::vec4 clip = view.view_projection * glm::vec4(p, 1.0f);
        return glm::ivec2((glm::vec2(clip) * 0.5f + 0.5f) * glm::vec2(SIZE));
    }
    // The far edges are exclusive, as in the full rectangle {0, 0, 400, 300}.
    bool covered(glm::vec3 p) const {
        glm::ivec2 px = pixel(p);
        for (const ScreenRect& r : rects)
            if (px.x >= r.x0 && px.x < r.x1 && px.y >= r.y0 && px.y < r.y1) return true;
        return false;
    }
};

}  // namespace

TEST(FrameDamage, FirstFrameAndResetAskForTheWholeView) {
    Fixture f;
    f.add({0, 0.5f, 0});
    EXPECT_FALSE(f.update());
    ASSERT_EQ(f.rects.size(), 1u);
    EXPECT_EQ(f.rects[0], (ScreenRect{0, 0, SIZE.x, SIZE.y}));
    EXPECT_TRUE(f.update());
    EXPECT_TRUE(f.rects.empty()) << "nothing changed";
    f.damage.reset();
    EXPECT_FALSE(f.update());
}

TEST(FrameDamage, AMovedShapeRedrawsWhereItWasAndWhereItIs) {
    Fixture f;
    MeshInstance* mover = f.add({-5, 0.5f, 0});
    f.add({6, 0.5f, 4});
    f.update();
    mover->position.x = 3.0f;
    EXPECT_TRUE(f.update());
    EXPECT_TRUE(f.covered({-5, 0.5f, 0}));
    EXPECT_TRUE(f.covered({3, 0.5f, 0}));
    EXPECT_FALSE(f.covered({6, 0.5f, 4})) << "the still shape is left alone";
    EXPECT_FALSE(f.covered({-1, 0.5f, -5}));
}

TEST(FrameDamage, ColourChangeAndVanishingShapeRedrawTheirPlace) {
    Fixture f;
    MeshInstance* recoloured = f.add({-5, 0.5f, 0});
    MeshInstance* vanishing = f.add({5, 0.5f, 0});
    f.update();
    recoloured->material_override->albedo = Color::hex("ff0000");
    EXPECT_TRUE(f.update());
    EXPECT_TRUE(f.covered({-5, 0.5f, 0}));
    EXPECT_FALSE(f.covered({5, 0.5f, 0}));
    // The recoloured shape keeps its new colour, so this update must report only what changed
    // since the last one, not since the first.
    vanishing->visible = false;
    EXPECT_TRUE(f.update());
    EXPECT_TRUE(f.covered({5, 0.5f, 0}));
    EXPECT_FALSE(f.covered({-5, 0.5f, 0}));
}

TEST(FrameDamage, AShadowCastersAreaReachesAlongTheLightToTheFloor) {
    Fixture f;
    f.view.shadowed = true;
    f.view.light_travel = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
    f.view.floor_y = 0.0f;
    MeshInstance* high = f.add({-4, 3.5f, 0});
    f.update();
    // A small sideways move is enough to damage both the box and its shadow. The floor point
    // checked at x = -0.8 is far from the box at x = -4, so only the reach along the light can
    // cover it.
    high->position.z = 0.2f;
    EXPECT_TRUE(f.update());
    EXPECT_TRUE(f.covered({-0.8f, 0.0f, 0.0f})) << "its shadow on the floor, about 3.5 units along x";
    EXPECT_FALSE(f.covered({-8.0f, 0.0f, 0.0f})) << "nothing against the light";
}

TEST(FrameDamage, ChangesOverMostOfTheViewRedrawItAll) {
    Fixture f;
    std::vector<MeshInstance*> shapes;
    for (int x = -9; x <= 9; x += 2)
        for (int z = -7; z <= 7; z += 2) shapes.push_back(f.add({float(x), 0.5f, float(z)}));
    f.update();
    // Seen from straight above, a rise moves no shape on the screen, yet it still counts as a
    // change.
    for (MeshInstance* s : shapes) s->position.y += 0.1f;
    EXPECT_FALSE(f.update());
}

TEST(MergeRects, OverlappingAndNearRectanglesJoinFarOnesStay) {
    // The first two overlap, and the third starts 4 pixels right of the second, so the three
    // become {0, 0, 30, 20}. The last has no width and adds nothing.
    std::vector<ScreenRect> rects{
        {0, 0, 10, 10}, {5, 5, 20, 20}, {24, 0, 30, 6}, {100, 100, 110, 110}, {3, 3, 3, 9}};
    merge_rects(rects);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (ScreenRect{0, 0, 30, 20}));
    EXPECT_EQ(rects[1], (ScreenRect{100, 100, 110, 110}));
    std::vector<ScreenRect> many;
    // Gaps of 45 pixels keep these apart by nearness; it is having 20 against a limit of 12 that
    // folds them into one.
    for (int i = 0; i < 20; ++i) many.push_back({i * 50, 0, i * 50 + 5, 5});
    merge_rects(many, 12);
    ASSERT_EQ(many.size(), 1u);
    EXPECT_EQ(many[0], (ScreenRect{0, 0, 19 * 50 + 5, 5}));
}
