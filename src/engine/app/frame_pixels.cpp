// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/frame_pixels.hpp"

#include <vector>

#include "engine/render/gl_api.hpp"

namespace engine {

// Copies the window's back buffer into a picture, turning the rows over on the way. The GL context
// must be current, and the call belongs before the buffers are swapped, since a swap leaves the
// back buffer's contents undefined.
Picture read_back_buffer(glm::ivec2 size) {
    Picture picture;
    picture.width = size.x;
    picture.height = size.y;
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are stored without padding, to match the `row` stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // GL rows run bottom-up.
    picture.rgba.resize(pixels.size());
    for (int y = 0; y < size.y; ++y) {
        // With a height of 3, picture row 0 takes GL row 2 and row 2 takes GL row 0.
        const unsigned char* src = pixels.data() + row * static_cast<size_t>(size.y - 1 - y);
        unsigned char* dst = picture.rgba.data() + row * static_cast<size_t>(y);
        for (size_t x = 0; x < row; x += 4) {
            dst[x] = src[x];
            dst[x + 1] = src[x + 1];
            dst[x + 2] = src[x + 2];
            dst[x + 3] = 255;
        }
    }
    return picture;
}

}  // namespace engine
