// SPDX-License-Identifier: GPL-3.0-or-later
// The little motions in the house: short, gentle, and nothing at all outside their time.
#include "game/world/gestures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Checks the hop and wiggle curves at and beyond both ends, where they must be exactly at rest,
// then sweeps the time between for their limits.
TEST(ZuliGestures, HopAndWiggleMoveOnlyWithinTheirTime) {
    // NaN compares false with everything, so a plain range test could let it through; the hop must
    // still give its resting values.
    for (double since : {-1.0, 0.0, ZuliGestures::HOP_SECONDS, 1.0, std::nan("")}) {
        EXPECT_EQ(ZuliGestures::hop_height(since), 0.0f) << since;
        EXPECT_EQ(ZuliGestures::hop_scale(since), glm::vec3(1.0f)) << since;
    }
    for (double since : {-1.0, 0.0, ZuliGestures::WIGGLE_SECONDS, 1.0})
        EXPECT_EQ(ZuliGestures::wiggle_turn(since), 0.0f) << since;
    EXPECT_LE(ZuliGestures::HOP_SECONDS, 0.25);
    EXPECT_LE(ZuliGestures::WIGGLE_SECONDS, 0.25);

    float top = 0.0f, widest_turn = 0.0f;
    bool turned_both_ways[2] = {false, false};
    // Both durations were just held to 0.25 at most, so this sweep spans either motion whole.
    for (double t = 0.0; t < 0.25; t += 0.005) {
        top = std::max(top, ZuliGestures::hop_height(t));
        EXPECT_GE(ZuliGestures::hop_height(t), 0.0f);  // never through the floor
        const glm::vec3 s = ZuliGestures::hop_scale(t);
        EXPECT_NEAR(s.y, 1.0f, 0.1f);
        const float turn = ZuliGestures::wiggle_turn(t);
        widest_turn = std::max(widest_turn, std::abs(turn));
        // The sign picks the slot: 0.03 sets slot 1, -0.03 sets slot 0, and 0.01 sets neither.
        turned_both_ways[turn > 0.0f] |= std::abs(turn) > 0.02f;
    }
    // Steps of 0.005 can miss the exact peak, hence the tolerance.
    EXPECT_NEAR(top, ZuliGestures::HOP_HEIGHT, 0.01f);
    EXPECT_LE(widest_turn, ZuliGestures::WIGGLE_TURN);
    EXPECT_TRUE(turned_both_ways[0] && turned_both_ways[1]);
}
