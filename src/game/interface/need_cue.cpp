// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/interface/need_cue.hpp"

#include <cmath>
#include <numbers>

ZuliNeedLook ZuliNeedCue::look(std::string_view usual, double value, double clock, bool less_motion) {
    ZuliNeedLook look;
    if (!(value < LOW)) {  // NaN too: no cue without a number
        look.fill = engine::Color::hex(usual);
        return look;
    }
    look.marked = true;
    const engine::Color warm = engine::Color::hex(WARM);
    if (less_motion) {
        look.fill = warm;
        return look;
    }
    // 0..1 and back once a pulse, a sine of the clock so it stands still with everything else.
    const float beat =
        static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * clock / PULSE_SECONDS));
    // Towards white by up to a third: gentle, and the bar stays warm all the way.
    const float k = 0.33f * beat;
    look.fill = {warm.r + (1.0f - warm.r) * k, warm.g + (1.0f - warm.g) * k, warm.b + (1.0f - warm.b) * k,
                 warm.a};
    look.icon_scale = 1.0f + 0.08f * beat;
    return look;
}
