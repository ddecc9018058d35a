// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The celebration after a won game: which game it was (for "De novo") and the falling confetti.
#include <vector>

#include "game/screens/mode.hpp"
#include "game/screens/screen_base.hpp"

namespace engine {
class ColorRect;
}

// One piece of the confetti.
struct ConfettiPiece {
    engine::ColorRect* node = nullptr;
    double speed = 0.0;  // canvas pixels per second, downwards
    double phase = 0.0;  // offset of its sideways sway
};

class Celebration : public ScreenBase {
  public:
    static constexpr Mode MODE = Mode::Celebration;
    static constexpr ScreenTraits TRAITS{.world_moves = true, .starts_games = true, .back_to_room = true};

    using ScreenBase::ScreenBase;
    // The card, its confetti and the won star flying to the counter.
    void open(Mode won);
    void update(double dt);

    Mode game() const { return game_; }
    const std::vector<ConfettiPiece>& confetti() const { return confetti_; }

  private:
    Mode game_ = Mode::Hide;
    std::vector<ConfettiPiece> confetti_;
};
