// Start-up, the frame loop and the lifecycle notifications.
#include <algorithm>
#include <array>
#include <string_view>
#include <cstdio>

#include "engine/app/platform.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/setup/game_setup.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"
#include "game/world/shapes.hpp"

namespace {

// In the order they are tried: with several, the first of these wins.
constexpr std::array<std::string_view, 3> CHECK_SWITCHES{"--smoke-test", "--ui-test", "--screenshots"};

bool is_check_switch(const std::string& argument) {
    return std::find(CHECK_SWITCHES.begin(), CHECK_SWITCHES.end(), argument) != CHECK_SWITCHES.end();
}

}  // namespace

ZuliMain::ZuliMain() : engine::Node3D("ZuliMain") {}

ZuliMain::~ZuliMain() = default;

void ZuliMain::start(engine::Platform& platform_ref) {
    platform = &platform_ref;
    start_up();
}

void ZuliMain::seed_random(uint64_t seed) { rng.seed(seed); }

double ZuliMain::random_real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng);
}

int64_t ZuliMain::random_int(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(rng);
}

void ZuliMain::save() { state.save_game(); }  // a failed save shows its warning in the status line

void ZuliMain::start_up() {
    // 1–3: the random source, the self-check switches, which turn the save file off.
    rng.seed(std::random_device{}());
    const auto& arguments = platform->arguments();
    test_mode = std::any_of(arguments.begin(), arguments.end(), is_check_switch);
    state.save_enabled = !test_mode;
    const std::filesystem::path data = platform->data_dir(zuli_setup::DATA_FOLDER);
    state.save_path = data.empty() ? std::string() : (data / zuli_setup::SAVE_FILE).string();
    // 4: the saved state (nothing is read while saving is off).
    state.load_game();
    // 5: a close request comes to handle_app_event, which saves before quitting: the platform
    // never quits by itself while a handler is set.

    // 6: the world.
    build_world();
    if (!pet) return;  // the body could not start: the platform is quitting

    // 7–9: the HUD, the saved room's button, and the whole-house view while not yet started.
    build_hud();
    change_room(state.room);
    started = true;

    // 10: a self-check starts at the end of this frame; a player sees the welcome card.
    const auto check = std::find_if(CHECK_SWITCHES.begin(), CHECK_SWITCHES.end(), [&](std::string_view name) {
        return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
    });
    if (check != CHECK_SWITCHES.end()) {
        start_self_check(std::string(*check));
    } else {
        show_welcome();
    }
    // 11–13: the saved level is no news, and the pet and the rugs wear the saved choices.
    level_seen = state.level();
    pet->set_look(state.scarf_color, state.accessory);
    house->set_theme(state.theme);
}

void ZuliMain::build_world() {
    zuli_setup::set_environment(environment);
    const zuli_setup::Lights lights = zuli_setup::add_lights(*this);
    sun = lights.sun;
    fill_light = lights.fill;

    camera = make_child<engine::OrthographicCamera>("camera");
    house = make_child<ZuliConnectedHouse>();

    auto* body = make_child<ZuliAnimatedKitten>();
    if (!body->start(platform->resource_dir())) {
        // Without its model and clips Nuvi cannot live: say why and stop.
        std::fprintf(stderr, "%s\n", body->error.c_str());
        platform->quit(1);
        return;
    }
    pet = body;
    pet->face_camera();

    walk_marker = ZuliShapes::ring(this, {0.0f, 0.11f, 0.0f}, 0.23f, 0.28f, "fff1bf");
    walk_marker->visible = false;
    sound_player = std::make_unique<ZuliTones>();

    house->build();
    pet->position = ZuliConnectedHouse::room_spawn(state.room);
    pet_room = std::clamp<int64_t>(state.room, 0, 3);
    state.visit(pet_room);

    camera->size = static_cast<float>(zoom_target);
    update_camera(1.0, true);
    platform->set_scene(this, camera, &environment);
}

void ZuliMain::update_frame(double delta) {
    if (!started || !app_active || manual_pause) return;
    const double dt = std::min(delta, 0.1);
    clock += dt;

    if (mode == Mode::Home) {
        state.tick(dt);
        update_pet(dt);
        save_clock += dt;
        if (save_clock >= 20.0) {
            save_clock = 0.0;
            save();
        }
    }
    if (mode == Mode::Hide) update_hide(dt);
    if (mode == Mode::Bubbles) update_bubbles(dt);
    if (mode == Mode::Pairs && pairs_wait > 0.0) {
        pairs_wait -= dt;
        if (pairs_wait <= 0.0) resolve_pairs();
    }
    if (mode == Mode::Home || mode == Mode::Hide || mode == Mode::Bubbles || mode == Mode::Celebration) pet->animate(dt);
    if (mode == Mode::Celebration) update_confetti(dt);
    update_need_bubble(dt);
    refresh_hud();
    marker_time -= dt;
    walk_marker->visible = marker_time > 0.0 && mode == Mode::Home;
    pinch_cooldown = std::max(0.0, pinch_cooldown - dt);
    update_camera(dt);
    house->update_treasures(state.discoveries, clock);
}

void ZuliMain::handle_app_event(engine::AppEvent kind) {
    if (!started) return;
    switch (kind) {
        case engine::AppEvent::CloseRequest:
            save();
            platform->quit(0);
            break;
        case engine::AppEvent::FocusOut:
        case engine::AppEvent::Paused:
            app_active = false;
            save();
            sound_player->stop();
            pointer_down = false;
            dragging = false;
            touches.clear();
            pinch_distance = 0.0;
            pinch_cooldown = 0.0;
            break;
        case engine::AppEvent::FocusIn:
        case engine::AppEvent::Resumed:
            app_active = true;
            break;
        case engine::AppEvent::GoBack:
            if (mode == Mode::Home) {
                toggle_pause();
            } else {
                leave_game();
            }
            break;
    }
}
