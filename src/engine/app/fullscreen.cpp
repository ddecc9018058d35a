// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/fullscreen.hpp"

#include <SDL.h>

#include "engine/app/window_manager.hpp"
#include "engine/app/window_memory.hpp"

namespace engine {

bool is_fullscreen_key(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN && key.type != SDL_KEYUP) return false;
    const Uint16 mod = key.keysym.mod;
    if (mod & (KMOD_CTRL | KMOD_GUI)) return false;
    switch (key.keysym.sym) {
        case SDLK_F11:
            return (mod & KMOD_ALT) == 0;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return (mod & KMOD_ALT) != 0;
        default:
            return false;
    }
}

bool is_fullscreen_toggle(const SDL_KeyboardEvent& key) {
    return key.type == SDL_KEYDOWN && !key.repeat && is_fullscreen_key(key);
}

bool toggle_fullscreen(SDL_Window* window) {
    if (!window) return false;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // Asked where nobody carries it out, SDL would take the window for the screen's size all the same.
    if (!full && !fullscreen_honoured(window)) return false;
    return SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

bool handle_fullscreen_key(SDL_Window* window, const SDL_Event& event, std::string_view remember_in) {
    if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || !is_fullscreen_key(event.key)) return false;
    if (is_fullscreen_toggle(event.key)) {
        // The windowed size is kept before it is left, so leaving full screen later returns to it.
        if (!remember_in.empty()) remember_window(window, remember_in);
        toggle_fullscreen(window);
    }
    return true;
}

}  // namespace engine
