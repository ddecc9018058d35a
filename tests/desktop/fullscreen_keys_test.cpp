/*
 * Checks which SDL key events count as the request to switch full screen. Each table row pairs an
 * event built by a small helper with the expected answer, and the predicate is asked about it
 * directly, so no window or event queue is needed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/fullscreen.hpp"

namespace {

// Starts from a zeroed event, so fields not set here have known values, and derives `state` from
// `type` so that the two agree. The defaults describe a first press; the rows for a held or
// released key override them.
SDL_KeyboardEvent key(SDL_Keycode sym, Uint16 mod, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_KeyboardEvent k{};
    k.type = type;
    k.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    k.repeat = repeat;
    k.keysym.sym = sym;
    k.keysym.mod = mod;
    return k;
}

TEST(FullscreenKeys, F11AndAltEnterToggleAndNothingElse) {
    struct Case {
        const char* what;
        SDL_KeyboardEvent event;
        bool toggles;
    };
    const Case cases[] = {
        {"F11", key(SDLK_F11, KMOD_NONE), true},
        {"F11 with Num Lock on", key(SDLK_F11, KMOD_NUM), true},
        {"Shift+F11", key(SDLK_F11, KMOD_LSHIFT), true},
        {"left Alt+Enter", key(SDLK_RETURN, KMOD_LALT), true},
        {"right Alt+Enter", key(SDLK_RETURN, KMOD_RALT), true},
        {"Alt+keypad Enter", key(SDLK_KP_ENTER, KMOD_LALT), true},
        {"Enter alone", key(SDLK_RETURN, KMOD_NONE), false},
        {"Shift+Enter", key(SDLK_RETURN, KMOD_LSHIFT), false},
        {"Ctrl+Alt+Enter", key(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL), false},
        {"Super+Alt+Enter", key(SDLK_RETURN, KMOD_LALT | KMOD_LGUI), false},
        {"Ctrl+F11", key(SDLK_F11, KMOD_RCTRL), false},
        {"Alt+F11", key(SDLK_F11, KMOD_LALT), false},
        {"F11 held down", key(SDLK_F11, KMOD_NONE, SDL_KEYDOWN, 1), false},
        {"F11 let go", key(SDLK_F11, KMOD_NONE, SDL_KEYUP), false},
        {"Alt+Enter let go", key(SDLK_RETURN, KMOD_LALT, SDL_KEYUP), false},
        {"F10", key(SDLK_F10, KMOD_NONE), false},
        {"Alt+Space", key(SDLK_SPACE, KMOD_LALT), false},
    };
    for (const Case& c : cases) {
        // The row's name is added to the message because a failed bool comparison would not tell
        // which key combination was wrong.
        EXPECT_EQ(engine::is_fullscreen_toggle(c.event), c.toggles) << c.what;
    }
}

}  // namespace
