// SPDX-License-Identifier: GPL-3.0-or-later
// A need that runs low shows it: warm, marked, gently pulsing, and still under "less motion".
#include "game/interface/need_cue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr std::string_view FOOD = "f2c59b";

bool same(engine::Color a, engine::Color b) {
    return a.to_hex() == b.to_hex();
}

// Red clearly above blue, the way a warm colour is, whatever its lightness.
bool warm(engine::Color c) {
    return c.r - c.b > 0.2f;
}

}  // namespace

TEST(NeedCue, BelowThirtyTheBarTurnsWarmAndTheIconIsMarked) {
    const std::pair<double, bool> cases[] = {
        {100.0, false}, {30.0, false}, {29.99, true},
        {12.0, true},   {0.0, true},   {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& [value, low] : cases) {
        SCOPED_TRACE(value);
        for (bool less_motion : {false, true}) {
            const ZuliNeedLook look = ZuliNeedCue::look(FOOD, value, 0.4, less_motion);
            EXPECT_EQ(look.marked, low);
            EXPECT_EQ(same(look.fill, engine::Color::hex(FOOD)), !low);
            if (low) {
                EXPECT_TRUE(warm(look.fill));
            }
        }
    }
    // A full bar, and one of another colour, never pulse.
    EXPECT_TRUE(same(ZuliNeedCue::look("b9b4e3", 80, 0.0, false).fill,
                     ZuliNeedCue::look("b9b4e3", 80, 0.8, false).fill));
    EXPECT_EQ(ZuliNeedCue::look(FOOD, 80, 0.8, false).icon_scale, 1.0f);
}

TEST(NeedCue, ALowBarPulsesGentlyWithTheClockButNotUnderLessMotion) {
    const double half = ZuliNeedCue::PULSE_SECONDS / 2;
    const ZuliNeedLook rest = ZuliNeedCue::look(FOOD, 10, 0.0, false);
    const ZuliNeedLook peak = ZuliNeedCue::look(FOOD, 10, half, false);
    EXPECT_FALSE(same(rest.fill, peak.fill));
    EXPECT_TRUE(warm(peak.fill));
    EXPECT_GT(peak.icon_scale, rest.icon_scale);
    EXPECT_LE(peak.icon_scale, 1.1f);  // gentle
    // Absolute in the clock: one whole pulse later it looks the same.
    EXPECT_TRUE(same(ZuliNeedCue::look(FOOD, 10, 0.3, false).fill,
                     ZuliNeedCue::look(FOOD, 10, 0.3 + ZuliNeedCue::PULSE_SECONDS, false).fill));
    for (double t : {0.0, 0.3, half, 1.1}) {
        const ZuliNeedLook still = ZuliNeedCue::look(FOOD, 10, t, true);
        EXPECT_TRUE(same(still.fill, engine::Color::hex(ZuliNeedCue::WARM))) << t;
        EXPECT_EQ(still.icon_scale, 1.0f);
        EXPECT_TRUE(still.marked);
    }
}
