// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw_context.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

namespace {

// The knob's size, and the track's thickness, as parts of the slider's height.
constexpr float KNOB = 0.62f;
constexpr float TRACK = 0.2f;

}  // namespace

Slider::Slider() {
    track_.fill = Color::hex("e6dce6");
    track_.corner_radius = 100.0f;
    fill_.fill = Color::hex("b9a2c6");
    fill_.corner_radius = 100.0f;
    knob_.fill = Color::hex("ffffff");
    knob_.corner_radius = 100.0f;
    knob_.border_width = 1.0f;
    knob_.border_color = Color::hex("b9a2c6");
}

// Lowering the count can pull the value down without running the change actions: 8 of 10 steps
// becomes 5 after set_steps(5), and no listener hears of it.
void Slider::set_steps(int steps) {
    // At least one step, since knob_centre() divides by this.
    steps_ = std::max(1, steps);
    value_ = std::clamp(value_, 0, steps_);
}

void Slider::set_value(int value) {
    value = std::clamp(value, 0, steps_);
    if (value == value_) return;
    value_ = value;
    // The loop runs over a copy, so an action may call on_change() without invalidating the
    // iteration. Each call reads value_ afresh: if an action sets another value, the actions after
    // it get the newer one.
    std::vector<std::function<void(int)>> actions = change_actions_;
    for (auto& action : actions) action(value_);
}

void Slider::on_change(std::function<void(int)> action) {
    // An empty std::function would throw when called, so it never enters the list.
    if (action) change_actions_.push_back(std::move(action));
}

Rect Slider::track_rect() const {
    const Rect box = global_rect();
    // Half the knob plus a margin, so the knob stays inside the box at both ends. A box 200 by 40
    // gives an inset of 18.4, a track 163.2 wide and 8 thick.
    const float inset = box.size.y * KNOB * 0.5f + 6.0f;
    const float thickness = box.size.y * TRACK;
    return {{box.position.x + inset, box.position.y + (box.size.y - thickness) * 0.5f},
            {std::max(1.0f, box.size.x - 2.0f * inset), thickness}};
}

glm::vec2 Slider::knob_centre() const {
    const Rect track = track_rect();
    const float t = static_cast<float>(value_) / static_cast<float>(steps_);
    return {track.position.x + track.size.x * t, track.position.y + track.size.y * 0.5f};
}

int Slider::value_at(glm::vec2 point) const {
    const Rect track = track_rect();
    // track_rect() keeps the width at 1 or more, so the division holds even in a very narrow box.
    // Points beyond either end give 0 or steps_; 0.37 of the way along 10 steps rounds to 4.
    const float t = std::clamp((point.x - track.position.x) / track.size.x, 0.0f, 1.0f);
    return static_cast<int>(std::lround(t * static_cast<float>(steps_)));
}

bool Slider::step(int direction) {
    if (disabled()) return false;
    // At either end the value stays but the step still counts as taken; on false, UiRoot::key()
    // would move the focus away instead.
    set_value(value_ + (direction < 0 ? -1 : 1));
    return true;
}

void Slider::draw(DrawContext& context, Color modulate) const {
    Button::draw(context, modulate);
    const Rect track = track_rect();
    context.style_box(track_, track, modulate);
    const glm::vec2 knob = knob_centre();
    // The fill ends at the knob's centre, and the knob, drawn last, covers that end.
    context.style_box(fill_, {track.position, {knob.x - track.position.x, track.size.y}}, modulate);
    const float size = global_rect().size.y * KNOB;
    context.style_box(knob_, {knob - glm::vec2(size * 0.5f), glm::vec2(size)}, modulate);
}

}  // namespace engine
