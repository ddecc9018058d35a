// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Home play: no overlay over the house; its own life is the controller's home play, which lasts the
// whole run under every other screen.
#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

class HomeScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Home;
    static constexpr ScreenTraits TRAITS{.home_play = true,
                                         .world_moves = true,
                                         .photos = true,
                                         .camera_input = true,
                                         .room_views = true,
                                         .starts_games = true,
                                         .calm = true,
                                         .remade_in_language = true};

    using ScreenBase::ScreenBase;
    Request escape() const { return ask::TogglePause{}; }
};
