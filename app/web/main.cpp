// SPDX-License-Identifier: GPL-3.0-or-later
// Casa da Zuli in a browser tab: the page has mounted the stored folder and set the language the
// browser asks for; the game then runs on the page's animation frames.
#include <cstdio>

#include "engine/app/window_settings.hpp"
#include "engine/web/web_platform.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/setup/game_setup.hpp"
#include "game/text/game_language.hpp"

extern "C" {
int zuli_page_storage_refused();
void zuli_page_set_language(const char* tag);
}

namespace {

engine::WebPlatform* platform = nullptr;
ZuliMain* game = nullptr;

// The page says which language it is in, for screen readers and the browser's own offers to translate.
void tell_page_language() {
    const std::filesystem::path folder = platform->data_dir(zuli_setup::DATA_FOLDER);
    const std::filesystem::path settings = folder.empty() ? folder : folder / engine::SETTINGS_FILE_NAME;
    const auto languages = zuli_text::installed_languages(platform->resource_dir());
    std::string tag = zuli_text::language_for(zuli_text::read_choice(settings, languages), languages,
                                              zuli_text::process_environment);
    for (char& c : tag)
        if (c == '_') c = '-';
    zuli_page_set_language(tag.c_str());
}

}  // namespace

int main() {
    // Both live as long as the page: main returns, the browser keeps calling.
    const bool storage = zuli_page_storage_refused() == 0;
    platform = new engine::WebPlatform({}, storage);
    if (!platform->ok()) {
        std::fprintf(stderr, "Casa da Zuli: this browser gives no WebGL 2 context\n");
        return 1;
    }
    game = new ZuliMain();
    platform->set_handler(game);
    platform->run();
    tell_page_language();
    return 0;
}
