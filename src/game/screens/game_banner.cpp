// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/game_banner.hpp"

#include "engine/text/translation.hpp"
#include "game/interface/ui.hpp"
#include "game/screens/screen_services.hpp"

using glm::vec2;

namespace {

// Spans x from 309 to 973, about the middle of the 1280 design.
constexpr vec2 BANNER_POS{309, 116};  // just below the HUD's header
constexpr vec2 BANNER_SIZE{664, BANNER_HEIGHT};

}  // namespace

// The returned label lives in the overlay made here, so the caller may change the line during play
// but must not use it once that overlay is replaced.
engine::Label* make_game_banner(ScreenServices& services, const std::string& title, const std::string& icon) {
    engine::Control& layer = services.make_overlay(false);
    ZuliUI::card(layer, BANNER_POS, BANNER_SIZE);
    // 10 + 56 + 10 fills the banner's height of 76.
    ZuliUI::texture(layer, icon, BANNER_POS + vec2(18, 10), {56, 56});
    // Centred between the icon and the close button, whose 52 pixels stand 12 from the right.
    engine::Label* label =
        ZuliUI::label(layer, title, BANNER_POS + vec2(84, 0), {BANNER_SIZE.x - 168, BANNER_SIZE.y}, 26);
    // The label leaves 84 pixels on each side, so its centre is also the banner's.
    label->set_align(engine::TextAlign::Center);
    label->set_vertical_center(true);
    engine::Button* close = ZuliUI::button(layer, "close", "", BANNER_POS + vec2(BANNER_SIZE.x - 64, 12),
                                           {52, 52}, [&services] { services.ask(ask::Back{}); });
    ZuliUI::hint(*close, engine::tr("Fechar"));
    services.set_status("");
    return label;
}
