// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game on the headless platform for the unattended runs: a scratch resource folder that holds
// the game's assets (so the verification folder is the test's own) and a scratch data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/headless_platform.hpp"
#include "game/controller/self_check.hpp"
#include "support/headless_game.hpp"

// A headless platform whose resource folder is chosen by the test.
class CheckPlatform : public engine::HeadlessPlatform {
  public:
    CheckPlatform(std::vector<std::string> arguments, std::filesystem::path resources,
                  std::filesystem::path data)
        : HeadlessPlatform(std::move(arguments), {1280, 800}, std::move(data)),
          resources_(std::move(resources)) {}
    std::filesystem::path resource_dir() const override { return resources_; }

  private:
    std::filesystem::path resources_;
};

// A platform that says it draws: each capture is handed to `on_capture` (which can look at the game
// as the frame was drawn) instead of being read from a screen, and the names in `unwritable` fail.
class FakeDrawingPlatform : public CheckPlatform {
  public:
    using CheckPlatform::CheckPlatform;
    bool draws() const override { return true; }
    std::function<void(const std::string& name)> on_capture;
    std::set<std::string> unwritable;

  protected:
    bool write_capture(const std::filesystem::path& path) override {
        const std::string name = path.stem().string();
        if (on_capture) on_capture(name);
        return !unwritable.count(name);
    }
};

// What a run prints; it outlives the game, which holds on to it.
struct CheckStreams {
    std::ostringstream out, err;
};

struct CheckFixture : CheckStreams, HeadlessGame {
    std::filesystem::path resources = dir.path / "resources";
    std::filesystem::path data = dir.path / "data";

    // `drawing` makes the platform a FakeDrawingPlatform.
    explicit CheckFixture(std::vector<std::string> arguments = {}, bool drawing = false) {
        std::filesystem::create_directories(resources);
        std::filesystem::create_symlink(std::filesystem::path(ZULI_SOURCE_DIR) / "assets",
                                        resources / "assets");
        if (drawing) {
            attach(std::make_unique<FakeDrawingPlatform>(std::move(arguments), resources, data));
        } else {
            attach(std::make_unique<CheckPlatform>(std::move(arguments), resources, data));
        }
    }

    FakeDrawingPlatform& drawing() { return static_cast<FakeDrawingPlatform&>(*platform); }
    self_check::Output output() { return self_check::Output(out, err); }
    // Where the runs write unless told otherwise: the player's cache (a scratch one here).
    std::filesystem::path verification() const {
        return data / "cache" / "casa-da-zuli" / self_check::FOLDER;
    }
    // The line a run that writes prints before its result.
    std::string where_line() const {
        return std::string(self_check::WHERE_LINE) + verification().string() + "\n";
    }

    // Starts the game as a self-check switch would, without its run: no save, no notes, home play.
    void start_quiet(uint64_t seed = 1) {
        start(seed);
        game.silence();
        game.leave_game();
    }
    // Frames until the run quits, at most `limit`: every run must end by itself.
    void run_to_end(int limit = 60) {
        platform->run_frames(limit);
        ASSERT_TRUE(platform->quitting()) << "the run did not end within " << limit << " frames";
    }
};
