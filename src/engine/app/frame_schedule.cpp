// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/frame_schedule.hpp"

#include <algorithm>

namespace engine {

namespace {

// A wake a little early still draws: the loop's sleep is in whole milliseconds.
constexpr double SLOW_SLACK = 0.002;

// Seconds between two frames of slow motion.
double slow_interval_of(const FrameNeed& need) {
    const double rate = need.rate > 0.0 ? need.rate : FrameSchedule::SLOW_RATE;
    return 1.0 / std::clamp(rate, FrameSchedule::SLOWEST_RATE, FrameSchedule::FASTEST_SLOW_RATE);
}

}  // namespace

double FrameSchedule::slow_interval() const {
    return slow_interval_of(need_);
}

bool FrameSchedule::draw_now(FrameNeed need, bool woken, double since_input, double delta) {
    const bool idle_motion = need.motion == Motion::Ambient || need.motion == Motion::Slow;
    if (idle_motion && since_input < PLAYER_MOTION) need.motion = Motion::Active;
    since_drawn_ += delta;
    // The frame after a sleep that ended for a change due shows that change.
    const bool due = need_.motion == Motion::Still && need_.next_change <= LONGEST_SLEEP;
    bool draw = true;
    if (!woken && !due) {
        // The first idle frame after a moving one shows where that motion ended (a walk's last step).
        if (need.motion == Motion::Ambient) draw = !drawn_last_ || need_.motion == Motion::Active;
        // Slow motion by the clock, so frames run for another reason (a routine waiting for
        // each) do not draw it faster; the first after busier motion shows where that ended.
        if (need.motion == Motion::Slow)
            draw = need_.motion > Motion::Slow || since_drawn_ >= slow_interval_of(need) - SLOW_SLACK;
        if (need.motion == Motion::Still) draw = !still_shown_;
    }
    need_ = need;
    drawn_last_ = draw;
    if (draw) {
        still_shown_ = need.motion == Motion::Still;
        since_drawn_ = 0.0;
    }
    return draw;
}

double FrameSchedule::idle_for() const {
    if (need_.motion == Motion::Slow) return std::max(0.0, slow_interval() - SLOW_SLACK - since_drawn_);
    if (need_.motion != Motion::Still || !still_shown_) return 0.0;
    return std::clamp(need_.next_change, 0.0, LONGEST_SLEEP);
}

}  // namespace engine
