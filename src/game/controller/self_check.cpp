// SPDX-License-Identifier: GPL-3.0-or-later
// What the three unattended runs share: the dispatch from the switch, the failure list and the
// result line, the verification folder.
#include "game/controller/self_check.hpp"

#include <algorithm>
#include <iostream>
#include <system_error>

#include "engine/app/platform.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/letter_board.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/setup/game_setup.hpp"

namespace fs = std::filesystem;

void ZuliMain::start_self_check(const std::string& which) {
    // Each run waits for the first frame before it acts, so start-up finishes first; the Task
    // frees itself when the run ends.
    if (which == "--smoke-test") {
        self_check::run_smoke_tests(*this);
    } else if (which == "--ui-test") {
        self_check::run_ui_tests(*this);
    } else if (which == "--screenshots") {
        self_check::take_screenshots(*this);
    }
}

namespace self_check {

Output::Output() : out(&std::cout), err(&std::cerr) {}

void FailureList::expect(bool holds, std::string label) {
    if (!holds) labels_.push_back(std::move(label));
}

std::string FailureList::joined() const {
    std::string text;
    for (const std::string& label : labels_) {
        if (!text.empty()) text += ", ";
        text += label;
    }
    return text;
}

void finish(engine::Platform& platform, const FailureList& failures, std::string_view pass_line,
            std::string_view fail_prefix, const Output& output) {
    if (failures.empty()) {
        *output.out << pass_line << std::endl;
        platform.quit(0);
    } else {
        *output.err << fail_prefix << failures.joined() << std::endl;
        platform.quit(1);
    }
}

fs::path verification_dir(engine::Platform& platform, const Output& output) {
    // A folder given on the command line, else the player's cache: never the game's own folder,
    // which an installed copy shares with everyone and the package manager owns.
    const std::vector<std::string>& args = platform.arguments();
    const auto given = std::find(args.begin(), args.end(), zuli_setup::OUTPUT_DIR_SWITCH);
    std::error_code ec;
    fs::path dir;
    if (given != args.end() && given + 1 != args.end()) {
        dir = fs::absolute(*(given + 1), ec);
    } else if (const fs::path cache = platform.cache_dir(zuli_setup::DATA_FOLDER); !cache.empty()) {
        dir = cache / FOLDER;
    }
    if (dir.empty() || ec) return {};
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return {};  // the checks that write say so with their own labels
    *output.out << WHERE_LINE << dir.string() << std::endl;
    return dir;
}

engine::Task meet_the_kitten(ZuliMain& game, bool by_taps, FailureList* failures) {
    engine::Platform& platform = *game.platform();
    if (game.mode() == Mode::Home) game.show_welcome();
    const WelcomeScreen* welcome = game.welcome();
    if (by_taps && welcome && welcome->play_button()) {
        co_await test_tap(game, centre_of(*welcome->play_button()));
    } else {
        game.begin_play();
    }
    const bool named = game.mode() == Mode::Naming;
    const NamingScreen* naming = game.naming();
    if (by_taps && naming && naming->board()) {
        co_await test_tap(game, centre_of(*naming->board()->done_key()));
    } else {
        platform.push_event(engine::InputEvent::key_press(engine::Key::Enter));
        platform.push_event(engine::InputEvent::key_press(engine::Key::Enter, false));
        co_await platform.next_frame();
    }
    failures->expect(named && game.mode() == Mode::Home && game.state().pet_name == "Nuvi", "cartão do nome");
}

glm::vec2 centre_of(const engine::Control& control) {
    const engine::Rect rect = control.global_rect();
    return rect.position + rect.size * 0.5f;
}

}  // namespace self_check
