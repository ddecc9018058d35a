// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle of device pixels, as the window, the renderer and the interface layer tell each other
// where a frame changed.
#include <algorithm>
#include <glm/vec2.hpp>

namespace engine {

// Device pixels, GL's way up (row 0 at the bottom); x1 and y1 are one past the last.
struct ScreenRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * (y1 - y0); }
    bool overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    ScreenRect grown(int px) const { return {x0 - px, y0 - px, x1 + px, y1 + px}; }
    ScreenRect united(const ScreenRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    ScreenRect clipped(glm::ivec2 size) const {
        return {std::clamp(x0, 0, size.x), std::clamp(y0, 0, size.y), std::clamp(x1, 0, size.x),
                std::clamp(y1, 0, size.y)};
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
