#pragma once
// The one truth of which screen is up: a value of one of the screen classes. Its mode, its traits
// and its answers to the frame are read from that value alone.
#include <type_traits>
#include <variant>

#include "game/screens/album_screen.hpp"
#include "game/screens/bubbles.hpp"
#include "game/screens/celebration.hpp"
#include "game/screens/help_screen.hpp"
#include "game/screens/hide_and_seek.hpp"
#include "game/screens/home_screen.hpp"
#include "game/screens/menu_screen.hpp"
#include "game/screens/pairs.hpp"
#include "game/screens/pause_screen.hpp"
#include "game/screens/wardrobe_screen.hpp"
#include "game/screens/welcome_screen.hpp"

using Screen = std::variant<HomeScreen, WelcomeScreen, MenuScreen, HideAndSeek, Bubbles, Pairs, Celebration,
                            AlbumScreen, WardrobeScreen, HelpScreen, PauseScreen>;

inline Mode mode_of(const Screen& screen) {
    return std::visit([](const auto& s) { return std::decay_t<decltype(s)>::MODE; }, screen);
}

inline ScreenTraits traits_of(const Screen& screen) {
    return std::visit([](const auto& s) { return std::decay_t<decltype(s)>::TRAITS; }, screen);
}
