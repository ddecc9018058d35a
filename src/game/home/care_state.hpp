// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a care action leaves behind: how long the pet goes on with it, the picture the need bubble
// shows for a while, the prop beside the pet, and the kitten's happy hop.
#include <string>

namespace engine {
class Node3D;
}  // namespace engine

struct CareState {
    // The need bubble bobs this many canvas pixels up and down, at this many radians a second.
    static constexpr double BUBBLE_BOB = 3.0, BUBBLE_BOB_PACE = 2.0;
    double action_time = 0.0;  // what is left of the pet's current action
    double effect_time = 0.0;  // while it runs, the need bubble shows `effect_icon`
    std::string effect_icon = "heart";
    engine::Node3D* care_prop = nullptr;  // in world coordinates
    double hop_since = -1.0;              // seconds into the kitten's happy hop; below 0 while it stands
    double snooze_clock = 0.0;            // until the next "z" of the sleeping kitten

    void show_effect(const std::string& icon, double seconds) {
        effect_icon = icon;
        effect_time = seconds;
    }
};
