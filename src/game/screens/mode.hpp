// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen the game shows. Home play is the one screen without an overlay; every other mode has
// one. A mode's text is what the save file, the self-checks and the soak's report call it; the three
// games' texts are also their ids in the pet's record ("hide", "bubbles", "memory").
#include <iosfwd>
#include <string_view>

enum class Mode {
    Home,
    Welcome,
    Menu,
    Hide,
    Bubbles,
    Pairs,
    Celebration,
    Album,
    Wardrobe,
    Help,
    Pause,
    Naming
};

std::string_view mode_text(Mode mode);

std::ostream& operator<<(std::ostream& out, Mode mode);
