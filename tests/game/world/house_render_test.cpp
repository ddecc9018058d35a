// SPDX-License-Identifier: GPL-3.0-or-later
// The whole house drawn with the game's light, and the captures of the house view and of each
// room written to the test output folder (house/) to be looked at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/renderer.hpp"
#include "engine/scene/light.hpp"
#include "game/world/connected_house.hpp"
#include "support/gl_harness.hpp"
#include "support/game_lighting.hpp"

using namespace engine;

namespace {

constexpr glm::ivec2 WINDOW{1280, 800};
const std::string OUT = std::string(ZULI_TEST_OUTPUT_DIR) + "/house/";
const glm::vec3 VIEW_OFFSET{12.0f, 23.0f, 28.0f};

struct HouseScene {
    Node3D root;
    Environment env;
    OrthographicCamera* camera = nullptr;
    ZuliConnectedHouse* house = nullptr;

    HouseScene() {
        zuli_support::set_game_environment(env);
        zuli_support::add_game_lights(root);
        house = root.make_child<ZuliConnectedHouse>();
        house->build();
        house->set_theme(0);
        house->update_treasures({}, 0.0);
        camera = root.make_child<OrthographicCamera>("camera");
        camera->aspect = static_cast<float>(WINDOW.x) / WINDOW.y;
    }
    void look_at(glm::vec3 focus, float size) {
        camera->size = size;
        camera->position = focus + VIEW_OFFSET;
        camera->look_at(focus);
    }
};

}  // namespace

TEST(HouseRender, WholeHouseShowsItsFloorsInTheirColours) {
    render_test::GlContext gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    HouseScene scene;
    render_test::OffscreenTarget target(WINDOW);
    Renderer renderer;
    scene.look_at({0.0f, 0.7f, 0.0f}, 26.0f);
    renderer.render(scene.root, *scene.camera, scene.env, WINDOW, target.framebuffer());
    render_test::Image image = target.read();
    ASSERT_EQ(image.size, WINDOW);
    EXPECT_TRUE(image.write_png(OUT + "whole_house.png"));
    // A handful of batches, the round ones each in a few groups that see them from one side.
    EXPECT_LE(renderer.stats().draw_calls, 30) << "the house's shapes are drawn in a handful of batches";
    EXPECT_GT(renderer.stats().instances, 250);

    int background = 0;
    for (int y = 0; y < WINDOW.y; y += 4)
        for (int x = 0; x < WINDOW.x; x += 4)
            if (image.at(x, y) == glm::ivec3(0xf5, 0xee, 0xe5)) ++background;
    int samples = (WINDOW.x / 4) * (WINDOW.y / 4);
    EXPECT_GT(background, samples / 20) << "background around the house";
    EXPECT_LT(background, samples * 4 / 5) << "the house fills the middle of the view";

    // Open sunlit floor in each room shows that room's floor colour, warmed a little by the light.
    const glm::vec3 spots[] = {
        {-8.0f, 0.045f, 4.0f}, {-8.0f, 0.045f, -3.0f}, {1.0f, 0.045f, -3.0f}, {2.0f, 0.045f, 4.0f}};
    const char* floors[] = {"f2dfc7", "e2ebe0", "ece0e7", "e0eceb"};
    glm::vec3 seen[4];
    for (int room = 0; room < 4; ++room) {
        seen[room] = image.mean(render_test::canvas_to_pixel(scene.camera->project(spots[room]), WINDOW), 1);
        Color want = Color::hex(floors[room]);
        glm::vec3 expected = glm::vec3(want.r, want.g, want.b) * 255.0f;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(seen[room][c], expected[c], 16.0f) << "room " << room << " channel " << c;
    }
    // The warm living room floor stays warmer than the cool bathroom floor.
    EXPECT_GT(seen[0].r - seen[0].b, seen[3].r - seen[3].b + 20.0f);

    for (size_t room = 0; room < ZuliConnectedHouse::CENTERS.size(); ++room) {
        scene.look_at(ZuliConnectedHouse::CENTERS[room], 13.5f);
        renderer.render(scene.root, *scene.camera, scene.env, WINDOW, target.framebuffer());
        EXPECT_TRUE(target.read().write_png(OUT + "room_" + std::to_string(room) + ".png"));
    }
    renderer.release();
}
