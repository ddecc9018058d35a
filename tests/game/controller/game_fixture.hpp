// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole game on the headless platform: a scratch data folder, the controller started as the
// window would start it, and input that takes the same route as the platform's own events.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/headless_platform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/pet/pet_state.hpp"
#include "game/setup/game_setup.hpp"
#include "support/headless_game.hpp"

struct GameFixture : HeadlessGame {
    explicit GameFixture(std::vector<std::string> arguments = {}, glm::ivec2 drawable = {1280, 800}) {
        attach(std::make_unique<engine::HeadlessPlatform>(std::move(arguments), drawable, dir.path));
    }

    // The save file the game reads and writes.
    std::filesystem::path save_file() const {
        return dir.path / zuli_setup::DATA_FOLDER / zuli_setup::SAVE_FILE;
    }
    // Writes a save file before the game starts.
    void write_save(const std::string& json) const {
        std::filesystem::create_directories(save_file().parent_path());
        write_text(save_file().string(), json);
    }

    // Writes a new game's save, but for the kitten's name and gender, before the game starts.
    void write_kitten(const std::string& name, const std::string& gender) const {
        ZuliPetState record;
        record.pet_name = name;
        record.pet_gender = gender;
        record.save_path = save_file().string();
        std::filesystem::create_directories(save_file().parent_path());
        EXPECT_TRUE(record.save_game());
    }

    // Starts and leaves the welcome card for home play, as "Vamos brincar" does.
    void start_home(uint64_t seed = 1) {
        start(seed);
        game.leave_game();
    }

    // A press and release at one canvas point, a frame between them.
    void tap(glm::vec2 at) {
        platform->push_event(engine::InputEvent::press(at));
        frames(1);
        platform->push_event(engine::InputEvent::release(at));
    }
    static glm::vec2 centre(const engine::Control& control) {
        const engine::Rect rect = control.global_rect();
        return rect.position + rect.size * 0.5f;
    }
    void tap(const engine::Control& control) { tap(centre(control)); }
};

// A screen and the command that opens it from home play, for tables of cases.
struct ScreenOpener {
    Mode mode;
    std::function<void(ZuliMain&)> open;
};

// Runs `check` on a new game in home play for each screen, once its command has opened it.
template <typename Screens>
void for_each_opened(const Screens& screens, const std::function<void(GameFixture&, Mode)>& check) {
    for (const ScreenOpener& screen : screens) {
        SCOPED_TRACE(screen.mode);
        GameFixture f;
        f.start_home();
        screen.open(f.game);
        check(f, screen.mode);
    }
}
