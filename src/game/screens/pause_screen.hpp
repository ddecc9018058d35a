// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pause: everything stands still under it until "Continuar" or Escape.
#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

class PauseScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Pause;
    // A game may start from it, and then runs unpaused.
    static constexpr ScreenTraits TRAITS{.starts_games = true};

    using ScreenBase::ScreenBase;
    void open();
    Request escape() const { return ask::Resume{}; }
};
