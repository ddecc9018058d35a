// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interface's one look, named: every colour of a panel, a button, a bar or a text (sRGB hex,
// eight digits where it is translucent), and the measures their panels share (corner radii, the
// height of a soft shadow, borders). The HUD's and the screens' places are their own layouts.
#include <array>
#include <string_view>

namespace palette {

// Surfaces.
inline constexpr std::string_view CARD = "fffcf4";         // cards, panels and buttons at rest
inline constexpr std::string_view BAND = "fffaf2";         // the HUD's header band and care tray
inline constexpr std::string_view STATUS_PILL = "fffaf2e8";  // behind the status line
inline constexpr std::string_view WHITE = "ffffff";
inline constexpr std::string_view CLEAR = "ffffff00";
inline constexpr std::string_view ROSE = "f7eef2";       // a screen's main button, the room chip
inline constexpr std::string_view MINT = "e4f0e5";       // what is chosen, and "De novo"
inline constexpr std::string_view MINT_EDGE = "97bfab";  // the edge of what is chosen or matched
inline constexpr std::string_view MATCHED = "dcefe2";    // a pair made
inline constexpr std::string_view LILAC = "eee5f2";      // a card face down, the slider's track
inline constexpr std::string_view LOCKED = "eee9e8";     // a wardrobe choice not yet unlocked
inline constexpr std::string_view LOCKED_EDGE = "e0d8d7";
inline constexpr std::string_view QUEST_DONE = "e7f2e7";
inline constexpr std::string_view QUEST_OPEN = "f7f0e9";
inline constexpr std::string_view ROOM_CHOSEN = "eee4f0";
inline constexpr std::string_view ROOM_CHOSEN_EDGE = "c6adcc";

// Edges and states of a button.
inline constexpr std::string_view PANEL_EDGE = "eadfdb";
inline constexpr std::string_view CARD_EDGE = "e7dbd5";
inline constexpr std::string_view BUTTON_EDGE = "e7dad5";
inline constexpr std::string_view HOVER_EDGE = "cfb6d8";
inline constexpr std::string_view PRESSED = "f2e7ed";
inline constexpr std::string_view PRESSED_EDGE = "bd9fc9";
// The keyboard focus ring: a deep violet that stands out on every card and tint.
inline constexpr std::string_view FOCUS_RING = "6a4c93";

// The slider.
inline constexpr std::string_view SLIDER_TRACK_EDGE = "e1d3e6";
inline constexpr std::string_view SLIDER_FILL = "c7b3d6";
inline constexpr std::string_view SLIDER_FILL_EDGE = "b9a2c6";
inline constexpr std::string_view SLIDER_KNOB_EDGE = "a493ba";

// Bars: the track, the friendship level, and each need's usual fill (food, energy, joy, cleanliness).
inline constexpr std::string_view BAR_TRACK = "f1e8e4";
inline constexpr std::string_view BAR_EDGE = "e4d6d2";
inline constexpr std::string_view FRIENDSHIP = "e9b7cf";
inline constexpr std::array<std::string_view, 4> NEEDS{"f2c59b", "b9b4e3", "efadc0", "9fd6d8"};

// Text.
inline constexpr std::string_view INK = "625667";
inline constexpr std::string_view MUTED = "8a7d8e";
inline constexpr std::string_view DONE = "5f9a7c";  // a quest's tick

// A need running low; the sleeping kitten's "z"; the crumbs of a meal.
inline constexpr std::string_view WARM = "f0875a";
inline constexpr std::string_view SNOOZE = "8a7fc6";
inline constexpr std::string_view CRUMBS = "cea372";

// Bubbles and confetti.
inline constexpr std::string_view BUBBLE = "e4f6f5";
inline constexpr std::string_view BUBBLE_FACE = "dff5f2dc";
inline constexpr std::string_view BUBBLE_HOVER = "f8e8f4ed";
inline constexpr std::array<std::string_view, 4> CONFETTI{"dfb2ce", "a4d3c0", "f4d58e", "b6bcdd"};

}  // namespace palette

// The measures panels share, in canvas pixels.
struct ZuliMetrics {
    static constexpr double PANEL_RADIUS = 22;   // buttons and most panels
    static constexpr double CARD_RADIUS = 24;
    static constexpr double ROUND = 1000;        // a radius beyond half the side: a circle, or a pill
    static constexpr double BAR_RADIUS = 9;
    static constexpr double CARD_SHADOW = 6;
    static constexpr double BUTTON_SHADOW = 5;   // at rest
    static constexpr double HOVER_SHADOW = 7;
    static constexpr double PRESSED_SHADOW = 1;
    static constexpr float FOCUS_RING_WIDTH = 3.0f;
    static constexpr float WORLD_RING_WIDTH = 4.0f;  // round a thing of the world
};
