// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/pause_screen.hpp"

#include "engine/text/translation.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"

using glm::vec2;

// Lays out the pause card and gives the focus to its one button, which only asks for a Resume. The
// insets centre each piece on the 400 wide card: (400 - 110) / 2 = 145 and (400 - 180) / 2 = 110.
void PauseScreen::open() {
    engine::Control& layer = services().make_overlay(true);
    const vec2 size{400, 330};
    const vec2 at = overlay_kit::centred_card(layer, size, 230);
    ZuliUI::texture(layer, "moon", at + vec2(145, 26), {110, 110});
    overlay_kit::title(layer, engine::tr("Uma pequena pausa"), at + vec2(0, 146), size.x);
    services().focus_first(ZuliUI::button(
        layer, "play", engine::tr("Continuar"), at + vec2(110, 206), {180, 96},
        [this] { services().ask(ask::Resume{}); }, palette::ROSE));
}
