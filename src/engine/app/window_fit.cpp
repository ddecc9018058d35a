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

WindowPlace fit_with_frame(WindowPlace place, FrameExtents frame, glm::ivec2 usable_origin, glm::ivec2 usable) {
    if (usable.x <= 0 || usable.y <= 0) return place;
    const glm::ivec2 before{frame.left, frame.top};
    const glm::ivec2 framing{frame.left + frame.right, frame.top + frame.bottom};
    const glm::ivec2 outer_lo = place.position - before;
    const glm::ivec2 outer_hi = outer_lo + place.size + framing;
    const glm::ivec2 usable_hi = usable_origin + usable;
    const bool inside = outer_lo.x >= usable_origin.x && outer_lo.y >= usable_origin.y &&
                        outer_hi.x <= usable_hi.x && outer_hi.y <= usable_hi.y;
    if (inside) return place;
    WindowPlace fitted;
    fitted.size = initial_window_size(place.size, glm::max(usable - framing, glm::ivec2(1)));
    // Centred in the usable area, frame and all.
    const glm::ivec2 outer = fitted.size + framing;
    fitted.position = usable_origin + before + glm::max((usable - outer) / 2, glm::ivec2(0));
    return fitted;
}

}  // namespace engine
