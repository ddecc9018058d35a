// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The welcome card a player sees first; "Vamos brincar" goes home.
#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

class WelcomeScreen : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Welcome;
    static constexpr ScreenTraits TRAITS{
        .room_views = true, .calm = true, .remade_in_language = true, .back_to_room = true};

    using ScreenBase::ScreenBase;
    void open();
};
