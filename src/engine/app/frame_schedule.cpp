// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/frame_schedule.hpp"

#include <algorithm>

namespace engine {

bool FrameSchedule::draw_now(FrameNeed need, bool woken, double since_input) {
    if (need.motion == Motion::Ambient && since_input < PLAYER_MOTION) need.motion = Motion::Active;
    // The frame after a sleep that ended for a change due shows that change.
    const bool due = need_.motion == Motion::Still && need_.next_change <= LONGEST_SLEEP;
    bool draw = true;
    if (!woken && !due) {
        // The first idle frame after a moving one shows where that motion ended (a walk's last step).
        if (need.motion == Motion::Ambient) draw = !drawn_last_ || need_.motion == Motion::Active;
        if (need.motion == Motion::Still) draw = !still_shown_;
    }
    need_ = need;
    drawn_last_ = draw;
    if (draw) still_shown_ = need.motion == Motion::Still;
    return draw;
}

double FrameSchedule::idle_for() const {
    if (need_.motion != Motion::Still || !still_shown_) return 0.0;
    return std::clamp(need_.next_change, 0.0, LONGEST_SLEEP);
}

}  // namespace engine
