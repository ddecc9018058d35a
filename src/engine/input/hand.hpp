// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hand a player plays with: what the last event came from, so the game's words can speak of the
// gesture that hand makes ("touch it", "press Enter", "press A").
#include "engine/input/input_event.hpp"

namespace engine {

enum class Hand { Pointer, Touch, Keys, Pad };

// The hand `event` shows in use; `was` when the event says nothing of one (a key let go, a mouse that
// did not move, a pad's stick let go back to the middle). `pointer_at` is where the pointer last was.
inline Hand hand_of(const InputEvent& event, Hand was, glm::vec2 pointer_at) {
    switch (event.type) {
        case InputType::Key:
            if (!event.pressed) return was;
            return event.from_pad ? Hand::Pad : Hand::Keys;
        case InputType::Text:
            return Hand::Keys;
        case InputType::PanStick:
            return event.relative == glm::vec2(0.0f) ? was : Hand::Pad;
        case InputType::TouchPress:
        case InputType::TouchDrag:
            return Hand::Touch;
        case InputType::MouseMotion:
            if (event.position == pointer_at) return was;
            return event.from_touch ? Hand::Touch : Hand::Pointer;
        case InputType::MouseButton:
        case InputType::Magnify:
            return event.from_touch ? Hand::Touch : Hand::Pointer;
    }
    return was;
}

}  // namespace engine
