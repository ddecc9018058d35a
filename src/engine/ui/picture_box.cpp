// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/picture_box.hpp"

#include <glm/common.hpp>

#include "engine/ui/draw_context.hpp"
#include "engine/ui/image_box.hpp"

namespace engine {

// Keeps its own premultiplied copy of a picture and draws it fitted to the box. The copy stays at
// the picture's size, and the scaling is left to the draw list.
PictureBox::PictureBox() {
    set_pointer_filter(PointerFilter::Ignore);
}

void PictureBox::set_picture(int width, int height, const std::vector<unsigned char>& rgba) {
    // A refused picture also removes the one shown before. The cast makes the whole product
    // size_t, so large sides do not overflow int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        image_.reset();
        return;
    }
    image_ =
        std::make_unique<CanvasImage>(CanvasImage::Format::Rgba8Premultiplied, glm::ivec2(width, height));
    for (size_t i = 0; i < image_->pixels.size(); i += 4) {
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and at alpha 255
        // a colour is unchanged.
        const unsigned a = rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            image_->pixels[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
        image_->pixels[i + 3] = static_cast<uint8_t>(a);
    }
}

void PictureBox::draw(DrawContext& context, Color modulate) const {
    if (!image_ || modulate.a <= 0.0f) return;
    const Rect placed = ImageBox::fit(global_rect(), glm::vec2(image_->size));
    const glm::vec2 position = glm::round(context.to_device(placed.position));
    const glm::vec2 size = glm::round(placed.size * context.scale());
    context.list.image(position, size, *image_, {0.0f, 0.0f, 1.0f, 1.0f}, to_vec4(modulate));
}

}  // namespace engine
