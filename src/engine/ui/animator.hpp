// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interface's little motions: a control's scale, opacity or offset eased from one value to
// another over a short time, started by one call and ending by itself. Only the controls it moves
// look different from frame to frame, so a screen where nothing is animated stays still, and an
// animation that ended leaves nothing running. Under "less motion" every animation ends the
// moment it starts, at its end value.
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {

enum class Easing {
    EaseOut,  // fast, then settling gently on the end value
    EaseIn,   // slow, then faster to the end: a fade that holds before it goes
    Spring,   // past the end value and back, like a spring let go
    Wiggle,   // a few shrinking swings towards the end value and back: ends where it began
};

// How far along an eased motion is at `t` (0 at the start, 1 at the end, clamped): 0 at 0, and at
// 1 exactly where that kind of motion ends (1, or 0 for a wiggle).
float eased(Easing easing, double t);

enum class MotionPart { Scale, Opacity, Offset };

class Animator {
  public:
    // Moves `part` of the control's motion from `from` to `to` over `seconds`, replacing whatever
    // animation that part of that control had (which then does not run its `done`). `done` runs
    // once when it ends; it may start animations or release controls. Scale and opacity use `.x`.
    void start(Control& control, MotionPart part, glm::vec2 from, glm::vec2 to, double seconds, Easing easing,
               std::function<void()> done = {});
    void start(Control& control, MotionPart part, float from, float to, double seconds, Easing easing,
               std::function<void()> done = {}) {
        start(control, part, glm::vec2(from), glm::vec2(to), seconds, easing, std::move(done));
    }

    // Advances every animation by `delta` seconds; those that reach their end time take their end
    // value exactly and are gone.
    void update(double delta);
    // Something is moving: the next frame will look different.
    bool running() const { return !animations_.empty(); }
    bool running(const Control& control) const;
    // Drops the animations of every control in `subtree` (leaving the tree), without their `done`.
    void forget(const Control& subtree);

    // On: every running animation ends now, and those started later end as they start.
    void set_less_motion(bool less);
    bool less_motion() const { return less_motion_; }

  private:
    struct Animation {
        Control* control;
        MotionPart part;
        glm::vec2 from, to;
        double seconds, elapsed;
        Easing easing;
        std::function<void()> done;
    };
    static void apply(const Animation& animation, float progress);
    // Ends the animations at these places (end values, then their `done`s), in order.
    void finish(std::vector<size_t> ended);

    std::vector<Animation> animations_;
    bool less_motion_ = false;
};

// The few motions the game uses everywhere, all within a quarter of a second.
namespace motions {
// A card or banner appearing: fading in while it grows to its size.
void appear(Animator& animator, Control& control);
// Fading out while it shrinks a little; then `done` (usually releasing it).
void disappear(Animator& animator, Control& control, std::function<void()> done);
// A button giving under a press, and springing back when let go.
void press(Animator& animator, Control& control);
void release(Animator& animator, Control& control);
// A little shake side to side: "not here".
void wiggle(Animator& animator, Control& control);
}  // namespace motions

}  // namespace engine
