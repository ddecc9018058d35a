// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/menu_screen.hpp"

#include "engine/text/translation.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/screens/games.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"
#include "game/text/pet_text.hpp"

using glm::vec2;

// Builds the games card on an overlay and leaves the outcome to requests: a press asks the screen
// services to start that entry's mode or to go back, and this screen keeps nothing itself. The
// captions and the hint are worded for the pet in the current state, so they are made anew at each
// opening.
void MenuScreen::open() {
    engine::Control& layer = services().make_overlay(true);
    const vec2 at{272, 191};  // the game buttons below stand at fixed canvas places
    ZuliUI::card(layer, at, {736, 414});
    overlay_kit::title(layer, engine::tr("Um mundo de brincadeiras"), at + vec2(0, 26), 736);
    overlay_kit::close_button(layer, at, {736, 414}, [this] { services().ask(ask::Back{}); });
    overlay_kit::text(layer, engine::tr("Sem pressa. Cada descoberta vale uma estrelinha."), at + vec2(0, 84),
                      {736, 30}, 18);
    // Canvas places, not offsets from `at`: buttons 208 wide with 21 between them leave 35 at
    // either side of the card (307 - 272 and 1008 - 973). GAMES may hold no more entries than
    // there are places here.
    const float lefts[] = {307, 536, 765};
    const zuli_text::PetWho who = zuli_text::who_is(services().state());
    for (size_t i = 0; i < GAMES.size(); ++i) {
        const GameEntry& entry = GAMES[i];
        engine::Button* button = ZuliUI::button(
            layer, entry.icon, zuli_text::tr_pet(who, entry.caption), {lefts[i], 339}, {208, 183},
            [this, game = entry.mode] { services().ask(ask::StartGame{game}); }, palette::ROSE);
        if (i == 0) services().focus_first(button);
    }
    const HandWords choose{engine::tr_noop("Toque nos desenhos para escolher."),
                           engine::tr_noop("Escolha com as setas e aperte Enter."),
                           engine::tr_noop("Escolha com o direcional e aperte A.")};
    overlay_kit::text(layer, choose.say(services().ui().hand(), who), at + vec2(0, 350), {736, 28}, 16,
                      overlay_kit::MUTED);
}
