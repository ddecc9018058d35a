// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/welcome_screen.hpp"

#include "engine/text/translation.hpp"
#include "game/screens/overlay_kit.hpp"
#include "game/screens/screen_services.hpp"
#include "game/text/pet_text.hpp"

using glm::vec2;

void WelcomeScreen::open() {
    engine::Control& layer = services().make_overlay(true);
    const vec2 at = overlay_kit::centred_card(layer, {540, 400}, 200);
    ZuliUI::texture(layer, "cat", at + vec2(205, 28), {130, 130});
    const zuli_text::PetWho who = zuli_text::who_is(services().state());
    overlay_kit::title(layer,
                       zuli_text::tr_pet(who, {engine::tr_context_noop("boy", "Um lar para o {1}"),
                                               engine::tr_context_noop("girl", "Um lar para a {1}")}),
                       at + vec2(0, 168), 540);
    overlay_kit::text(
        layer,
        zuli_text::tr_pet(
            who,
            {engine::tr_context_noop(
                 "boy",
                 "Cuide, explore e brinque pela Casa da Zuli.\nO {1} mostra o que precisa com desenhos."),
             engine::tr_context_noop(
                 "girl",
                 "Cuide, explore e brinque pela Casa da Zuli.\nA {1} mostra o que precisa com desenhos.")}),
        at + vec2(0, 214), {540, 56}, 19);
    services().focus_first(ZuliUI::button(
        layer, "play", engine::tr("Vamos brincar"), at + vec2(180, 288), {180, 96},
        [this] { services().ask(ask::Back{}); }, palette::ROSE));
}
