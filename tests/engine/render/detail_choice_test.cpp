// SPDX-License-Identifier: GPL-3.0-or-later
// The level of detail a mesh with coarser forms is drawn at: chosen by its size on the screen,
// held within a margin about each threshold so it never flickers, shared by a group (a body and
// what it wears), and once coarser, a step coarser still in the shadow maps. No display needed.
#include "engine/render/detail_choice.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_instance.hpp"

using namespace engine;

namespace {

constexpr float LOW = DETAIL_ERROR_PX * (1.0f - DETAIL_MARGIN);   // a coarser level is taken below this
constexpr float HIGH = DETAIL_ERROR_PX * (1.0f + DETAIL_MARGIN);  // and left above this

TEST(DetailChoice, TheCoarsestWithinTheBudgetHeldWithinTheMargin) {
    struct Case {
        std::vector<float> errors_px;
        int previous;
        int expected;
    };
    const float just_under = LOW * 0.99f, between = (LOW + HIGH) * 0.5f, just_over = HIGH * 1.01f;
    const Case cases[] = {
        {{0.0f}, -1, 0},                          // no coarser form at all
        {{0.0f, just_under, just_under}, -1, 2},  // both coarser forms small enough
        {{0.0f, just_under, between}, -1, 1},     // the second not yet
        {{0.0f, between, just_over}, -1, 0},      // nothing shown before: not within the margin
        {{0.0f, between, just_over}, 0, 0},       // growing coarser waits for the lower threshold
        {{0.0f, between, just_over}, 1, 1},       // and a coarse one is held up to the upper one
        {{0.0f, just_over, just_over}, 1, 0},     // past it, the whole mesh again
        {{0.0f, just_under, between}, 2, 2},      // held two levels down as well
        {{0.0f, just_under, just_over}, 2, 1},    // or one step back
        {{0.0f, just_under}, 3, 1},               // a level the mesh no longer has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "previous " << c.previous << ", errors " << c.errors_px.size());
        EXPECT_EQ(choose_detail_level(c.errors_px, c.previous), c.expected);
    }
}

// A quad of two triangles whose coarser forms are one triangle each, straying `error` and `2 × error`.
std::shared_ptr<Mesh> quad_with_levels(float error) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 1, 0}, {-0.5f, 1, 0}};
    mesh->normals.assign(4, {0, 0, 1});
    mesh->indices = {0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3};
    mesh->surfaces = {Surface{0, 6, nullptr}};
    mesh->detail_levels = {DetailLevel{error, {{6, 3}}}, DetailLevel{2.0f * error, {{9, 3}}}};
    return mesh;
}

class DetailGroupSweep : public testing::Test {
  protected:
    static constexpr glm::ivec2 SIZE{1280, 800};
    void SetUp() override {
        camera.aspect = static_cast<float>(SIZE.x) / SIZE.y;
        camera.position = {0.0f, 0.5f, 10.0f};
        camera.look_at({0.0f, 0.5f, 0.0f});
        auto group = std::make_shared<DetailGroup>();
        // The body's first form reaches the budget at a view 26 high; what it wears strays less.
        body = root.make_child<MeshInstance>("body");
        body->mesh = quad_with_levels(DETAIL_ERROR_PX * 26.0f / SIZE.y);
        body->detail_group = group;
        worn = root.make_child<MeshInstance>("worn");
        worn->mesh = quad_with_levels(DETAIL_ERROR_PX * 5.0f / SIZE.y);
        worn->detail_group = group;
        alone = root.make_child<MeshInstance>("alone");
        alone->mesh = worn->mesh;
    }
    // The main pass's level of each of body, worn and alone, with the view `size` high.
    std::vector<int> levels_at(float size) {
        camera.size = size;
        DrawList list;
        collect_draw_list(root, list);
        choices.apply(list, camera.projection() * camera.view(), SIZE);
        std::vector<int> levels;
        for (const DrawItem& item : list.items) {
            const int level = item.first_index == 0 ? 0 : item.first_index == 6 ? 1 : 2;
            const int shadow = item.shadow_first_index == 0 ? 0 : item.shadow_first_index == 6 ? 1 : 2;
            EXPECT_EQ(shadow, level == 0 ? 0 : std::min(level + 1, 2)) << item.node->name;
            levels.push_back(level);
        }
        return levels;
    }

    Node3D root;
    OrthographicCamera camera;
    DetailChoices choices;
    MeshInstance *body = nullptr, *worn = nullptr, *alone = nullptr;
};

TEST_F(DetailGroupSweep, ChosenBySizeOnTheScreenAndHeldNearEachThreshold) {
    // The body's first form is within the budget from a view 26 high, taken below LOW (26 / 0.8)
    // and held down to HIGH (26 / 1.2); its second from 52 high.
    const float take_first = 26.0f * DETAIL_ERROR_PX / LOW, leave_first = 26.0f * DETAIL_ERROR_PX / HIGH;
    // Close: the body whole, and what it wears with it, though alone that would be drawn coarser.
    EXPECT_EQ(levels_at(10.0f), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(levels_at(26.0f), (std::vector<int>{0, 0, 2}));  // within the margin, coming from closer
    EXPECT_EQ(levels_at(take_first * 1.01f), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(levels_at(26.0f), (std::vector<int>{1, 1, 2}));  // the same size, coming from farther
    EXPECT_EQ(levels_at(leave_first * 1.01f), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(levels_at(leave_first * 0.99f), (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(levels_at(100.0f), (std::vector<int>{2, 2, 2}));

    // Zooming to and fro by a hair about a threshold changes the level once, never back and forth.
    levels_at(10.0f);
    int changes = 0, last = 0;
    for (int i = 0; i < 40; ++i) {
        const int level = levels_at(take_first * (i % 2 ? 1.02f : 0.98f))[0];
        changes += level != last ? 1 : 0;
        last = level;
    }
    EXPECT_EQ(changes, 1);
}

TEST_F(DetailGroupSweep, OffOrForgottenTheChoiceStartsAfresh) {
    EXPECT_EQ(levels_at(100.0f)[0], 2);
    choices.clear();
    EXPECT_EQ(levels_at(26.0f * DETAIL_ERROR_PX / LOW * 0.99f * 2.0f)[0], 1);  // not held at 2
}

}  // namespace
