// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces every overlay screen is made of, so the screens share one look: a card centred on the
// design canvas, a centred title and text, and a round close button in the card's top-right corner.
#include <functional>
#include <glm/vec2.hpp>
#include <string_view>

#include "game/interface/ui.hpp"

namespace overlay_kit {

inline const engine::Color MUTED = engine::Color::hex(palette::MUTED);

// A card of `size` centred across the canvas with its top at `top`; returns its top-left corner.
glm::vec2 centred_card(engine::Control& layer, glm::vec2 size, float top,
                       std::string_view color = palette::CARD);
// A line of title text centred across `width` from `pos`.
engine::Label* title(engine::Control& layer, std::string_view text, glm::vec2 pos, float width,
                     int font_size = 28);
// Text centred across its box (lines break at newlines).
engine::Label* text(engine::Control& layer, std::string_view text, glm::vec2 pos, glm::vec2 size,
                    int font_size = 19, engine::Color color = ZuliUI::INK);
// The left edge of three columns of `size`, `step` apart, centred on the canvas.
inline float grid_left(glm::vec2 size, glm::vec2 step) {
    return 640.0f - (step.x * 2 + size.x) / 2;
}
// A 52 × 52 close button inside the top-right corner of the card at `card_pos` of `card_size`.
engine::Button* close_button(engine::Control& layer, glm::vec2 card_pos, glm::vec2 card_size,
                             std::function<void()> action);

}  // namespace overlay_kit
