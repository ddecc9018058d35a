// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grown-ups' choices as the running game holds them, and the gentle play-time reminder: the
// time played since the last reminder and its card while it shows.
#include "game/settings/play_settings.hpp"

namespace engine {
class Control;
class Slider;
}  // namespace engine

struct ParentsCorner {
    zuli_settings::PlaySettings play;
    bool less_motion = false;
    double played = 0.0;                    // seconds of play since the reminder last came
    engine::Control* break_card = nullptr;  // the reminder's card while it shows
};
