// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A round of hide-and-seek: the spot Nuvi peeks out from, the finds so far, the short pause after a
// find and the paw hint that shows after a while.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

struct FurnitureEntry;

namespace engine {
class ImageBox;
class Node3D;
class Label;
class OrthographicCamera;
}  // namespace engine

struct HideAndSeek {
    int64_t hide_room = 0;
    int64_t hide_index = 0;
    int64_t hide_score = 0;
    double hide_wait = 0.0;       // after a find, until the next spot or the win
    double hide_hint_time = 0.0;  // searching so far
    bool hide_found = false;
    engine::Label* game_label = nullptr;    // the banner's text
    engine::ImageBox* hint_icon = nullptr;  // the paw, once shown
    // The piece wrongly tapped, shaking "not here" for a moment, and its turn at rest.
    engine::Node3D* wiggling = nullptr;
    float wiggle_rest = 0.0f;
    double wiggle_since = 0.0;

    // Nuvi hides behind spot `index` of room `room`, to be searched for from the start.
    void hide_at(int64_t index, int64_t room);
    // Found: one more point and a pause; false when it was found already.
    bool find(double pause);
    // Shakes `piece` (none under less motion), putting back any piece still shaking; `update_wiggle`
    // moves it on and `settle_wiggle` puts it back at rest at once.
    void wiggle(engine::Node3D* piece);
    void update_wiggle(double dt);
    void settle_wiggle();
};

// What a tap at canvas point `pos` lands on, seen through `camera`: the nearest piece whose reach
// (which grows as the view comes closer) covers it, the earlier one on a tie; else the kitten, when
// it shows and the tap is within its own reach.
struct HideTap {
    int64_t piece = -1;  // -1: none
    bool kitten = false;
};
HideTap resolve_hide_tap(const std::vector<FurnitureEntry>& furniture,
                         const engine::OrthographicCamera& camera, glm::vec3 kitten_position,
                         bool kitten_visible, glm::vec2 pos);
