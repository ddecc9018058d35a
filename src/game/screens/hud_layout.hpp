// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the HUD's pieces stand on the 1280 × 800 design canvas. The room buttons' places are fixed
// (the hide-and-seek hint points at them); the rest is laid out for a calm screen with large targets.
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/text/translation.hpp"
#include "game/text/hand_words.hpp"

namespace hud_layout {

using glm::vec2;

// Shown translated, in the words of the hand in use.
inline constexpr HandWords HOME_STATUS{
    engine::tr_noop("Arraste para olhar • use + e − para aproximar • toque no chão para passear"),
    engine::tr_noop("Setas escolhem • Enter toca • + e − aproximam • Page Up e Page Down trocam o cômodo"),
    engine::tr_noop("O direcional escolhe • A toca • gatilhos aproximam • o analógico direito olha")};

// Top band.
inline constexpr vec2 HEADER_POS{17, 12};
inline constexpr vec2 HEADER_SIZE{1220, 92};
inline constexpr vec2 ROOM_CHIP_POS{452, 29};
inline constexpr vec2 ROOM_CHIP_SIZE{376, 58};
inline constexpr vec2 STARS_POS{846, 29};
inline constexpr vec2 STARS_SIZE{120, 58};
inline constexpr vec2 TOP_BUTTON_SIZE{62, 62};
inline constexpr vec2 SOUND_POS{1090, 27};
inline constexpr vec2 PAUSE_POS{1162, 27};
inline constexpr vec2 PHOTO_POS{1018, 27};

// Left column.
inline constexpr vec2 NEEDS_POS{17, 122};
inline constexpr vec2 NEEDS_SIZE{236, 234};
inline constexpr float NEED_ROW = 44;
inline constexpr vec2 FRIEND_POS{17, 370};
inline constexpr vec2 FRIEND_SIZE{236, 80};
inline constexpr vec2 SIDE_BUTTON_SIZE{114, 100};
inline constexpr vec2 ALBUM_POS{17, 466};
inline constexpr vec2 WARDROBE_POS{139, 466};

// Right column.
inline constexpr float ROOM_BUTTON_X = 1140;
inline constexpr vec2 ROOM_BUTTON_SIZE{88, 89};
inline constexpr vec2 room_button_pos(int i) {
    return {ROOM_BUTTON_X, 163.0f + 99.0f * static_cast<float>(i)};
}
inline constexpr vec2 VIEW_BUTTON_SIZE{52, 52};
inline constexpr vec2 view_button_pos(int i) {
    return {1002.0f + 58.0f * static_cast<float>(i), 562};
}
inline constexpr vec2 HELP_POS{1140, 626};
inline constexpr vec2 HELP_SIZE{88, 89};

// Bottom.
inline constexpr vec2 STATUS_POS{240, 650};
inline constexpr vec2 STATUS_SIZE{800, 26};
inline constexpr vec2 TRAY_POS{280, 684};
inline constexpr vec2 TRAY_SIZE{720, 110};
inline constexpr vec2 CARE_BUTTON_SIZE{107, 97};
inline constexpr vec2 care_button_pos(int i) {
    return {294.0f + 117.0f * static_cast<float>(i), 691};
}

}  // namespace hud_layout
