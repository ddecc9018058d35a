// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the whole game with random but valid input on the headless platform: presses, releases and
// motion (often aimed at a button on screen), wheel notches, magnify gestures, touches with several
// fingers, keys, focus and pause notifications and back requests, with frames of random length
// between them. After every frame the game must still make sense; at the end its save must load.
//
//   zuli-soak --seed S --events N --data DIR [--window]
//   (--window: through the real window and its frames, under a display such as Xvfb)
//   zuli-soak ... --kill-after K   SIGKILLs itself once K events are in, playing on meanwhile
//   zuli-soak --verify DIR      after a kill: the save in DIR must load as it stands
//
// It prints its seed first, so a failure replays. Status 0 when every check held.
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/headless_platform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/setup/game_setup.hpp"

namespace {

using engine::InputEvent;

struct Options {
    uint64_t seed = 1;
    long events = 100000;
    std::filesystem::path data;
    std::filesystem::path verify;
    bool window = false;
    long kill_after = -1;  // events before the process kills itself, playing on meanwhile
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--window") options.window = true;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--window") {
            --i;
            continue;
        }
        if (key == "--seed") options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        if (key == "--events") options.events = std::strtol(argv[i + 1], nullptr, 10);
        if (key == "--data") options.data = argv[i + 1];
        if (key == "--verify") options.verify = argv[i + 1];
        if (key == "--kill-after") options.kill_after = std::strtol(argv[i + 1], nullptr, 10);
    }
    return options;
}

void visible_buttons(const engine::Control& control, std::vector<const engine::Button*>& out) {
    if (!control.visible()) return;
    if (auto* button = dynamic_cast<const engine::Button*>(&control)) out.push_back(button);
    for (const auto& child : control.children()) visible_buttons(*child, out);
}

// The random player. The platform (headless or a window) runs the game; lifecycle notifications go
// to the game as the platform would hand them over.
class Soak {
  public:
    Soak(uint64_t seed, engine::Platform& platform, ZuliMain& game)
        : random_(seed), platform_(platform), game_(game) {}

    // Headless: the soak steps the frames itself, of random lengths.
    bool run_headless(engine::HeadlessPlatform& platform, long events, long kill_after) {
        platform.start();
        if (!game_.started()) return fail("the game did not start");
        game_.seed_random(random_());
        for (long i = 0; i < events; ++i) {
            // SIGKILL from another thread lands wherever the play is then, a save half written
            // among the moments.
            if (i == kill_after) std::thread([] { ::kill(::getpid(), SIGKILL); }).detach();
            send_one();
            if (platform.quitting()) return fail("the game quit by itself");
            if (pick(0, 3) == 0) {
                platform.step(real(0.0, 0.2));
                ++frames_in_[std::string(mode_text(game_.mode()))];
                if (!check()) return false;
            }
        }
        return finish();
    }

    // In a window: a routine sends the events between the window's own frames, then quits.
    engine::Task run_in_window(long events, bool& ok) {
        co_await platform_.next_frame();
        ok = game_.started();
        if (ok) game_.seed_random(random_());
        for (long i = 0; ok && i < events; ++i) {
            send_one();
            if (pick(0, 3) == 0) {
                co_await platform_.next_frame();
                ++frames_in_[std::string(mode_text(game_.mode()))];
                ok = check();
            }
        }
        ok = ok && finish();
        platform_.quit(ok ? 0 : 1);
    }

    bool finish() {
        std::printf("soak: frames by mode:");
        for (const auto& [mode, frames] : frames_in_) std::printf(" %s %ld", mode.c_str(), frames);
        std::printf("\n");
        return check() && save_loads();
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    glm::vec2 anywhere() { return {real(-100, 1380), real(-50, 850)}; }

    // Half the presses go to a button on screen, so play moves through every screen.
    glm::vec2 target() {
        if (pick(0, 1) == 0) return anywhere();
        std::vector<const engine::Button*> buttons;
        visible_buttons(game_.interface()->root(), buttons);
        if (buttons.empty()) return anywhere();
        const engine::Rect rect =
            buttons[static_cast<size_t>(pick(0, static_cast<int>(buttons.size()) - 1))]->global_rect();
        return rect.position + rect.size * glm::vec2(real(0.1, 0.9), real(0.1, 0.9));
    }

    void send_one() {
        const int kind = pick(0, 99);
        if (kind < 30) {
            const glm::vec2 at = target();
            platform_.push_event(InputEvent::press(at));
            if (pick(0, 2) > 0)
                platform_.push_event(InputEvent::release(at + glm::vec2(real(-4, 4), real(-4, 4))));
        } else if (kind < 40) {
            platform_.push_event(InputEvent::release(target()));
        } else if (kind < 55) {
            const glm::vec2 rel{real(-60, 60), real(-60, 60)};
            platform_.push_event(InputEvent::motion(anywhere(), rel, pick(0, 1) ? engine::MASK_LEFT : 0u));
        } else if (kind < 60) {
            platform_.push_event(InputEvent::wheel(anywhere(), pick(0, 1) == 0));
        } else if (kind < 64) {
            platform_.push_event(InputEvent::magnify(anywhere(), static_cast<float>(real(0.5, 2.0))));
        } else if (kind < 80) {
            touch();
        } else if (kind < 90) {
            const engine::Key keys[] = {engine::Key::Escape, engine::Key::Tab, engine::Key::Enter,
                                        engine::Key::Space};
            platform_.push_event(InputEvent::key_press(keys[pick(0, 3)], pick(0, 3) > 0, pick(0, 1) == 1));
        } else {
            const engine::AppEvent events[] = {engine::AppEvent::FocusOut, engine::AppEvent::FocusIn,
                                               engine::AppEvent::Paused,   engine::AppEvent::Resumed,
                                               engine::AppEvent::GoBack,   engine::AppEvent::FocusIn};
            game_.handle_app_event(events[pick(0, 5)]);
        }
    }

    // Up to three fingers, each pressed, dragged and lifted in a sensible order; the first finger
    // also arrives as the pointer, as the window delivers it.
    void touch() {
        const int finger = pick(0, 2);
        const glm::vec2 at = anywhere();
        if (!down_.count(finger)) {
            down_.insert(finger);
            platform_.push_event(InputEvent::touch(finger, at, true));
            if (finger == 0) platform_.push_event(InputEvent::press(at));
        } else if (pick(0, 2) > 0) {
            platform_.push_event(InputEvent::drag(finger, at, {real(-30, 30), real(-30, 30)}));
            if (finger == 0) platform_.push_event(InputEvent::motion(at, {1, 1}, engine::MASK_LEFT));
        } else {
            down_.erase(finger);
            platform_.push_event(InputEvent::touch(finger, at, false));
            if (finger == 0) platform_.push_event(InputEvent::release(at));
        }
    }

    bool check() {
        static const std::set<std::string> modes{"home",     "welcome", "menu",        "hide",
                                                 "bubbles",  "memory",  "celebration", "album",
                                                 "wardrobe", "help",    "pause",       "naming"};
        const ZuliPetState& s = game_.state();
        for (double need : {s.food, s.energy, s.joy, s.cleanliness}) {
            if (!(need >= 0.0 && need <= 100.0)) return fail("a need left 0..100");
        }
        const std::string mode(mode_text(game_.mode()));
        if (!modes.count(mode)) return fail("an unknown mode: " + mode);
        if ((game_.mode() == Mode::Home) != (game_.modal() == nullptr))
            return fail("an overlay out of step with the mode");
        if (game_.paused() != (game_.mode() == Mode::Pause))
            return fail("the pause flag out of step with the mode");
        const glm::vec3 p = game_.pet().position;
        if (!std::isfinite(p.x) || !std::isfinite(p.z) || std::abs(p.x) > 11 || std::abs(p.z) > 8) {
            return fail("the kitten left the house");
        }
        if (!(game_.view().zoom_target >= 10.0 && game_.view().zoom_target <= 29.0))
            return fail("the zoom left its range");
        return true;
    }

    bool save_loads() {
        game_.save();
        ZuliPetState loaded;
        loaded.save_path = game_.state().save_path;
        loaded.load_game();
        // The record as it would read itself back, next to what the file gave.
        ZuliPetState played;
        played.apply_data(game_.state().to_data());
        if (loaded.to_data() != played.to_data()) {
            return fail("the save does not load back the same:\n  played " + played.to_data().dump() +
                        "\n  loaded " + loaded.to_data().dump());
        }
        return true;
    }

    bool fail(const std::string& why) {
        std::fprintf(stderr, "soak: %s (mode %s)\n", why.c_str(),
                     std::string(mode_text(game_.mode())).c_str());
        return false;
    }

    std::mt19937_64 random_;
    engine::Platform& platform_;
    ZuliMain& game_;
    std::set<int> down_;
    std::map<std::string, long> frames_in_;
};

// Whatever moment the game was killed at, the main file (when there is one) is a whole save that
// loads by itself, without falling back to the backup; so is the backup.
int verify(const std::filesystem::path& dir) {
    const std::filesystem::path main_file = dir / zuli_setup::DATA_FOLDER / zuli_setup::SAVE_FILE;
    for (const std::filesystem::path& file :
         {main_file, std::filesystem::path(main_file.string() + ".bak")}) {
        if (!std::filesystem::exists(file)) continue;
        const auto data = ZuliPetState::read_json(file.string());
        if (!data || !data->is_object() || data->value("version", 0) != 2) {
            std::fprintf(stderr, "verify: %s does not load\n", file.string().c_str());
            return 1;
        }
    }
    if (std::filesystem::exists(main_file)) {
        ZuliPetState loaded;
        loaded.save_path = main_file.string();
        loaded.load_game();
        ZuliPetState expected;
        expected.apply_data(*ZuliPetState::read_json(main_file.string()));
        if (loaded.to_data() != expected.to_data()) {
            std::fprintf(stderr, "verify: the game would not start from the last save\n");
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (!options.verify.empty()) return verify(options.verify);
    if (options.data.empty()) {
        std::fprintf(stderr, "usage: zuli-soak --seed S --events N --data DIR\n");
        return 2;
    }
    std::printf("soak: seed %llu, %ld events\n", static_cast<unsigned long long>(options.seed),
                options.events);
    std::fflush(stdout);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ZuliMain game;
    bool ok = false;
    if (options.window) {
        // The game's data folder is the one given, as for the headless run.
        setenv("XDG_DATA_HOME", options.data.c_str(), 1);
        engine::Application window(1, argv, engine::AppSettings{"Casa da Zuli", {1280, 800}, "", "", zuli_setup::UNATTENDED_STEP});
        if (!window.ok()) {
            std::fprintf(stderr, "soak: %s\n", window.error().c_str());
            return 1;
        }
        window.set_handler(&game);
        Soak soak(options.seed, window, game);
        soak.run_in_window(options.events, ok);
        ok = window.run() == 0 && ok;
    } else {
        engine::HeadlessPlatform platform({}, {1280, 800}, options.data);
        platform.set_handler(&game);
        Soak soak(options.seed, platform, game);
        ok = soak.run_headless(platform, options.events, options.kill_after);
    }
    std::printf("soak: %s\n", ok ? "every check held" : "FAILED");
    return ok ? 0 : 1;
}
