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

}  // namespace engine
