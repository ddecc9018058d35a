#pragma once
// F11 and Alt+Enter switch between a window and the full screen, the keys players expect on desktops.
// Full screen here is the desktop's own resolution (no mode change, so switching is instant and
// other windows keep their places).
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_Window;

namespace engine {

// A first press (not a key repeat) of F11, or of Enter with Alt, without Ctrl or the system key.
bool is_fullscreen_toggle(const SDL_KeyboardEvent& key);

// Desktop full screen when the window is a window, a window again when it is full screen. False when
// the platform refused.
bool toggle_fullscreen(SDL_Window* window);

}  // namespace engine
