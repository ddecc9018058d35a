// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A slider: a value from 0 to a number of whole steps, set by pressing or dragging along its track,
// or one step at a time by Left and Right while it has the focus. It is a button, so the focus, the
// ring and the pointing hand come with it; its press actions run when a press on it ends.
#include <functional>

#include "engine/ui/button.hpp"

namespace engine {

class Slider : public Button {
  public:
    Slider();

    void set_steps(int steps);
    int steps() const { return steps_; }
    // Clamped to 0..steps; the change actions run only when the value changes.
    void set_value(int value);
    int value() const { return value_; }
    void on_change(std::function<void(int)> action);

    void set_track(const StyleBox& style) { track_ = style; }
    void set_fill(const StyleBox& style) { fill_ = style; }
    void set_knob(const StyleBox& style) { knob_ = style; }
    // The track's rectangle (canvas pixels), inside the slider's box; the knob's centre at `value`.
    Rect track_rect() const;
    glm::vec2 knob_centre() const;
    // The value a press at canvas point `point` gives.
    int value_at(glm::vec2 point) const;

    bool step(int direction) override;
    void held_at(glm::vec2 point) override { set_value(value_at(point)); }
    void draw(DrawContext& context, Color modulate) const override;

  private:
    int steps_ = 10;
    int value_ = 0;
    std::vector<std::function<void(int)>> change_actions_;
    StyleBox track_, fill_, knob_;
};

}  // namespace engine
