// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The celebration after a won game: which game it was (for "De novo") and the falling confetti.
#include <vector>

#include "game/controller/mode.hpp"

namespace engine {
class ColorRect;
}

// One piece of the confetti.
struct ConfettiPiece {
    engine::ColorRect* node = nullptr;
    double speed = 0.0;  // canvas pixels per second, downwards
    double phase = 0.0;  // offset of its sideways sway
};

struct Celebration {
    Mode game = Mode::Hide;
    std::vector<ConfettiPiece> confetti;
};
