// SPDX-License-Identifier: GPL-3.0-or-later
// The language every screen speaks: the one a grown-up chose in the parents' corner, else the
// desktop's, else the game's own Portuguese.
#include <algorithm>

#include "engine/app/language_settings.hpp"
#include "engine/app/platform.hpp"
#include "engine/app/window_settings.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/setup/game_setup.hpp"
#include "game/text/game_language.hpp"
#include "game/world/connected_house.hpp"

void ZuliMain::speak_chosen_language() {
    // A self-check reads none of the player's files (it has no settings file): the desktop's language.
    const auto languages = zuli_text::installed_languages(platform_->resource_dir());
    language_setting_ = zuli_text::read_choice(settings_file(), languages);
    zuli_text::speak(zuli_text::language_for(language_setting_, languages, zuli_text::process_environment),
                     platform_->resource_dir());
}

void ZuliMain::do_choose_language(const std::string& setting) {
    const auto languages = zuli_text::installed_languages(platform_->resource_dir());
    const std::vector<std::string> offered = zuli_text::language_settings(languages);
    if (std::find(offered.begin(), offered.end(), setting) == offered.end()) return;
    engine::write_language_setting(settings_file(), setting);  // not during a self-check: no file
    language_setting_ = setting;
    // Every text is set when its widget is made: the HUD is made again (released at the end of the
    // frame, so a press on it may have asked for this), then the screen that was open.
    const int64_t titled = titled_room();
    zuli_text::speak(zuli_text::language_for(setting, languages, zuli_text::process_environment),
                     platform_->resource_dir());
    clear_modal();
    remake_hud(titled);
    // Only the screens that hold nothing but their words take a new language; they are made again.
    if (auto* welcome = std::get_if<WelcomeScreen>(&screen_)) in_screen([&] { welcome->open(); });
    if (auto* help = std::get_if<HelpScreen>(&screen_)) in_screen([&] { help->remake(); });
}

int64_t ZuliMain::titled_room() const {
    int64_t titled = -1;  // the room whose title the HUD shows, -1 for the whole house
    for (size_t room = 0; room < ZuliConnectedHouse::ROOM_TITLES.size(); ++room)
        if (hud_.room_title->text() == engine::tr(ZuliConnectedHouse::ROOM_TITLES[room]))
            titled = static_cast<int64_t>(room);
    return titled;
}

void ZuliMain::remake_hud() {
    remake_hud(titled_room());
}

void ZuliMain::remake_hud(int64_t titled) {
    hud_.root->queue_free();
    effects_->queue_free();  // made again with the HUD, above it
    const int64_t level_seen = hud_.level_seen;
    hud_ = Hud{};
    hud_.level_seen = level_seen;
    build_hud();
    if (titled >= 0)
        hud_.room_title->set_text(engine::tr(ZuliConnectedHouse::ROOM_TITLES[static_cast<size_t>(titled)]));
    style_room_buttons(titled);
    // The HUD is made below the screen's overlay and the reminder, as at the start.
    if (modal_) ui_->root().move_child(modal_, ui_->root().child_count());
    if (parents_.break_card) ui_->root().move_child(parents_.break_card, ui_->root().child_count());
    ui_->root().move_child(effects_, ui_->root().child_count());
}
