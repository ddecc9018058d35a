// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pad's stick as the game reads it, whichever platform reads the pad.
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

// The stick with its resting wobble (within `dead_zone` of the middle) cut away, the rest stretched
// back to the whole travel.
inline glm::vec2 without_dead_zone(glm::vec2 stick, float dead_zone) {
    const float length = glm::length(stick);
    if (length <= dead_zone) return glm::vec2(0.0f);
    const float kept = std::min(1.0f, (length - dead_zone) / (1.0f - dead_zone));
    return stick / length * kept;
}

}  // namespace engine
