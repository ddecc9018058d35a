// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pad as the game reads it, whichever platform reads the pad: its stick, and its presses as keys.
#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/input/input_event.hpp"

namespace engine {

// A pad's button (or a stick pushed to its edge) as the key it stands for, marked as the pad's.
inline InputEvent pad_key(Key key, bool pressed) {
    InputEvent e = InputEvent::key_press(key, pressed);
    e.from_pad = true;
    return e;
}

// The stick with its resting wobble (within `dead_zone` of the middle) cut away, the rest stretched
// back to the whole travel.
inline glm::vec2 without_dead_zone(glm::vec2 stick, float dead_zone) {
    const float length = glm::length(stick);
    if (length <= dead_zone) return glm::vec2(0.0f);
    const float kept = std::min(1.0f, (length - dead_zone) / (1.0f - dead_zone));
    return stick / length * kept;
}

}  // namespace engine
