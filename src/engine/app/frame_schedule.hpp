#pragma once
// Which frames are drawn and shown, and how long the loop may sleep between them. Every frame
// runs its events and updates (needs, timers) as always; drawing follows what the screen needs
// (frame_need.hpp): every frame while something moves that the player started, every other frame
// while only idle motion moves, and while nothing moves just once, after which the loop sleeps
// until input, a window or lifecycle event, or the next change due comes.
#include "engine/app/frame_need.hpp"

namespace engine {

class FrameSchedule {
  public:
    // The longest the loop sleeps while still, even with nothing due: a wake that finds nothing
    // to do costs nothing, and a change nobody announced is shown this late at most.
    static constexpr double LONGEST_SLEEP = 0.5;

    // After a frame's update: whether it is drawn and shown. `woken`: input, a lifecycle or window
    // event came during it, or something waits for its picture (a capture).
    bool draw_now(const FrameNeed& need, bool woken);
    // After the frame: seconds the loop may sleep before the next one, unless input comes; 0
    // while frames run at the usual pace.
    double idle_for() const;

  private:
    FrameNeed need_;
    bool drawn_last_ = false;
    bool still_shown_ = false;  // the last frame drawn shows the picture at rest
};

}  // namespace engine
