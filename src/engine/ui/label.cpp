// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/label.hpp"

#include <cmath>

#include "engine/ui/draw_context.hpp"
#include "engine/ui/text_wrap.hpp"

namespace engine {

// Draws text from a layout kept between frames. Each draw works out the device pixel size and the
// wrap width, lays the text out again only if one of the inputs has changed, then computes the
// line offsets and the vertical start afresh. Alignment and colour therefore never cost a new
// layout.
Label::Label(std::string text) : text_(std::move(text)) {
    set_pointer_filter(PointerFilter::Ignore);
}

void Label::draw(DrawContext& context, Color modulate) const {
    if (text_.empty()) return;
    int pixels = std::max(1, static_cast<int>(std::lround(font_size_ * context.scale())));
    Rect rect = global_rect();
    // Without wrapping the width is a constant -1, so resizing the box does not discard the
    // layout.
    const float wrap_width = wrap_ ? rect.size.x * context.scale() : -1.0f;
    if (pixels != cached_pixels_ || text_ != cached_text_ || wrap_width != cached_width_ ||
        cached_.atlas_generation != context.fonts.atlas_generation()) {
        cached_ =
            context.fonts.layout(wrap_ ? wrap_text(context.fonts, text_, pixels, wrap_width) : text_, pixels);
        cached_text_ = text_;
        cached_pixels_ = pixels;
        cached_width_ = wrap_width;
    }
    glm::vec2 origin = context.to_device(rect.position);
    float width = rect.size.x * context.scale();
    std::vector<float>& offsets = cached_offsets_;  // reused: drawing a label allocates nothing
    offsets.clear();
    for (float w : cached_.line_widths) {
        // A line of 60 in a box of 100 starts at 20 when centred and at 40 when right-aligned. A
        // line wider than the box gives a negative offset and sticks out.
        float free = width - w;
        offsets.push_back(align_ == TextAlign::Center  ? free * 0.5f
                          : align_ == TextAlign::Right ? free
                                                       : 0.0f);
    }
    if (vertical_center_) {
        float height = cached_.line_height * static_cast<float>(cached_.line_widths.size());
        origin.y += (rect.size.y * context.scale() - height) * 0.5f;
    }
    context.text(cached_, origin, offsets, multiply(color_, modulate));
}

}  // namespace engine
