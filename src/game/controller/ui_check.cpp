// SPDX-License-Identifier: GPL-3.0-or-later
// The input check ("--ui-test"): synthetic taps, a drag and a two-finger pinch that take the whole
// input path (the first stage, the interface, the world) and reach the right controls.
#include <glm/geometric.hpp>

#include "engine/app/platform.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/button.hpp"
#include "game/controller/self_check.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/world/connected_house.hpp"

namespace self_check {

engine::Task test_tap(ZuliMain& game, glm::vec2 at) {
    engine::Platform& platform = *game.platform();
    platform.push_event(engine::InputEvent::press(at));
    co_await platform.next_frame();
    platform.push_event(engine::InputEvent::release(at));
    co_await platform.next_frame();
}

engine::Task run_ui_tests(ZuliMain& game, UiExpectations expected, Output output) {
    engine::Platform& platform = *game.platform();
    co_await platform.next_frame();  // start-up has finished
    co_await platform.next_frame();
    co_await platform.next_frame();
    game.handle_app_event(engine::AppEvent::FocusIn);
    FailureList failures;
    co_await meet_the_kitten(game, true, &failures);
    const Hud& hud = game.hud();

    // 1–3: the HUD's care, room and zoom buttons.
    game.state().food = 40.0;
    co_await test_tap(game, centre_of(*hud.care_buttons[0]));
    failures.expect(game.state().food >= expected.fed_food, "comida");
    co_await test_tap(game, centre_of(*hud.room_buttons[1]));
    failures.expect(!game.life().route.empty(), "botão cômodo gera rota");
    co_await test_tap(game, centre_of(*hud.zoom_buttons[1]));
    failures.expect(game.view().zoom_target > expected.zoomed_out_beyond, "afastar");

    // 4–7: the album, the wardrobe, the games menu and its first game.
    co_await test_tap(game, centre_of(*hud.album_button));
    failures.expect(game.mode() == Mode::Album, "álbum");
    game.leave_game();
    co_await test_tap(game, centre_of(*hud.wardrobe_button));
    failures.expect(game.mode() == Mode::Wardrobe, "personalizar");
    game.leave_game();
    co_await test_tap(game, centre_of(*hud.care_buttons[5]));
    failures.expect(game.mode() == Mode::Menu, "joguinhos");
    co_await test_tap(game, expected.first_game_button);
    failures.expect(game.mode() == Mode::Hide, "esconde-esconde");

    // 8: a tap on the hiding spot, seen from its room, finds Nuvi.
    if (const HideAndSeek* round = game.hide_and_seek()) game.change_room(round->hide_room());
    game.settle_camera();
    co_await platform.next_frame();
    const auto& spots = game.house().furniture;
    const HideAndSeek* round = game.hide_and_seek();
    if (round && round->hide_index() >= 0 && round->hide_index() < static_cast<int64_t>(spots.size())) {
        const glm::vec3 anchor = spots[static_cast<size_t>(round->hide_index())].anchor;
        co_await test_tap(game, game.camera().project(anchor));
    }
    round = game.hide_and_seek();
    failures.expect(round && round->hide_score() == 1, "objeto esconderijo");
    game.leave_game();

    // 9: a drag pans the view and does not walk.
    game.show_entire_house();
    game.settle_camera();
    game.stop_walk();
    const glm::vec3 focus = game.view().focus_target;
    platform.push_event(engine::InputEvent::press({700.0f, 490.0f}));
    platform.push_event(engine::InputEvent::motion({770.0f, 510.0f}, {70.0f, 20.0f}, engine::MASK_LEFT));
    platform.push_event(engine::InputEvent::release({770.0f, 510.0f}));
    failures.expect(glm::distance(game.view().focus_target, focus) > 1e-6f && game.life().route.empty(),
                    "arraste da câmera");

    // 10–11: two fingers spread apart zoom in, and lifting both forgets them.
    const double zoom = game.view().zoom_target;
    game.handle_input(engine::InputEvent::touch(0, {500.0f, 400.0f}, true));
    game.handle_input(engine::InputEvent::touch(1, {650.0f, 400.0f}, true));
    game.handle_input(engine::InputEvent::drag(1, {750.0f, 400.0f}, {100.0f, 0.0f}));
    failures.expect(game.view().zoom_target < zoom, "gesto de pinça");
    game.handle_input(engine::InputEvent::touch(0, {500.0f, 400.0f}, false));
    game.handle_input(engine::InputEvent::touch(1, {750.0f, 400.0f}, false));
    failures.expect(game.view().pointer.touches.empty(), "liberação dos dedos");

    finish(platform, failures, UI_PASS, UI_FAIL, output);
}

}  // namespace self_check
