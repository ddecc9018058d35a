// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/kitten/kitten.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Steps the primitive kitten by fixed amounts of time and compares the transforms of its parts
// with values worked out by hand, without drawing anything. Each case starts from a new kitten, so
// its clock begins at zero and the expected sines can be computed from the summed steps. Mood and
// moving are set before animate, which is what turns them into positions, rotations and scales.
TEST(PrimitiveKitten, PartsStandWhereTheBodyNeedsThem) {
    ZuliKitten kitten;
    ASSERT_EQ(kitten.paws.size(), 4u);
    ASSERT_EQ(kitten.eyes.size(), 2u);
    const glm::vec3 paw_at[] = {
        {-0.31f, 0.16f, -0.19f}, {-0.31f, 0.16f, 0.31f}, {0.31f, 0.16f, -0.19f}, {0.31f, 0.16f, 0.31f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kitten.paws[i]->position, paw_at[i]) << i;
        EXPECT_EQ(kitten.paws[i]->parent(), kitten.body);
    }
    EXPECT_LT(kitten.eyes[0]->position.x, 0.0f);
    EXPECT_GT(kitten.eyes[1]->position.x, 0.0f);
    EXPECT_EQ(kitten.eyes[0]->parent(), kitten.head);
    EXPECT_EQ(kitten.head->parent(), kitten.body);
    EXPECT_EQ(kitten.tail->parent(), kitten.body);
    EXPECT_EQ(kitten.children().size(), 1u);  // everything moves with the body
}

TEST(PrimitiveKitten, BlinksNearTheEndOfEveryCycleAndSleepsWithEyesClosed) {
    struct Case {
        Mood mood;
        float open_at_4_5, at_4_6;
    };
    const Case cases[] = {{Mood::Idle, 1.0f, 0.12f},
                          {Mood::Eat, 1.0f, 0.12f},
                          {Mood::Happy, 1.0f, 0.12f},
                          {Mood::Groom, 1.0f, 0.12f},
                          {Mood::Sleep, 0.12f, 0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mood);
        ZuliKitten kitten;
        kitten.mood = c.mood;
        // 45 steps of 0.1 reach 4.5, just before the blink; one more reaches 4.6, inside it, and
        // the last 0.2 reaches 4.8, past it.
        for (int i = 0; i < 45; ++i) kitten.animate(0.1);
        for (engine::Node3D* eye : kitten.eyes) EXPECT_FLOAT_EQ(eye->scale.y, c.open_at_4_5);
        kitten.animate(0.1);
        for (engine::Node3D* eye : kitten.eyes) EXPECT_FLOAT_EQ(eye->scale.y, c.at_4_6);
        kitten.animate(0.2);  // the next cycle opens them again
        EXPECT_FLOAT_EQ(kitten.eyes[0]->scale.y, c.open_at_4_5);
    }
}

TEST(PrimitiveKitten, SleepSquashEasesDownAndBack) {
    ZuliKitten kitten;
    kitten.mood = Mood::Sleep;
    // Each 0.1 step covers half the distance left to 0.72: 1 to 0.86, then 0.79, then 0.755.
    // Waking covers half the way back to 1: 0.755 + 0.245 / 2 = 0.8775.
    const float expected[] = {0.86f, 0.79f, 0.755f};
    for (float e : expected) {
        kitten.animate(0.1);
        EXPECT_NEAR(kitten.body->scale.y, e, 1e-6f);
    }
    kitten.mood = Mood::Idle;
    kitten.animate(0.1);
    EXPECT_NEAR(kitten.body->scale.y, 0.8775f, 1e-6f);
    kitten.animate(2.0);  // a long step lands on the target
    EXPECT_FLOAT_EQ(kitten.body->scale.y, 1.0f);
}

TEST(PrimitiveKitten, PawsStepOppositelyOnlyWhileMoving) {
    ZuliKitten kitten;
    kitten.moving = true;
    kitten.animate(std::numbers::pi / 18.0);
    // Paws 0 and 2 share z = -0.19 and rise by 0.07 from their rest height of 0.16, while 1 and 3,
    // at z = 0.31, drop by as much.
    const float stepping[] = {0.23f, 0.09f, 0.23f, 0.09f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(kitten.paws[i]->position.y, stepping[i], 1e-6f) << i;
    EXPECT_NEAR(kitten.body->position.y, std::sin(8.0 * std::numbers::pi / 18.0) * 0.055, 1e-6);

    kitten.moving = false;
    // A single step puts the paws back at rest height; unlike the squash, they do not ease.
    kitten.animate(0.1);
    for (engine::Node3D* paw : kitten.paws) EXPECT_FLOAT_EQ(paw->position.y, 0.16f);
}

TEST(PrimitiveKitten, MoodsMoveTheHeadAndTheHopNeverSinksBelowTheBob) {
    struct Case {
        Mood mood;
        double pitch, roll, min_lift, max_lift;  // lift: body height above the idle bob
    };
    const double t = 0.2;
    const Case cases[] = {
        {Mood::Idle, 0.0, std::sin(1.5 * t) * 0.04, 0.0, 0.0},
        {Mood::Eat, std::sin(4 * t) * 0.14, std::sin(1.5 * t) * 0.04, 0.0, 0.0},
        {Mood::Happy, 0.0, std::sin(7 * t) * 0.12, 0.0, 0.22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mood);
        ZuliKitten kitten;
        kitten.mood = c.mood;
        kitten.animate(t);
        EXPECT_NEAR(kitten.head->rotation.x, c.pitch, 1e-6);
        EXPECT_NEAR(kitten.head->rotation.z, c.roll, 1e-6);
        EXPECT_NEAR(kitten.tail->rotation.z, std::sin(3 * t) * 0.2, 1e-6);

        // Start values outside the range of lifts expected, so the first sample replaces both.
        double lowest = 1.0, highest = -1.0;
        for (int i = 0; i < 300; ++i) {
            kitten.animate(0.01);
            // Subtracting the idle bob, taken at the kitten's own clock, leaves only the hop. For
            // Idle and Eat that is 0 throughout; for Happy it peaks near 0.22, with a tolerance
            // because samples 0.01 apart can miss the exact top.
            const double lift = kitten.body->position.y - std::sin(2.2 * kitten.time) * 0.017;
            lowest = std::min(lowest, lift);
            highest = std::max(highest, lift);
        }
        EXPECT_GE(lowest, c.min_lift - 1e-6);
        EXPECT_NEAR(highest, c.max_lift, 0.005);
    }
}

TEST(PrimitiveKitten, FaceCameraSetsItsOwnYaw) {
    ZuliKitten kitten;
    kitten.rotation.y = 1.5f;
    kitten.face_camera();
    // The yaw is replaced, not added to: the 1.5 set before leaves nothing behind.
    EXPECT_EQ(kitten.rotation.y, 0.32f);
}

}  // namespace
