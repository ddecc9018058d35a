// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game of bubbles: the bubbles floating now and how many have popped.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine

// One floating bubble.
struct BubbleTarget {
    engine::Button* button = nullptr;
    double phase = 0.0;    // spawn index × 1.6
    glm::vec2 base{0.0f};  // top-left corner at spawn: the centre of its sway
    double speed = 1.0;    // sideways sway, radians per second
};

struct Bubbles {
    std::vector<BubbleTarget> bubble_targets;
    int64_t bubble_score = 0;
    engine::Label* game_label = nullptr;  // the banner's text
    engine::Control* layer = nullptr;     // the bubbles' own: the keys go through them before the rest

    bool is_live(const engine::Button* button) const;
    // Takes a live bubble out and counts it; false for one that is not live.
    bool pop(const engine::Button* button);
};
