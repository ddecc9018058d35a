// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/overlay_kit.hpp"

#include "engine/text/translation.hpp"

namespace overlay_kit {

// Builds the pieces overlays share on the layer it is given, through ZuliUI, and hands back what a
// caller goes on with. The card comes first, since its returned corner is what callers add their
// offsets to: a card 600 wide starts at x = 640 - 300 = 340.
glm::vec2 centred_card(engine::Control& layer, glm::vec2 size, float top, std::string_view color) {
    const glm::vec2 at{640.0f - size.x * 0.5f, top};
    ZuliUI::card(layer, at, size, color);
    return at;
}

engine::Label* title(engine::Control& layer, std::string_view words, glm::vec2 pos, float width,
                     int font_size) {
    auto* label = ZuliUI::label(layer, words, pos, {width, static_cast<float>(font_size) + 14.0f}, font_size);
    label->set_align(engine::TextAlign::Center);
    return label;
}

engine::Label* text(engine::Control& layer, std::string_view words, glm::vec2 pos, glm::vec2 size,
                    int font_size, engine::Color color) {
    auto* label = ZuliUI::label(layer, words, pos, size, font_size, color);
    label->set_align(engine::TextAlign::Center);
    return label;
}

engine::Button* close_button(engine::Control& layer, glm::vec2 card_pos, glm::vec2 card_size,
                             std::function<void()> action) {
    // The 68 is the button's 52 and a 16 margin, the same as at the top.
    engine::Button* close = ZuliUI::button(
        layer, "close", "", card_pos + glm::vec2(card_size.x - 68.0f, 16.0f), {52, 52}, std::move(action));
    ZuliUI::hint(*close, engine::tr("Fechar"));
    return close;
}

}  // namespace overlay_kit
