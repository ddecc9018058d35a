// SPDX-License-Identifier: GPL-3.0-or-later
// Casa da Zuli: the program. It answers the command line, opens the window and hands it the game.
#define SDL_MAIN_HANDLED
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/text/locale_language.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/setup/game_setup.hpp"
#include "game/text/game_language.hpp"

int main(int argc, char** argv) {
    // Before anything reads the locale: a value that is not UTF-8 would abort the icons' library.
    engine::unset_unsound_locale_variables();
    // The switches' help speaks the desktop's language (the game then speaks the one chosen for it).
    const std::filesystem::path resources = engine::resource_dir(zuli_setup::INSTALLED_FOLDER);
    zuli_text::speak(zuli_text::language_for("auto", zuli_text::installed_languages(resources),
                                             zuli_text::process_environment),
                     resources);
    // --help, --version and mistyped switches answer before any window opens.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (auto status = handle_command_line(args, std::cout, std::cerr)) return *status;
    engine::AppSettings settings;
    settings.title = std::string(zuli_setup::WINDOW_TITLE);
    // Reopen as the player left it; an unattended run opens as asked and leaves the player's settings alone.
    if (std::none_of(args.begin(), args.end(), zuli_setup::is_check_switch)) {
        settings.remember_in = std::string(zuli_setup::DATA_FOLDER);
    } else {
        settings.fixed_step = zuli_setup::UNATTENDED_STEP;
        // The captures of other shapes of window (tools/capture_shapes.sh): ZULI_WINDOW_SIZE=390x844.
        int width = 0, height = 0;
        if (const char* size = std::getenv("ZULI_WINDOW_SIZE");
            size && std::sscanf(size, "%dx%d", &width, &height) == 2 && width >= 200 && height >= 200 &&
            width <= 4096 && height <= 4096)
            settings.window_size = {width, height};
    }
    settings.installed_folder = std::string(zuli_setup::INSTALLED_FOLDER);
    engine::Application app(argc, argv, settings);
    ZuliMain game;
    app.set_handler(&game);
    return app.run();
}
