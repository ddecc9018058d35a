// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a need bar tells that the need runs low: below LOW its fill turns warm and pulses gently, and
// its icon gets a little mark, so the cue is never told by colour alone.
#include <string_view>

#include "engine/scene/color.hpp"
#include "game/interface/style.hpp"

struct ZuliNeedLook {
    engine::Color fill;    // the bar's fill colour this frame
    bool marked = false;   // the icon's "runs low" mark is shown
    float icon_scale = 1;  // the icon grows a little with the pulse
};

class ZuliNeedCue {
  public:
    ZuliNeedCue() = delete;

    // Below this (of 100) a need runs low.
    static constexpr double LOW = 30.0;
    static constexpr std::string_view WARM = palette::WARM;
    // One gentle pulse this long, in seconds of the controller's clock.
    static constexpr double PULSE_SECONDS = 1.6;

    // The look of a bar whose usual fill is `usual` at `value` (0..100), at `clock` seconds; with
    // `less_motion` a low need is warm and marked but does not pulse.
    static ZuliNeedLook look(std::string_view usual, double value, double clock, bool less_motion);
};
