// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flat look of a panel or a button state: a rounded box with a border and a soft shadow.
// Lengths are canvas pixels.
#include <glm/vec2.hpp>

#include "engine/scene/color.hpp"

namespace engine {

struct StyleBox {
    Color fill{1.0f, 1.0f, 1.0f, 1.0f};
    float corner_radius = 0.0f;  // one radius for all four corners; clamped to half the shorter side
    float border_width = 0.0f;   // drawn inside the box, on all four sides
    Color border_color{0.0f, 0.0f, 0.0f, 0.0f};
    Color shadow_color{0.0f, 0.0f, 0.0f, 0.0f};
    float shadow_size = 0.0f;  // how far the shadow spreads and fades out beyond the box
    glm::vec2 shadow_offset{0.0f};

    bool operator==(const StyleBox&) const = default;
};

}  // namespace engine
