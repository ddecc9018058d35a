#pragma once
// The size a window opens at: never larger than the part of the display it may use.
#include <glm/vec2.hpp>

namespace engine {

// `desired` when it fits in `usable` (the display without its panels and docks); otherwise the largest
// size of the same shape that does. An unknown usable area (zero or less) leaves `desired` as it is.
glm::ivec2 initial_window_size(glm::ivec2 desired, glm::ivec2 usable);

}  // namespace engine
