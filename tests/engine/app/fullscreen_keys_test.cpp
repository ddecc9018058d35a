// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/fullscreen.hpp"

namespace {

// Builds SDL keyboard events by hand and checks how the engine sorts them: keys that belong to the
// window, those among them that switch fullscreen, and events passed on to the game. One test runs
// a table of events through the two predicates, and the other sends whole SDL events through the
// handler with a null window. The events are plain structs, so SDL is not started here.
SDL_KeyboardEvent key(SDL_Keycode sym, Uint16 mod, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_KeyboardEvent k{};
    k.type = type;
    // A type other than SDL_KEYDOWN gives SDL_RELEASED, so the text-input case carries that state
    // too.
    k.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    k.repeat = repeat;
    k.keysym.sym = sym;
    k.keysym.mod = mod;
    return k;
}

TEST(FullscreenKeys, F11AndAltEnterBelongToTheWindowAndToggleOnTheirFirstPress) {
    struct Case {
        const char* what;
        SDL_KeyboardEvent event;
        // Two separate answers: a repeat or a release of F11 gives true, false. It is still kept
        // from the game although it switches nothing.
        bool window_key, toggles;
    };
    const Case cases[] = {
        {"F11", key(SDLK_F11, KMOD_NONE), true, true},
        {"F11 with Num Lock on", key(SDLK_F11, KMOD_NUM), true, true},
        {"Shift+F11", key(SDLK_F11, KMOD_LSHIFT), true, true},
        {"left Alt+Enter", key(SDLK_RETURN, KMOD_LALT), true, true},
        {"right Alt+Enter", key(SDLK_RETURN, KMOD_RALT), true, true},
        {"Alt+keypad Enter", key(SDLK_KP_ENTER, KMOD_LALT), true, true},
        {"F11 held down", key(SDLK_F11, KMOD_NONE, SDL_KEYDOWN, 1), true, false},
        {"Alt+Enter held down", key(SDLK_RETURN, KMOD_LALT, SDL_KEYDOWN, 1), true, false},
        {"F11 let go", key(SDLK_F11, KMOD_NONE, SDL_KEYUP), true, false},
        {"Alt+Enter let go", key(SDLK_RETURN, KMOD_LALT, SDL_KEYUP), true, false},
        {"Enter alone", key(SDLK_RETURN, KMOD_NONE), false, false},
        {"Enter let go", key(SDLK_RETURN, KMOD_NONE, SDL_KEYUP), false, false},
        {"Shift+Enter", key(SDLK_RETURN, KMOD_LSHIFT), false, false},
        {"Ctrl+Alt+Enter", key(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL), false, false},
        {"Super+Alt+Enter", key(SDLK_RETURN, KMOD_LALT | KMOD_LGUI), false, false},
        {"Ctrl+F11", key(SDLK_F11, KMOD_RCTRL), false, false},
        {"Alt+F11", key(SDLK_F11, KMOD_LALT), false, false},
        {"F10", key(SDLK_F10, KMOD_NONE), false, false},
        {"Alt+Space", key(SDLK_SPACE, KMOD_LALT), false, false},
        {"a text event is no key", key(SDLK_F11, KMOD_NONE, SDL_TEXTINPUT), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::is_fullscreen_key(c.event), c.window_key) << c.what;
        EXPECT_EQ(engine::is_fullscreen_toggle(c.event), c.toggles) << c.what;
    }
}

TEST(FullscreenKeys, OtherEventsAreLeftForTheGame) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_FALSE(engine::handle_fullscreen_key(nullptr, event, ""));
    // SDL_Event is a union whose members share the leading type field, so this assignment also
    // replaces SDL_MOUSEBUTTONDOWN with SDL_KEYDOWN.
    event.key = key(SDLK_RETURN, KMOD_NONE);
    EXPECT_FALSE(engine::handle_fullscreen_key(nullptr, event, ""));
    // The release is claimed but toggles nothing, as the table above requires, so the call needs
    // no real window.
    event.key = key(SDLK_RETURN, KMOD_LALT, SDL_KEYUP);
    EXPECT_TRUE(engine::handle_fullscreen_key(nullptr, event, ""));
}

}  // namespace
