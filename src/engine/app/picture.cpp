// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/picture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Shrinks with one factor for both sides, then averages a block of source pixels, channel by
// channel, into each output pixel; an empty picture or a limit of zero or less gives an empty one.
Picture shrunk(const Picture& picture, glm::ivec2 largest) {
    if (picture.empty() || largest.x <= 0 || largest.y <= 0) return {};
    if (picture.width <= largest.x && picture.height <= largest.y) return picture;
    // The tighter side decides: 400x300 into 100x100 gives min(0.25, 0.33), so 100x75.
    const double k = std::min(static_cast<double>(largest.x) / picture.width,
                              static_cast<double>(largest.y) / picture.height);
    Picture out;
    // A very thin picture could round to 0; at least one pixel stays.
    out.width = std::max(1, static_cast<int>(std::lround(picture.width * k)));
    out.height = std::max(1, static_cast<int>(std::lround(picture.height * k)));
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // Blocks meet without gap or overlap: 5 rows into 2 are read as 0-1 and 2-4.
        const int y0 = y * picture.height / out.height;
        const int y1 = std::max(y0 + 1, (y + 1) * picture.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * picture.width / out.width;
            const int x1 = std::max(x0 + 1, (x + 1) * picture.width / out.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += picture.rgba[(static_cast<size_t>(sy) * picture.width + sx) * 4 + c];
            // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<unsigned char>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace engine
