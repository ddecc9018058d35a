// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little motions of things in the house, as functions of the seconds since they began: zero
// before and after, so whoever shows them only adds them while they last.
#include <glm/vec3.hpp>

class ZuliGestures {
  public:
    ZuliGestures() = delete;

    // The kitten's happy hop at the end of a care action or on a find.
    static constexpr double HOP_SECONDS = 0.25;
    static constexpr float HOP_HEIGHT = 0.3f;
    // Height above the floor.
    static float hop_height(double since);
    // Its body's scale: a little stretch in the air, a squash as it lands; (1, 1, 1) otherwise.
    static glm::vec3 hop_scale(double since);

    // A hiding piece tapped where the kitten is not: a few shrinking turns and rocks either way.
    static constexpr double WIGGLE_SECONDS = 0.25;
    static constexpr float WIGGLE_TURN = 0.12f;  // radians
    static float wiggle_turn(double since);
};
