// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_fit.hpp"

#include <cstdint>
#include <glm/common.hpp>

namespace engine {

glm::ivec2 initial_window_size(glm::ivec2 desired, glm::ivec2 usable) {
    desired = glm::max(desired, glm::ivec2(1));
    if (usable.x <= 0 || usable.y <= 0) return desired;
    if (desired.x <= usable.x && desired.y <= usable.y) return desired;
    // In whole numbers, so the side that decides is exactly the usable one and the other rounds down.
    const std::int64_t dx = desired.x, dy = desired.y, ux = usable.x, uy = usable.y;
    glm::ivec2 fitted;
    if (ux * dy <= uy * dx) {
        fitted = {usable.x, static_cast<int>(dy * ux / dx)};
    } else {
        fitted = {static_cast<int>(dx * uy / dy), usable.y};
    }
    return glm::max(fitted, glm::ivec2(1));
}

glm::ivec2 first_window_size(glm::ivec2 design, glm::ivec2 usable) {
    design = glm::max(design, glm::ivec2(1));
    if (usable.x <= 0 || usable.y <= 0) return design;
    const std::int64_t dx = design.x, dy = design.y;
    const bool narrower = std::int64_t{usable.x} * dy < std::int64_t{usable.y} * dx;
    if (narrower) return usable;
    const glm::ivec2 four_fifths{static_cast<int>(std::int64_t{usable.x} * 4 / 5),
                                 static_cast<int>(std::int64_t{usable.y} * 4 / 5)};
    // The largest of the design's shape in four fifths: the design scaled up until a side touches.
    const glm::ivec2 large = initial_window_size(design * 64, four_fifths);
    if (large.x > design.x && large.y > design.y) return large;
    return initial_window_size(design, usable);
}

}  // namespace engine
