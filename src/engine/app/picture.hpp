// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture in memory: 8-bit RGBA, rows from the top, straight alpha.
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    bool empty() const {
        return width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4;
    }
};

// The picture made smaller to fit within `largest`, keeping its shape, each pixel the average of
// the ones it covers; a picture that already fits comes back as it is.
Picture shrunk(const Picture& picture, glm::ivec2 largest);

}  // namespace engine
