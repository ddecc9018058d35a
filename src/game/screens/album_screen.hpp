// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The album of the six quests, with the last photos taken below them.
#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

class AlbumScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Album;
    static constexpr ScreenTraits TRAITS{.calm = true};

    using ScreenBase::ScreenBase;
    void open();
};
