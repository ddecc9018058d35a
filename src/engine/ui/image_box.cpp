// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/image_box.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/icons/icon_cache.hpp"
#include "engine/ui/draw_context.hpp"

namespace engine {

// Draws an icon by asking the cache for its natural size, fitting that into the box in canvas
// pixels, and requesting a raster of exactly the rounded device size.
ImageBox::ImageBox(std::string icon) : icon_(std::move(icon)) {}

// The smaller ratio wins: a 20 by 20 image in a 100 by 50 box scales by 2.5 to 50 by 50 and starts
// 25 from the left. An image without a natural size counts as square.
Rect ImageBox::fit(const Rect& box, glm::vec2 natural) {
    if (natural.x <= 0.0f || natural.y <= 0.0f) natural = {1.0f, 1.0f};
    float k = std::min(box.size.x / natural.x, box.size.y / natural.y);
    glm::vec2 size = natural * k;
    return {box.position + (box.size - size) * 0.5f, size};
}

void ImageBox::draw(DrawContext& context, Color modulate) const {
    if (icon_.empty() || modulate.a <= 0.0f) return;
    Rect placed = fit(global_rect(), context.icons.natural_size(icon_));
    // Whole device pixels, so one texel lands on one pixel and the icon stays sharp.
    glm::vec2 position = glm::round(context.to_device(placed.position));
    glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(placed.size * context.scale())), glm::ivec2(0));
    // An icon that rounds to nothing never reaches the cache.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const CanvasImage& image = context.icons.raster(icon_, pixels);
    context.list.image(position, glm::vec2(pixels), image, {0.0f, 0.0f, 1.0f, 1.0f}, to_vec4(modulate));
}

}  // namespace engine
