// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one truth of which screen is up: a value of one of the screen classes. Its mode, its traits
// and its answers to the frame are read from that value alone.
#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

#include "game/screens/album_screen.hpp"
#include "game/screens/bubbles.hpp"
#include "game/screens/celebration.hpp"
#include "game/screens/help_screen.hpp"
#include "game/screens/hide_and_seek.hpp"
#include "game/screens/home_screen.hpp"
#include "game/screens/menu_screen.hpp"
#include "game/screens/naming_screen.hpp"
#include "game/screens/pairs.hpp"
#include "game/screens/pause_screen.hpp"
#include "game/screens/wardrobe_screen.hpp"
#include "game/screens/welcome_screen.hpp"

using Screen = std::variant<HomeScreen, WelcomeScreen, MenuScreen, HideAndSeek, Bubbles, Pairs, Celebration,
                            AlbumScreen, WardrobeScreen, HelpScreen, PauseScreen, NamingScreen>;

inline Mode mode_of(const Screen& screen) {
    return std::visit([](const auto& s) { return std::decay_t<decltype(s)>::MODE; }, screen);
}

// Calls `run` with a null pointer of the screen class of `mode`, if there is one; false when not.
template <typename Run, size_t I = 0>
constexpr bool with_screen_of(Mode mode, Run&& run) {
    if constexpr (I < std::variant_size_v<Screen>) {
        using S = std::variant_alternative_t<I, Screen>;
        if (S::MODE == mode) {
            run(static_cast<S*>(nullptr));
            return true;
        }
        return with_screen_of<Run, I + 1>(mode, std::forward<Run>(run));
    }
    return false;
}

// Whether `mode` is one of the mini-games.
constexpr bool is_game(Mode mode) {
    bool game = false;
    with_screen_of(mode, [&game]<typename S>(S*) { game = S::TRAITS.game; });
    return game;
}

inline ScreenTraits traits_of(const Screen& screen) {
    return std::visit([](const auto& s) { return std::decay_t<decltype(s)>::TRAITS; }, screen);
}
