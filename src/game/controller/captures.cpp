// SPDX-License-Identifier: GPL-3.0-or-later
// The capture run ("--screenshots"): the house, Nuvi's poses and the screens posed one by one and
// each frame saved as a PNG in the verification folder.
#include <iostream>

#include "engine/app/platform.hpp"
#include "engine/ui/text_field.hpp"
#include "game/controller/self_check.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/pet/kitten_shelf.hpp"
#include "game/setup/game_setup.hpp"
#include "game/world/connected_house.hpp"

namespace self_check {

namespace {

// The run always starts from the same draw, so the hiding spot and every other choice are the same
// from run to run and the captures can be compared with the kept references.
constexpr uint64_t CAPTURE_SEED = 20260101;
constexpr glm::vec2 OFF_CANVAS{-100.0f, -100.0f};
// The family the welcome shows: the run's own kitten first, and two more beside it.
constexpr std::string_view FAMILY_FOLDER = "familia";
struct Newcomer {
    const char* name;
    const char* gender;
    const char* coat;
};
constexpr Newcomer FAMILY[] = {{"Nuvi", "boy", "cream"}, {"Mia", "girl", "ginger"}, {"Tom", "boy", "cocoa"}};

}  // namespace

engine::Task capture_v2(ZuliMain& game, std::filesystem::path file, bool* written) {
    engine::Platform& platform = *game.platform();
    co_await platform.next_frame();
    // The desktop's pointer may rest over a button, whose hover and tooltip would then show or not
    // by timing: once this frame's own events are in, it is moved off the canvas.
    platform.push_event(engine::InputEvent::motion(OFF_CANVAS, {0.0f, 0.0f}));
    co_await platform.frame_drawn();
    *written = platform.capture_frame(file);
}

namespace {

// Waits for the frame and saves it as `name`; on a platform that draws nothing it only waits.
engine::Task capture_named(ZuliMain& game, std::filesystem::path folder, std::string name,
                           FailureList* unwritten) {
    if (!game.platform()->draws()) {
        co_await game.platform()->next_frame();
        co_return;
    }
    if (folder.empty()) {  // nowhere to write: missed, never left in the working folder
        co_await game.platform()->next_frame();
        unwritten->add(name);
        co_return;
    }
    bool written = false;
    co_await capture_v2(game, folder / (name + ".png"), &written);
    unwritten->expect(written, name);
}

}  // namespace

engine::Task take_screenshots(ZuliMain& game, Output output) {
    engine::Platform& platform = *game.platform();
    co_await platform.next_frame();  // start-up has finished
    const std::filesystem::path folder = verification_dir(platform, output);
    game.seed_random(CAPTURE_SEED);
    FailureList unwritten;
    const auto capture = [&](const std::string& name) {
        return capture_named(game, folder, name, &unwritten);
    };
    ZuliAnimatedKitten& pet = game.pet();
    const auto pose_in_room = [&](int64_t room) {
        pet.position = ZuliConnectedHouse::room_spawn(room);
        pet.face_camera();
        game.stop_walk();
    };

    FailureList met;
    co_await meet_the_kitten(game, false, &met);
    for (const std::string& label : met.labels()) unwritten.add(label);

    // The whole house, then following Nuvi.
    if (game.mode() != Mode::Home) game.leave_game();
    game.show_entire_house();
    game.settle_camera();
    pet.animate(0.3);
    game.house_->update_treasures(game.state_.discoveries, 1.0);
    game.update_need_bubble(0.0);
    co_await capture("casa_inteira");
    game.focus_on_pet();
    game.settle_camera();
    game.update_need_bubble(0.0);
    co_await capture("nuvi_blender");

    // Each room with Nuvi at its spawn point.
    for (int64_t room = 0; room < 4; ++room) {
        game.change_room(room);
        pose_in_room(room);
        game.settle_camera();
        pet.animate(0.25);
        game.update_need_bubble(0.0);
        co_await capture("v2_comodo_" + std::to_string(room));
    }

    // Four of Nuvi's clips, close up in the living room.
    game.change_room(0);
    pose_in_room(0);
    game.focus_on_pet();
    game.settle_camera();
    for (const std::string pose : {"walk", "sleep", "groom", "stretch"}) {
        pet.moving = pose == "walk";
        pet.mood = mood_named(pose).value_or(Mood::Idle);
        pet.animate(0.6);
        game.update_need_bubble(0.0);
        co_await capture("animacao_" + pose);
    }

    // The album, the wardrobe at level 5, and the crown it puts on.
    pet.moving = false;
    pet.mood = Mood::Idle;
    pet.animate(0.4);
    game.show_album();
    co_await capture("album");
    game.leave_game();
    game.state().xp = 190;
    game.show_wardrobe();
    co_await capture("personalizar");
    game.equip_choice("accessory", 1);
    game.leave_game();
    game.focus_on_pet();
    game.settle_camera();
    pet.mood = Mood::Happy;
    pet.animate(0.18);
    co_await capture("nuvi_coroa");

    // Hide-and-seek with the paw hint showing.
    game.start_game(Mode::Hide);
    game.settle_camera();
    if (auto* round = std::get_if<HideAndSeek>(&game.screen_)) round->search_for(9.0);
    co_await capture("v2_esconde_esconde");

    // The naming card and the welcome of a family of three, on this screen and on a tall one.
    game.leave_game();
    // (Where nothing is drawn nothing is written: no family then.)
    const std::filesystem::path family =
        folder.empty() || !platform.draws() ? std::filesystem::path() : folder / FAMILY_FOLDER;
    if (!family.empty()) {
        // A family of its own, made afresh in the run's folder: never the player's.
        std::error_code ec;
        std::filesystem::remove_all(family, ec);
        std::filesystem::create_directories(family, ec);
        game.family_file_ = family / zuli_setup::SAVE_FILE;
        ZuliKittenShelf shelf(game.family_file_);
        for (const auto& [name, gender, coat] : FAMILY) shelf.add(name, gender, coat);
    }
    const auto pose_naming = [&] {
        game.leave_game();
        game.show_help();
        game.show_parents_corner();
        game.show_naming();
        if (auto* naming = std::get_if<NamingScreen>(&game.screen_)) {
            naming->field()->set_text("Luna");
            naming->choose_gender("girl");
            naming->choose_coat("grey");
        }
    };
    const auto pose_family = [&] {
        game.leave_game();
        game.show_entire_house();
        game.settle_camera();
        game.show_welcome();
    };
    pose_naming();
    co_await capture("nome");
    pose_family();
    co_await capture("familia");
    const glm::ivec2 run_size = platform.drawable_size();
    platform.resize_window(TALL_SCREEN);
    for (int frame = 0; frame < 120 && platform.drawable_size() != TALL_SCREEN; ++frame)
        co_await platform.next_frame();
    if (platform.drawable_size() != TALL_SCREEN) {
        unwritten.add("tela alta");
    } else {
        pose_naming();
        co_await capture("nome_alto");
        pose_family();
        co_await capture("familia_alto");
    }
    // Back to the run's own window for what follows.
    platform.resize_window(run_size);
    for (int frame = 0; frame < 120 && platform.drawable_size() != run_size; ++frame)
        co_await platform.next_frame();

    // In a portrait window: the other two games as they start, a meal, and the grown-ups' corner.
    if (platform.canvas().portrait()) {
        game.leave_game();
        game.show_entire_house();
        game.settle_camera();
        game.start_game(Mode::Bubbles);
        co_await capture("bolhas");
        game.leave_game();
        game.start_game(Mode::Pairs);
        co_await capture("pares");
        game.leave_game();
        pet.position = ZuliConnectedHouse::room_spawn(0);
        pet.face_camera();
        game.stop_walk();
        game.change_room(0);
        game.settle_camera();
        game.care("bowl");
        pet.animate(0.5);
        game.update_need_bubble(0.0);
        co_await capture("cuidado");
        game.leave_game();
        game.show_help();
        game.show_parents_corner();
        co_await capture("adultos");
    }

    if (!platform.draws()) {
        *output.out << CAPTURES_UNDRAWN << std::endl;
        platform.quit(0);
    } else {
        finish(platform, unwritten, CAPTURES_PASS, CAPTURES_FAIL, output);
    }
}

}  // namespace self_check
