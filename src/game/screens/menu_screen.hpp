// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The games menu: one button per mini-game.
#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

class MenuScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Menu;
    static constexpr ScreenTraits TRAITS{.starts_games = true, .calm = true};

    using ScreenBase::ScreenBase;
    void open();
};
