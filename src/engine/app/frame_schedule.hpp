// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which frames are drawn and shown, and how long the loop may sleep between them. Every frame
// runs its events and updates (needs, timers) as always; drawing follows what the screen needs
// (frame_need.hpp): every frame while something moves that the player started, every other frame
// while only idle motion moves, and while nothing moves just once, after which the loop sleeps
// until input, a window or lifecycle event, or the next change due comes. Idle motion counts as
// the player's for a while after their last input: what a tap or a press set going (a walk, a
// cuddle) is drawn at the full rate.
#include "engine/input/frame_need.hpp"

namespace engine {

class FrameSchedule {
  public:
    // The longest the loop sleeps while still, even with nothing due: a wake that finds nothing
    // to do costs nothing, and a change nobody announced is shown this late at most.
    static constexpr double LONGEST_SLEEP = 0.5;
    // Seconds after the player's last press, key, touch or pinch during which idle motion is drawn
    // every frame.
    static constexpr double PLAYER_MOTION = 4.0;

    // After a frame's update: whether it is drawn and shown. `woken`: input, a lifecycle or window
    // event came during it, or something waits for its picture (a capture). `since_input`: seconds
    // since the player's last input.
    bool draw_now(FrameNeed need, bool woken, double since_input = PLAYER_MOTION);
    // After the frame: seconds the loop may sleep before the next one, unless input comes; 0
    // while frames run at the usual pace.
    double idle_for() const;

  private:
    FrameNeed need_;
    bool drawn_last_ = false;
    bool still_shown_ = false;  // the last frame drawn shows the picture at rest
};

}  // namespace engine
