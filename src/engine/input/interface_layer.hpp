// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 2D interface drawn over the 3D view. The application only knows this face of it, so the
// window and frame loop do not depend on the widget toolkit.
#include <vector>

#include "engine/input/canvas_mapping.hpp"
#include "engine/input/cursor_shape.hpp"
#include "engine/input/frame_need.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/screen_rect.hpp"

namespace engine {

class InterfaceLayer {
  public:
    virtual ~InterfaceLayer() = default;
    // Offers an input event to the interface; true when a control took it.
    virtual bool route_input(const InputEvent& event) = 0;
    // The window's shape as the canvas maps onto it; set every frame before the update.
    virtual void set_canvas(const CanvasMapping& canvas) = 0;
    // Per-frame housekeeping (tooltips' timers), with real seconds since the last frame.
    virtual void update(double delta) = 0;
    // After the update: whether the interface changes by itself (every frame drawn, unless told less).
    virtual FrameNeed frame_need() const { return {}; }
    // Draws the whole interface over what is in the framebuffer (GL context current).
    virtual void draw(const CanvasMapping& canvas) = 0;

    // For a window that keeps its pixels from frame to frame. Before anything is drawn: builds
    // this frame's interface and adds to `changed` every rectangle (device pixels, GL's way up:
    // x0, y0 the lower left corner, x1, y1 one past) where it will paint differently from the
    // frame drawn last. True when that cannot be told, and the window must be painted whole.
    // (A layer that cannot draw clipped keeps this default: every frame is painted whole.)
    virtual bool prepare(const CanvasMapping& canvas, std::vector<ScreenRect>& changed) {
        (void)canvas;
        (void)changed;
        return true;
    }
    // Then draws what `prepare` built, only inside `clip` (the same kind of rectangles), over
    // the picture freshly painted there.
    virtual void draw_clipped(const CanvasMapping& canvas, const std::vector<ScreenRect>& clip) {
        (void)clip;
        draw(canvas);
    }
    // Releases the controls queued for release during the frame.
    virtual void release_queued() = 0;
    virtual CursorShape cursor() const = 0;
    // Whether something on it moves by itself now (an animation), so the next frame will differ
    // even with no input; false once everything has settled.
    virtual bool moving() const { return false; }
    // Whether the control with the focus takes typed text (a text field): the platform then turns
    // its text input on (and an on-screen keyboard or input method where there is one), and off again
    // once it does not.
    virtual bool wants_text() const { return false; }
    // Where that control stands, in the drawable's pixels for `canvas` (empty when none takes text):
    // an input method opens its window of candidates beside it rather than over it.
    virtual ScreenRect text_area(const CanvasMapping& canvas) const {
        (void)canvas;
        return {};
    }
};

}  // namespace engine
