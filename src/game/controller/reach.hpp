// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the keys and a pad reach beyond the interface's own focus: the world's things as focus
// targets, the room the Page keys went to last, and the right stick held as a pan.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

#include "game/interface/focus_targets.hpp"

struct KeyReach {
    std::unique_ptr<ZuliFocusTargets> targets;  // the kitten and flowers, or the hiding places
    int64_t room = -1;                          // the room last chosen, −1 for the whole house
    glm::vec2 pan{0.0f};                        // the right stick, each axis −1 to 1
};
