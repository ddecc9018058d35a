// SPDX-License-Identifier: GPL-3.0-or-later
// The cache of drawn icons, the same whichever way a platform draws them (icon_cache.cpp with
// librsvg on the desktop, the bundle's pictures in the browser).
#include <glm/common.hpp>

#include "engine/icons/icon_cache.hpp"

namespace engine {

const CanvasImage& IconCache::raster(std::string_view id, glm::ivec2 pixels) {
    pixels = glm::max(pixels, glm::ivec2(1));
    auto key = std::make_tuple(std::string(id), pixels.x, pixels.y);
    auto it = rasters_.find(key);
    if (it != rasters_.end()) {
        it->second.last_frame = frame_;
        return *it->second.image;
    }
    Source& src = source(id);
    ++rasterisations_;
    Raster& stored = rasters_[key];
    stored.image = rasterise(src, pixels);
    stored.last_frame = frame_;
    return *stored.image;
}

void IconCache::end_frame() {
    ++frame_;
    const uint64_t KEEP_FRAMES = 600;
    for (auto it = rasters_.begin(); it != rasters_.end();) {
        if (frame_ - it->second.last_frame > KEEP_FRAMES)
            it = rasters_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
