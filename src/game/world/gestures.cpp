// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/gestures.hpp"

#include <cmath>
#include <numbers>

namespace {

// 0..1 through a motion of `seconds`; nothing outside it.
bool within(double since, double seconds, double& t) {
    if (!(since > 0.0) || since >= seconds) return false;
    t = since / seconds;
    return true;
}

}  // namespace

float ZuliGestures::hop_height(double since) {
    double t = 0.0;
    if (!within(since, HOP_SECONDS, t)) return 0.0f;
    return HOP_HEIGHT * static_cast<float>(std::sin(std::numbers::pi * t));
}

glm::vec3 ZuliGestures::hop_scale(double since) {
    double t = 0.0;
    if (!within(since, HOP_SECONDS, t)) return glm::vec3(1.0f);
    // Taller in the air, then squashed over the last fifth as it lands, back to 1 at the end.
    const float stretch = t < 0.8 ? 0.06f * static_cast<float>(std::sin(std::numbers::pi * t / 0.8))
                                  : -0.08f * static_cast<float>(std::sin(std::numbers::pi * (t - 0.8) / 0.2));
    return {1.0f - stretch * 0.5f, 1.0f + stretch, 1.0f - stretch * 0.5f};
}

float ZuliGestures::wiggle_turn(double since) {
    double t = 0.0;
    if (!within(since, WIGGLE_SECONDS, t)) return 0.0f;
    return WIGGLE_TURN * static_cast<float>(std::sin(3.0 * 2.0 * std::numbers::pi * t) * (1.0 - t));
}
