// SPDX-License-Identifier: GPL-3.0-or-later
// The camera, the view commands, and presses, drags, wheel, magnify and pinch on the 3D view, all
// through the platform's input route.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/camera.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

using engine::InputEvent;

struct InputFixture : GameFixture {
    using GameFixture::GameFixture;
    void ready() {
        start_home();
        game.show_entire_house();
        game.settle_camera();
    }
    void drag(glm::vec2 from, glm::vec2 to) {
        platform->push_event(InputEvent::press(from));
        platform->push_event(InputEvent::motion(to, to - from, engine::MASK_LEFT));
        platform->push_event(InputEvent::release(to));
    }
};

TEST(Camera, ZoomLimitsAndButtons) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    g.zoom_by(-200);
    EXPECT_EQ(g.view().zoom_target, 10.0);
    g.zoom_by(200);
    EXPECT_EQ(g.view().zoom_target, 29.0);
    // The kitchen button walks the pet there; zooming out right after gives 13.5 + 2.5.
    f.tap(*g.hud().room_buttons[1]);
    EXPECT_FALSE(g.life().route.empty());
    EXPECT_EQ(g.hud().room_title->text(), "Cozinha dos carinhos");
    f.tap(*g.hud().zoom_buttons[1]);
    EXPECT_EQ(g.view().zoom_target, 16.0);
    f.tap(*g.hud().zoom_buttons[0]);
    EXPECT_EQ(g.view().zoom_target, 13.5);
}

TEST(Camera, GlidesAndFollowsThePet) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    g.focus_on_pet();
    f.frames(120);
    // Two seconds later the glide has ended exactly on its targets: a camera at rest.
    EXPECT_EQ(g.camera().size, 12.0f);
    EXPECT_EQ(g.view().focus_current, g.view().focus_target);
    EXPECT_LT(glm::distance(g.view().focus_current, g.pet().position + glm::vec3(0, 0.7f, 0)), 1e-4f);
    EXPECT_EQ(g.hud().room_title->text(), "Sala de brincar");
    // Clamped focus: a target far away stops at the house's edges.
    g.look_at({40.0f, 0.7f, -40.0f}, g.view().zoom_target);
    g.settle_camera();
    EXPECT_EQ(g.view().focus_current, glm::vec3(9.0f, 0.7f, -6.0f));
}

TEST(PointerInput, ADragPansAndNeverWalks) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    const glm::vec3 before = g.view().focus_target;
    f.drag({700, 490}, {770, 510});
    EXPECT_NE(g.view().focus_target, before);
    EXPECT_TRUE(g.life().route.empty());
    // The floor follows the pointer: dragging right moves the focus left along the camera's right.
    EXPECT_LT(glm::dot(g.view().focus_target - before, g.camera().right()), 0.0f);
}

TEST(PointerInput, AFloorTapWalksThereAndATapOnThePetCuddles) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    const glm::vec3 target{6.6f, 0.0f, 2.2f};  // bathroom floor, away from any flower
    f.tap(g.camera().project(target));
    ASSERT_FALSE(g.life().route.empty());
    EXPECT_EQ(g.life().pending_discovery, -1);
    EXPECT_LT(glm::distance(g.life().route.back(), g.house().path_to(g.pet().position, target).back()),
              1e-3f);

    g.stop_walk();
    const glm::vec2 on_pet = g.camera().project(g.pet().position + glm::vec3(0, 1.0f, 0));
    f.tap(on_pet + glm::vec2(20, 0));  // 20 px is inside the 30 px reach at camera size 26
    EXPECT_EQ(g.pet().mood, Mood::Happy);
    EXPECT_EQ(g.care_state().effect_icon, "heart");
}

TEST(PointerInput, ATapBeyondTheFloorDoesNothing) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    f.tap(g.camera().project({10.5f, 0.0f, 0.0f}));
    f.tap(g.camera().project({0.0f, 0.0f, 7.4f}));
    EXPECT_TRUE(g.life().route.empty());
}

TEST(PointerInput, PetTapRadiusFollowsTheCameraSize) {
    InputFixture f;
    f.ready();
    const std::pair<float, double> cases[] = {{13.0f, 60.0}, {26.0f, 30.0}, {10.0f, 68.0}, {40.0f, 24.0}};
    for (auto [size, radius] : cases) {
        EXPECT_NEAR(pet_tap_radius(size), radius, 1e-9) << "camera size " << size;
    }
    EXPECT_EQ(f.game.pet_tap_radius(), pet_tap_radius(f.game.camera().size)) << "the game's own camera";
}

TEST(PointerInput, AFlowerTapSendsThePetAndItIsFoundOnce) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    f.frames(1);
    const glm::vec2 flower = g.camera().project(g.house().treasures[4]->global_position());
    f.tap(flower + glm::vec2(10, 0));
    EXPECT_EQ(g.life().pending_discovery, 4);
    ASSERT_FALSE(g.life().route.empty());
    for (int i = 0; i < 400 && g.state().discoveries.empty(); ++i) f.frames(1, 0.1);
    EXPECT_EQ(g.state().discoveries, std::vector<int64_t>{4});
    // Found flowers are hidden and skipped: the same tap now walks on the floor.
    f.frames(21, 0.1);  // the happy moment of the find is over
    f.tap(flower + glm::vec2(10, 0));
    EXPECT_EQ(g.life().pending_discovery, -1);
}

TEST(PointerInput, WheelAndMagnifyZoom) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    f.platform->push_event(InputEvent::wheel({640, 400}, true));
    EXPECT_EQ(g.view().zoom_target, 24.5);
    f.platform->push_event(InputEvent::wheel({640, 400}, false));
    EXPECT_EQ(g.view().zoom_target, 26.0);
    f.platform->push_event(InputEvent::magnify({640, 400}, 2.0f));
    EXPECT_EQ(g.view().zoom_target, 13.0);
}

TEST(TouchInput, SpreadingTwoFingersZoomsInAndTheCooldownHolds) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    f.platform->push_event(InputEvent::touch(0, {500, 400}, true));
    f.platform->push_event(InputEvent::press({500, 400}));  // the first finger as the pointer
    f.platform->push_event(InputEvent::touch(1, {650, 400}, true));
    EXPECT_DOUBLE_EQ(g.view().pointer.pinch_distance, 150.0);
    f.platform->push_event(InputEvent::drag(1, {750, 400}, {100, 0}));
    EXPECT_NEAR(g.view().zoom_target, 26.0 * 150.0 / 250.0, 1e-9);
    f.platform->push_event(InputEvent::touch(1, {750, 400}, false));
    f.platform->push_event(InputEvent::touch(0, {500, 400}, false));
    f.platform->push_event(InputEvent::release({500, 400}));
    EXPECT_TRUE(g.view().pointer.touches.empty());
    EXPECT_TRUE(g.life().route.empty()) << "a press a second finger joined is never a tap";
    // Within 0.25 s every pointer event is ignored; after it, a tap walks again.
    const double zoom = g.view().zoom_target;
    f.platform->push_event(InputEvent::wheel({640, 400}, true));
    EXPECT_EQ(g.view().zoom_target, zoom);
    f.frames(20, 0.02);
    f.platform->push_event(InputEvent::wheel({640, 400}, true));
    EXPECT_EQ(g.view().zoom_target, zoom - 1.5);
}

TEST(TouchInput, LosingFocusMidGestureForgetsIt) {
    InputFixture f;
    f.ready();
    ZuliMain& g = f.game;
    const glm::vec2 floor = g.camera().project(ZuliConnectedHouse::room_spawn(3));
    f.platform->push_event(InputEvent::press(floor));
    f.platform->push_event(InputEvent::touch(0, {500, 400}, true));
    f.platform->push_event(InputEvent::touch(1, {650, 400}, true));
    f.platform->send_app_event(engine::AppEvent::FocusOut);
    EXPECT_TRUE(g.view().pointer.touches.empty());
    EXPECT_EQ(g.view().pointer.pinch_distance, 0.0);
    f.platform->send_app_event(engine::AppEvent::FocusIn);
    f.platform->push_event(InputEvent::release(floor));
    EXPECT_TRUE(g.life().route.empty()) << "the release after focus came back is no tap";
}

TEST(WindowShapes, APressOnARoomButtonReachesItInEveryWindow) {
    // Window pixels → canvas through the same mapping the drawing uses.
    for (glm::ivec2 size : {glm::ivec2(1024, 768), glm::ivec2(1280, 800), glm::ivec2(1920, 1080),
                            glm::ivec2(2560, 1600), glm::ivec2(800, 1000)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        InputFixture f({}, size);
        f.ready();
        ZuliMain& g = f.game;
        const engine::CanvasMapping mapping = f.platform->canvas();
        const glm::vec2 pixel = mapping.to_pixels(GameFixture::centre(*g.hud().room_buttons[2]));
        EXPECT_GE(pixel.x, 0.0f);
        EXPECT_LE(pixel.x, static_cast<float>(size.x));
        EXPECT_GE(pixel.y, 0.0f);
        EXPECT_LE(pixel.y, static_cast<float>(size.y));
        f.tap(mapping.to_canvas(pixel));
        EXPECT_EQ(g.hud().room_title->text(), "Quarto dos sonhos");
        // The camera spans the same world per canvas pixel whatever the window's shape.
        const glm::vec2 a = g.camera().project({0, 0, 0}), b = g.camera().project({1, 0, 0});
        EXPECT_NEAR(glm::distance(a, b),
                    800.0f / g.camera().size *
                        glm::length(glm::vec2(glm::dot(glm::vec3(1, 0, 0), g.camera().right()),
                                              glm::dot(glm::vec3(1, 0, 0), g.camera().up()))),
                    0.5f);
    }
}

}  // namespace
