// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window's (or the canvas's) picture holds now, read back from the GL.
#include <glm/vec2.hpp>

#include "engine/app/picture.hpp"

namespace engine {

// The default framebuffer's back buffer, `size` pixels from its lower-left corner, as a picture with
// rows from the top, opaque (the window shows every pixel opaque).
Picture read_back_buffer(glm::ivec2 size);

}  // namespace engine
