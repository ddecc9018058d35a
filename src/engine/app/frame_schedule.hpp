// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which frames are drawn and shown, and how long the loop may sleep between them. Every frame
// runs its events and updates (needs, timers) as always; drawing follows what the screen needs
// (frame_need.hpp): every frame while something moves that the player started, every other frame
// while only idle motion moves, as often as slow idle motion needs to look smooth while only that
// moves (the loop sleeping in between), and while nothing moves just once, after which the loop sleeps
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
    // Frames a second while only slow idle motion moves, unless it asks for a rate of its own
    // (FrameNeed::rate), kept within SLOWEST_RATE and half the usual pace. A game takes a long
    // frame's time as a hitch to step over (a tenth of a second at most): slow frames come sooner.
    static constexpr double SLOW_RATE = 15.0;
    static constexpr double SLOWEST_RATE = 12.0;
    static constexpr double FASTEST_SLOW_RATE = 30.0;

    // After a frame's update: whether it is drawn and shown. `woken`: input, a lifecycle or window
    // event came during it, or something waits for its picture (a capture). `since_input`: seconds
    // since the player's last input; `delta`: seconds since the last frame.
    bool draw_now(FrameNeed need, bool woken, double since_input = PLAYER_MOTION, double delta = 0.0);
    // After the frame: seconds the loop may sleep before the next one, unless input comes; 0
    // while frames run at the usual pace.
    double idle_for() const;
    // The last frame drawn shows the picture at rest.
    bool at_rest() const { return need_.motion == Motion::Still && still_shown_; }

  private:
    double slow_interval() const;

    FrameNeed need_;
    bool drawn_last_ = false;
    bool still_shown_ = false;  // the last frame drawn shows the picture at rest
    double since_drawn_ = 0.0;  // seconds since the last frame drawn began
};

}  // namespace engine
