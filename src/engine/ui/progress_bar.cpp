// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/progress_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw_context.hpp"

namespace engine {

ProgressBar::ProgressBar() {
    background_.fill = Color::hex("eee6ea");
    background_.corner_radius = 6.0f;
    fill_.fill = Color::hex("9fd3bf");
    fill_.corner_radius = 6.0f;
}

void ProgressBar::set_value(double value) {
    value_ = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 100.0);
}

Rect ProgressBar::fill_rect() const {
    Rect r = global_rect();
    r.size.x *= static_cast<float>(value_ / 100.0);
    return r;
}

void ProgressBar::draw(DrawContext& context, Color modulate) const {
    context.style_box(background_, global_rect(), modulate);
    Rect filled = fill_rect();
    if (filled.size.x <= 0.0f) return;
    // Whole device pixels: a need that runs down slowly changes the picture only when the bar
    // loses a pixel, not a sliver of one every frame (which would redraw the bar every frame).
    const float scale = std::max(context.scale(), 1e-3f);
    filled.size.x = std::max(std::round(filled.size.x * scale), 1.0f) / scale;
    context.style_box(fill_, filled, modulate);
}

}  // namespace engine
