// SPDX-License-Identifier: GPL-3.0-or-later
// Icons in the browser: each SVG was rasterised when the bundle was made (`<assets>/icons/<id>.png`,
// its longest side ICON_BAKED_PIXELS); here it is scaled to each size asked for, kept in its aspect
// and centred as the SVG's own viewport would place it.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <vector>

#include "engine/icons/icon_cache.hpp"

namespace engine {

struct IconCache::Source {
    std::vector<uint8_t> rgba;  // premultiplied; empty: missing, drawn as a placeholder
    glm::ivec2 size{0};
    glm::vec2 natural{1.0f, 1.0f};
};

namespace {

// A soft pink square: plainly not an icon, so a missing file is noticed.
void draw_placeholder(CanvasImage& image) {
    const glm::ivec2 n = image.size;
    const int inset = std::max(1, std::min(n.x, n.y) / 16);
    for (int y = inset; y < n.y - inset; ++y)
        for (int x = inset; x < n.x - inset; ++x) {
            uint8_t* p = image.pixels.data() +
                         (static_cast<size_t>(y) * static_cast<size_t>(n.x) + static_cast<size_t>(x)) * 4;
            p[0] = 250, p[1] = 219, p[2] = 235, p[3] = 255;
        }
}

}  // namespace

IconCache::IconCache(std::filesystem::path assets_dir) : assets_dir_(std::move(assets_dir)) {}
IconCache::~IconCache() = default;

IconCache::Source& IconCache::source(std::string_view id) {
    auto it = sources_.find(std::string(id));
    if (it != sources_.end()) return *it->second;
    auto src = std::make_unique<Source>();
    ++file_reads_;
    const std::string path = (assets_dir_ / "icons" / (std::string(id) + ".png")).string();
    int w = 0, h = 0, channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4)) {
        src->size = {w, h};
        src->natural = {static_cast<float>(w), static_cast<float>(h)};
        src->rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(data);
        // Scaling mixes neighbours: premultiplied, a transparent pixel's colour adds nothing.
        for (size_t i = 0; i < src->rgba.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                src->rgba[i + c] = static_cast<uint8_t>((src->rgba[i + c] * src->rgba[i + 3] + 127) / 255);
    }
    return *sources_.emplace(std::string(id), std::move(src)).first->second;
}

bool IconCache::available(std::string_view id) {
    return !source(id).rgba.empty();
}

glm::vec2 IconCache::natural_size(std::string_view id) {
    return source(id).natural;
}

std::unique_ptr<CanvasImage> IconCache::rasterise(Source& src, glm::ivec2 pixels) {
    auto image = std::make_unique<CanvasImage>(CanvasImage::Format::Rgba8Premultiplied, pixels);
    std::fill(image->pixels.begin(), image->pixels.end(), 0);
    if (src.rgba.empty()) {
        draw_placeholder(*image);
        return image;
    }
    const float fit =
        std::min(static_cast<float>(pixels.x) / src.natural.x, static_cast<float>(pixels.y) / src.natural.y);
    const glm::ivec2 inner = glm::clamp(glm::ivec2(glm::round(src.natural * fit)), glm::ivec2(1), pixels);
    const glm::ivec2 at = (pixels - inner) / 2;
    uint8_t* out =
        image->pixels.data() +
        (static_cast<size_t>(at.y) * static_cast<size_t>(pixels.x) + static_cast<size_t>(at.x)) * 4;
    stbir_resize_uint8(src.rgba.data(), src.size.x, src.size.y, 0, out, inner.x, inner.y, pixels.x * 4, 4);
    return image;
}

}  // namespace engine
