// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the frame loop and the lifecycle notifications.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "engine/app/platform.hpp"
#include "engine/scene/camera.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/photos/photo_album.hpp"
#include "game/setup/game_setup.hpp"
#include "game/world/connected_house.hpp"
#include "game/world/shapes.hpp"

ZuliMain::ZuliMain() : engine::Node3D("ZuliMain") {}

ZuliMain::~ZuliMain() = default;

void ZuliMain::start(engine::Platform& platform_ref) {
    platform_ = &platform_ref;
    start_up();
}

void ZuliMain::seed_random(uint64_t seed) {
    rng_.seed(seed);
}

double ZuliMain::random_real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng_);
}

int64_t ZuliMain::random_int(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(rng_);
}

void ZuliMain::enter(Mode next) {
    // The last screen's overlay and state go with it; a piece it was shaking stands still again.
    if (auto* round = std::get_if<HideAndSeek>(&screen_)) round->settle_wiggle();
    clear_modal();
    mode_ = next;
    screen_ = std::monostate{};
}

void ZuliMain::silence() {
    test_mode_ = true;
    state_.save_enabled = false;
}

void ZuliMain::apply_less_motion(bool less) {
    ui_->set_less_motion(less);
    if (!less) return;
    // What moves by itself stops where it would end.
    care_.hop_since = -1.0;
    if (pet_->model) {
        pet_->model->position.y = 0.0f;
        pet_->model->scale = glm::vec3(1.0f);
    }
}

bool ZuliMain::less_motion() const {
    return ui_ && ui_->less_motion();
}

void ZuliMain::save() {
    state_.save_game();
    // Written but not kept (a browser whose storage is full) is a failed save all the same.
    if (state_.save_enabled && state_.save_warning.empty() && !platform_->keeps_files())
        state_.save_warning = engine::tr_noop("Não foi possível salvar neste computador.");
}  // a failed save shows its warning in the status line

void ZuliMain::start_up() {
    // 1–3: the random source, the self-check switches, which turn the save file off.
    rng_.seed(std::random_device{}());
    const auto& arguments = platform_->arguments();
    test_mode_ = std::any_of(arguments.begin(), arguments.end(), zuli_setup::is_check_switch);
    state_.save_enabled = !test_mode_;
    const std::filesystem::path data = platform_->data_dir(zuli_setup::DATA_FOLDER);
    state_.save_path = data.empty() ? std::string() : (data / zuli_setup::SAVE_FILE).string();
    // 4: the saved state (nothing is read while saving is off).
    state_.load_game();
    // 5: a close request comes to handle_app_event, which saves before quitting: the platform
    // never quits by itself while a handler is set.

    // 6: the world.
    build_world();
    if (!pet_) return;  // the body could not start: the platform is quitting

    // 7–9: the HUD in the chosen language, the saved room's button, and the whole-house view while
    // not yet started.
    speak_chosen_language();
    build_hud();
    reach_.targets = std::make_unique<ZuliFocusTargets>(ui_->root());
    load_parents_choices();
    change_room(state_.room);
    started_ = true;

    // 10: a self-check starts at the end of this frame; a player sees the welcome card.
    const auto check = std::find_if(
        zuli_setup::CHECK_SWITCHES.begin(), zuli_setup::CHECK_SWITCHES.end(), [&](std::string_view name) {
            return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
        });
    if (check != zuli_setup::CHECK_SWITCHES.end()) {
        start_self_check(std::string(*check));
    } else {
        show_welcome();
    }
    // 11–13: the saved level is no news, and the pet and the rugs wear the saved choices.
    hud_.level_seen = state_.level();
    pet_->set_look(state_.scarf_color, state_.accessory);
    house_->set_theme(state_.theme);
}

void ZuliMain::build_world() {
    zuli_setup::set_environment(environment_);
    const zuli_setup::Lights lights = zuli_setup::add_lights(*this);
    sun_ = lights.sun;
    fill_light_ = lights.fill;

    camera_ = make_child<engine::OrthographicCamera>("camera");
    house_ = make_child<ZuliConnectedHouse>();

    auto* body = make_child<ZuliAnimatedKitten>();
    if (!body->start(platform_->resource_dir())) {
        // Without its model and clips Nuvi cannot live: say why and stop.
        std::fprintf(stderr, "%s\n", engine::tr(body->error).c_str());
        platform_->quit(1);
        return;
    }
    pet_ = body;
    pet_->face_camera();

    walk_marker_ = ZuliShapes::ring(this, {0.0f, 0.11f, 0.0f}, 0.23f, 0.28f, "fff1bf");
    walk_marker_->visible = false;
    sound_player_ = std::make_unique<ZuliTones>();

    house_->build();
    pet_->position = ZuliConnectedHouse::room_spawn(state_.room);
    life_.pet_room = std::clamp<int64_t>(state_.room, 0, 3);
    state_.visit(life_.pet_room);

    camera_->size = static_cast<float>(view_.zoom_target);
    update_camera(1.0, true);
    platform_->set_scene(this, camera_, &environment_);
}

void ZuliMain::update_frame(double delta) {
    if (!started_ || !app_active_ || manual_pause_) return;
    const double dt = std::min(delta, 0.1);
    clock_ += dt;

    if (mode_ == Mode::Home) {
        state_.tick(dt);
        update_pet(dt);
        save_clock_ += dt;
        if (save_clock_ >= 20.0) {
            save_clock_ = 0.0;
            save();
        }
    }
    // A game that is won here is already the celebration below, in this same frame.
    if (auto* round = std::get_if<HideAndSeek>(&screen_)) update_hide(*round, dt);
    if (auto* bubbles = std::get_if<Bubbles>(&screen_)) update_bubbles(*bubbles);
    if (auto* pairs = std::get_if<Pairs>(&screen_)) update_pairs(*pairs, dt);
    if (mode_ == Mode::Home || mode_ == Mode::Hide || mode_ == Mode::Bubbles || mode_ == Mode::Celebration)
        pet_->animate(dt);
    update_hop(dt);
    if (auto* party = std::get_if<Celebration>(&screen_)) update_confetti(*party, dt);
    update_need_bubble(dt);
    refresh_hud();
    life_.marker_time -= dt;
    walk_marker_->visible = life_.marker_time > 0.0 && mode_ == Mode::Home;
    view_.pointer.pinch_cooldown = std::max(0.0, view_.pointer.pinch_cooldown - dt);
    pan_with_stick(dt);
    update_camera(dt);
    pet_anchor_->set_position(pet_screen_point());
    update_focus_targets();
    update_play_reminder(dt);
    // The reminder's card stays above whatever screen opened since.
    if (parents_.break_card) ui_->root().move_child(parents_.break_card, ui_->root().child_count());
    house_->update_treasures(state_.discoveries, clock_);
}

void ZuliMain::handle_app_event(engine::AppEvent kind) {
    if (!started_) return;
    switch (kind) {
        case engine::AppEvent::CloseRequest:
            save();
            platform_->quit(0);
            break;
        case engine::AppEvent::FocusOut:
        case engine::AppEvent::Paused:
            app_active_ = false;
            save();
            sound_player_->stop();
            view_.pointer = {};  // a drag or a pinch ends with the focus
            reach_.pan = glm::vec2(0.0f);
            break;
        case engine::AppEvent::FocusIn:
        case engine::AppEvent::Resumed:
            app_active_ = true;
            break;
        case engine::AppEvent::GoBack:
            if (parents_.break_card) {
                close_break_card();
            } else if (mode_ == Mode::Home) {
                toggle_pause();
            } else {
                leave_game();
            }
            break;
    }
}
