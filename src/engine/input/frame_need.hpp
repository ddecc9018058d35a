// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How often what is on screen needs drawing, as the game and the interface tell the frame loop after
// each frame's update. The loop draws no more often than that (frame_schedule.hpp), so a house left
// alone costs little and a paused one almost nothing.
#include <algorithm>
#include <limits>

namespace engine {

enum class Motion {
    Still,    // nothing on screen changes by itself
    Slow,     // only slow idle motion (a breath, a hover's bob): drawn at the rate it needs (below)
    Ambient,  // only gentle idle motion (a stroll, grooming): drawn at half the frame rate
    Active,   // something the player started (a glide, a walk, a game): drawn every frame
};

struct FrameNeed {
    Motion motion = Motion::Active;
    // Seconds from now until something on screen changes by itself while still (a timer that
    // shows or hides something); the loop sleeps until then unless input comes first.
    double next_change = std::numeric_limits<double>::infinity();
    // Slow motion: the frames a second it needs to move no more than about a pixel from one to
    // the next (0: the loop's own slow rate).
    double rate = 0.0;

    // What two parts of the screen need together: the busier motion, the sooner change, the
    // higher rate.
    FrameNeed with(const FrameNeed& other) const {
        return {std::max(motion, other.motion), std::min(next_change, other.next_change),
                std::max(rate, other.rate)};
    }
};

}  // namespace engine
