// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures that tune how the game plays, in one place: times in seconds, speeds in house units
// per second, reaches in house units or canvas pixels, zooms as the camera's size (smaller is
// closer). Layout and colours are not here: they are the screens' and the HUD's own.
#include <cstdint>

namespace tuning {

// Home play.
inline constexpr double AUTOSAVE_SECONDS = 20.0;
inline constexpr double WALK_SPEED = 1.75;
inline constexpr double TURN_RATE = 9.0;  // of the way to the heading, per second
inline constexpr double SLEEP_ENERGY_PER_SECOND = 2.2;
inline constexpr double FLOWER_REACH = 1.8;  // how near a flower Nuvi finds it
inline constexpr double MARKER_SECONDS = 1.1;
inline constexpr double SNOOZE_SECONDS = 1.8;  // between the "z" of a sleeping kitten

// The camera and the pointer.
inline constexpr double ZOOM_MIN = 10.0;
inline constexpr double ZOOM_MAX = 29.0;
inline constexpr double WHOLE_HOUSE_ZOOM = 26.0;
inline constexpr double ROOM_ZOOM = 13.5;
inline constexpr double FOLLOW_ZOOM = 12.0;
inline constexpr double BUTTON_ZOOM = 2.5;     // a zoom button's step, and + and −
inline constexpr float DRAG_THRESHOLD = 8.0f;  // canvas pixels before a press is a drag
inline constexpr double PINCH_COOLDOWN = 0.25;
inline constexpr float FLOWER_TAP_RADIUS = 28.0f;  // canvas pixels

// Hide-and-seek.
inline constexpr double HINT_AFTER = 8.0;  // of searching before the paw helps
inline constexpr double FOUND_PAUSE = 1.6;
inline constexpr int64_t FINDS_TO_WIN = 3;
inline constexpr double FOUND_ZOOM = ROOM_ZOOM;

// Bubbles.
inline constexpr int64_t BUBBLES_TO_WIN = 12;
inline constexpr int64_t FIRST_BUBBLES = 5;

// Pairs.
inline constexpr double LOOK_TIME = 0.85;  // at two cards turned up
inline constexpr int64_t PAIRS_TO_WIN = 3;

// The celebration.
inline constexpr int CONFETTI_COUNT = 34;

}  // namespace tuning
