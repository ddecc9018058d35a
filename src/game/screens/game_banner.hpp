// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The banner of a game that leaves the house and the HUD usable (hide-and-seek, bubbles): the game's
// icon, its line and a close button, just below the HUD's header.
#include <string>

namespace engine {
class Label;
}
class ScreenServices;

inline constexpr float BANNER_HEIGHT = 76.0f;

// The banner as the screen's overlay; returns its line.
engine::Label* make_game_banner(ScreenServices& services, const std::string& title, const std::string& icon);
