// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// F11 and Alt+Enter switch between a window and the full screen, the keys players expect on desktops.
// Full screen here is the desktop's own resolution (no mode change, so switching is instant and
// other windows keep their places).
#include <string_view>

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_Window;

namespace engine {

// A press, repeat or release of F11, or of Enter with Alt, without Ctrl or the system key: the window's
// keys, which the game never sees (a held Alt+Enter must not press the game's buttons).
bool is_fullscreen_key(const SDL_KeyboardEvent& key);
// The first press of one of them (not a key repeat): the moment to switch.
bool is_fullscreen_toggle(const SDL_KeyboardEvent& key);

// Desktop full screen when the window is a window, a window again when it is full screen. False when
// the platform refused, or when nothing on the desktop would make the window full screen
// (window_manager.hpp): the window then stays as it is.
bool toggle_fullscreen(SDL_Window* window);

// Switches on the toggle, first keeping the window's size for the next start in the data folder
// `remember_in` (nothing is kept when it is empty). True
// when the event was one of the window's keys and is used up.
bool handle_fullscreen_key(SDL_Window* window, const SDL_Event& event, std::string_view remember_in);

}  // namespace engine
