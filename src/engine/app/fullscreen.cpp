#include "engine/app/fullscreen.hpp"

#include <SDL.h>

namespace engine {

bool is_fullscreen_toggle(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN || key.repeat) return false;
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

bool toggle_fullscreen(SDL_Window* window) {
    if (!window) return false;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    return SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

}  // namespace engine
