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
#include "game/pet/kitten_shelf.hpp"
#include "game/photos/photo_album.hpp"
#include "game/setup/game_setup.hpp"
#include "game/world/connected_house.hpp"
#include "game/world/shapes.hpp"

ZuliMain::ZuliMain() : engine::Node3D("ZuliMain"), services_(make_services()) {}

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

void ZuliMain::silence() {
    test_mode_ = true;
    state_.save_enabled = false;
}

void ZuliMain::apply_less_motion(bool less) {
    ui_->set_less_motion(less);
    if (less) home_.settle_hop();  // what moves by itself stops where it would end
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
    // The family's kittens, each in its own file; the first that lives plays. A self-check has none
    // of the player's, and meets the naming card as a first start does.
    first_start_ = true;
    if (!test_mode_ && !data.empty()) {
        family_file_ = state_.save_path;
        const ZuliKittenShelf shelf(family_file_);
        const std::vector<ZuliKittenShelf::Kitten> kittens = shelf.kittens();
        first_start_ = kittens.empty();
        if (!kittens.empty()) {
            slot_ = kittens.front().slot;
            state_.save_path = shelf.file_of(slot_).string();
        }
    }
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
    pet_->set_coat(state_.coat);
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
    home_.begin_in(std::clamp<int64_t>(state_.room, 0, 3));

    view_.zoom_current = static_cast<float>(view_.zoom_target);
    update_camera(1.0, true);
    platform_->set_scene(this, camera_, &environment_);
}

void ZuliMain::update_frame(double delta) {
    if (!started_) return;
    follow_shape();  // a turned window is laid out again even while paused
    if (!app_active_ || paused()) return;
    apply_requests();  // anything asked since the last frame
    const double dt = std::min(delta, 0.1);
    clock_ += dt;

    if (screen_traits().home_play) home_.update(dt);
    // The screen's own step. A game won here is already the celebration below, in this same frame.
    if (!std::holds_alternative<Celebration>(screen_))
        in_screen([&] { std::visit([dt](auto& screen) { screen.update(dt); }, screen_); });
    const ScreenTraits now = screen_traits();
    if (now.world_moves) pet_->animate(dt);
    home_.update_hop(dt);
    if (auto* party = std::get_if<Celebration>(&screen_)) in_screen([&] { party->update(dt); });
    update_need_bubble(dt);
    refresh_hud();
    home_.update_marker(dt, now.home_play);
    view_.pointer.pinch_cooldown = std::max(0.0, view_.pointer.pinch_cooldown - dt);
    pan_with_stick(dt);
    update_camera(dt);
    pet_anchor_->set_position(pet_screen_point());
    if (auto* round = std::get_if<HideAndSeek>(&screen_)) round->place_hint();
    update_focus_targets();
    update_play_reminder(dt);
    // The reminder's card stays above whatever screen opened since.
    if (parents_.break_card) ui_->root().move_child(parents_.break_card, ui_->root().child_count());
    house_->update_treasures(state_.discoveries, clock_);
    lay_out_cards();  // a card opened in this frame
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
            } else if (std::holds_alternative<HomeScreen>(screen_)) {
                toggle_pause();
            } else {
                leave_game();  // the pause too: the back request leaves it for home play
            }
            break;
    }
}

glm::vec2 ZuliMain::pet_screen_point() const {
    return camera_->project(pet_->position + glm::vec3(0.0f, 1.2f, 0.0f));
}

void ZuliMain::play_note(double frequency) {
    if (!sound_player_->play_note(frequency, state_.sound, test_mode_)) return;
    last_note_ = frequency;
    ++notes_played_;
}

void ZuliMain::stop_walk() {
    home_.stop_walk();
}
