// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole game on the headless platform in a scratch folder, the core of the controller's and the
// self-checks' fixtures: the platform is chosen by the fixture, the rest is the same for both.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/app/headless_platform.hpp"
#include "game/controller/zuli_main.hpp"
#include "support/temp_dir.hpp"

struct HeadlessGame {
    TempDir dir;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    ZuliMain game;

    HeadlessGame() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // notes are built and played into nothing
        // The game's own words, whatever the desktop running the tests speaks.
        unsetenv("LANGUAGE");
        unsetenv("LC_MESSAGES");
        setenv("LC_ALL", "pt_BR.UTF-8", 1);
    }

    // The game runs on `headless`, as it would in a window.
    void attach(std::unique_ptr<engine::HeadlessPlatform> headless) {
        platform = std::move(headless);
        platform->set_handler(&game);
    }
    // Starts the game (as the window does before its first frame) with a fixed random seed.
    void start(uint64_t seed = 1) {
        platform->start();
        game.seed_random(seed);
    }
    void frames(int count, double delta = 1.0 / 60.0) { platform->run_frames(count, delta); }
};
