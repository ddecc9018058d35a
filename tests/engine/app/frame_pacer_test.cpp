// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/frame_schedule.hpp"

namespace {

// A clock that only moves when a frame works or the pacer sleeps, so the figures are exact.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;

    engine::FramePacer pacer(bool vsync, double refresh_hz) {
        return engine::FramePacer([this] { return now; },
                                  [this](double s) {
                                      sleeps.push_back(s);
                                      now += s;
                                  },
                                  vsync, refresh_hz);
    }
    // Runs `count` frames that each take `work` seconds (drawing plus a swap that may wait for vsync)
    // and returns the time from the end of one to the end of the next, for each frame.
    std::vector<double> run(engine::FramePacer& pacer, int count, double work, bool shown = true) {
        std::vector<double> intervals;
        for (int i = 0; i < count; ++i) {
            const double start = now;
            now += work;
            pacer.end_frame(shown);
            intervals.push_back(now - start);
        }
        return intervals;
    }
};

constexpr double CAP = 1.0 / engine::FramePacer::CAP_FPS;

TEST(FramePacer, HoldsFramesToVsyncOrElseTheCap) {
    struct Case {
        const char* what;
        bool vsync;
        double refresh_hz;
        bool shown;
        double work;
        double interval;  // what each frame takes once settled
        bool sleeps;
        bool capping;  // vsync judged missing
    };
    const Case cases[] = {
        {"no vsync, quick frames", false, 60, true, 0.002, CAP, true, true},
        {"no vsync, slow frames", false, 60, true, 0.030, 0.030, false, true},
        {"vsync holding at 60 Hz", true, 60, true, 1.0 / 60, 1.0 / 60, false, false},
        {"vsync holding at 144 Hz", true, 144, true, 1.0 / 144, 1.0 / 144, false, false},
        {"vsync holding, refresh unknown", true, 0, true, 1.0 / 60, 1.0 / 60, false, false},
        {"vsync accepted but ignored", true, 60, true, 0.001, CAP, true, true},
        {"vsync ignored at 240 Hz", true, 240, true, 0.0005, CAP, true, true},
        {"hidden window", true, 60, false, 0.0005, CAP, true, false},
        {"hidden window, slow frames", true, 60, false, 0.05, 0.05, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTime time;
        engine::FramePacer pacer = time.pacer(c.vsync, c.refresh_hz);
        time.run(pacer, 2 * engine::FramePacer::FAST_FRAMES, c.work, c.shown);
        time.sleeps.clear();
        for (double interval : time.run(pacer, 100, c.work, c.shown)) EXPECT_NEAR(interval, c.interval, 1e-9);
        EXPECT_EQ(!time.sleeps.empty(), c.sleeps);
        EXPECT_EQ(pacer.capping(), c.capping);
    }
}

TEST(FramePacer, ALongFrameIsNotMadeUpWithABurst) {
    FakeTime time;
    engine::FramePacer pacer = time.pacer(false, 60);
    time.run(pacer, 10, 0.002);
    time.run(pacer, 1, 0.25);  // loading something, say
    for (double interval : time.run(pacer, 20, 0.002)) EXPECT_NEAR(interval, CAP, 1e-9);
}

TEST(FramePacer, AClockThatStepsNeverMakesALongSleep) {
    constexpr double YEAR = 365.0 * 24 * 3600;
    constexpr double LONGEST = engine::FramePacer::MAX_SLEEP_FRAMES * CAP;
    for (const double step : {-10 * YEAR, -3600.0, -1.0, -0.004, 10 * YEAR}) {
        for (const bool vsync : {false, true}) {
            SCOPED_TRACE(std::to_string(step) + (vsync ? " s, hidden window" : " s, no vsync"));
            FakeTime time;
            engine::FramePacer pacer = time.pacer(vsync, 60);
            const bool shown = !vsync;  // both ways to be paced by sleeping
            time.run(pacer, 10, 0.002, shown);
            time.sleeps.clear();
            time.now += step;  // between two frames, as a restored machine sees it
            time.run(pacer, 3, 0.002, shown);
            for (double s : time.sleeps) EXPECT_LE(s, LONGEST);
            // And at once the frames are paced as before, neither frozen nor in a burst (to the
            // clock's resolution ten years away).
            for (double interval : time.run(pacer, 20, 0.002, shown)) EXPECT_NEAR(interval, CAP, 1e-6);
        }
    }
}

TEST(FramePacer, AClockGoingBackEveryFrameStillSleepsOnlyAFrameAtATime) {
    FakeTime time;
    engine::FramePacer pacer = time.pacer(false, 60);
    for (int i = 0; i < 50; ++i) {
        time.run(pacer, 1, 0.002);
        time.now -= 0.5 * (i % 3);
    }
    ASSERT_FALSE(time.sleeps.empty());
    for (double s : time.sleeps) EXPECT_LE(s, CAP + 1e-12);
}

TEST(FramePacer, CounterSecondsNeverWrap) {
    struct Case {
        std::uint64_t earlier, later, frequency;
        double seconds;
    };
    const Case cases[] = {
        {1000, 4000, 1000, 3.0},
        {5, 5, 1000, 0.0},
        {4000, 1000, 1000, 0.0},  // stepped back: no time, not 584 million years
        {~std::uint64_t{0} - 10, ~std::uint64_t{0}, 10, 1.0},
        {10, 20, 0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(engine::counter_seconds(c.earlier, c.later, c.frequency), c.seconds)
            << c.earlier << " to " << c.later;
}

TEST(FramePacer, FramesOfAHiddenWindowDoNotCountAgainstVsync) {
    FakeTime time;
    engine::FramePacer pacer = time.pacer(true, 60);
    time.run(pacer, 5 * engine::FramePacer::FAST_FRAMES, 0.0005, false);
    EXPECT_FALSE(pacer.capping());
    time.sleeps.clear();
    // Shown again, the swaps wait for the display and the pacer keeps out of the way at once.
    for (double interval : time.run(pacer, 50, 1.0 / 60)) EXPECT_NEAR(interval, 1.0 / 60, 1e-9);
    EXPECT_TRUE(time.sleeps.empty());
}

TEST(FramePacer, AFewQuickSwapsDoNotDistrustVsync) {
    // A driver may let a swap or two through at once while its queue fills.
    FakeTime time;
    engine::FramePacer pacer = time.pacer(true, 60);
    for (int i = 0; i < 10; ++i) {
        time.run(pacer, engine::FramePacer::FAST_FRAMES - 1, 0.001);
        time.run(pacer, 1, 1.0 / 60);
    }
    EXPECT_FALSE(pacer.capping());
    EXPECT_TRUE(time.sleeps.empty());
}

}  // namespace

namespace {

using engine::FrameNeed;
using engine::FrameSchedule;
using engine::Motion;

// Which of `count` frames with this need, none woken, each `delta` seconds on from the last, are
// drawn, as a string of 'x' and '.'.
std::string drawn(FrameSchedule& schedule, FrameNeed need, int count, double delta = 1.0 / 60.0) {
    std::string frames;
    for (int i = 0; i < count; ++i)
        frames += schedule.draw_now(need, false, FrameSchedule::PLAYER_MOTION, delta) ? 'x' : '.';
    return frames;
}

TEST(FrameSchedule, DrawsAsOftenAsTheScreenMoves) {
    FrameSchedule schedule;
    EXPECT_EQ(drawn(schedule, {Motion::Active}, 4), "xxxx");
    EXPECT_EQ(drawn(schedule, {Motion::Ambient}, 6), "x.x.x.")
        << "first where the motion ended, then every other";
    EXPECT_EQ(drawn(schedule, {Motion::Still}, 4), "x...") << "the picture at rest, once";
    EXPECT_EQ(schedule.idle_for(), FrameSchedule::LONGEST_SLEEP) << "nothing due: the longest sleep";
    // Input wakes a still screen for one frame.
    EXPECT_TRUE(schedule.draw_now({Motion::Still}, true));
    EXPECT_EQ(drawn(schedule, {Motion::Still}, 2), "..");
    EXPECT_TRUE(schedule.draw_now({Motion::Ambient}, true));
    EXPECT_EQ(drawn(schedule, {Motion::Ambient}, 3), ".x.");
    // Idle motion right after the player's input is theirs: every frame; a still screen stays still.
    EXPECT_TRUE(schedule.draw_now({Motion::Ambient}, false, 0.5));
    EXPECT_TRUE(schedule.draw_now({Motion::Ambient}, false, FrameSchedule::PLAYER_MOTION - 0.1));
    EXPECT_TRUE(schedule.draw_now({Motion::Ambient}, false, FrameSchedule::PLAYER_MOTION))
        << "where the player's motion ended";
    EXPECT_FALSE(schedule.draw_now({Motion::Ambient}, false, FrameSchedule::PLAYER_MOTION));
    schedule.draw_now({Motion::Still}, false);
    EXPECT_FALSE(schedule.draw_now({Motion::Still}, false, 0.5));
}

TEST(FrameSchedule, AStillScreenSleepsUntilItsNextChangeAndShowsIt) {
    FrameSchedule schedule;
    EXPECT_TRUE(schedule.draw_now({Motion::Still, 0.3}, false));
    EXPECT_DOUBLE_EQ(schedule.idle_for(), 0.3);
    EXPECT_TRUE(schedule.draw_now({Motion::Still}, false)) << "the frame after the sleep shows the change";
    EXPECT_FALSE(schedule.draw_now({Motion::Still}, false));
    // A change further off than the longest sleep is slept towards in steps, and shown when due.
    EXPECT_FALSE(schedule.draw_now({Motion::Still, 1.2}, false));
    EXPECT_EQ(schedule.idle_for(), FrameSchedule::LONGEST_SLEEP);
    EXPECT_FALSE(schedule.draw_now({Motion::Still, 0.7}, false));
    EXPECT_FALSE(schedule.draw_now({Motion::Still, 0.2}, false));
    EXPECT_DOUBLE_EQ(schedule.idle_for(), 0.2);
    EXPECT_TRUE(schedule.draw_now({Motion::Still}, false));
    // Moving frames never sleep.
    schedule.draw_now({Motion::Ambient}, false);
    EXPECT_EQ(schedule.idle_for(), 0.0);
}

TEST(FrameSchedule, SlowMotionIsDrawnByTheClockAndTheLoopSleepsBetween) {
    FrameSchedule schedule;
    drawn(schedule, {Motion::Active}, 2);
    // At 60 frames a second: where the busier motion ended, then every fourth frame.
    EXPECT_EQ(drawn(schedule, {Motion::Slow}, 9), "x...x...x");
    EXPECT_NEAR(schedule.idle_for(), 1.0 / FrameSchedule::SLOW_RATE, 0.005) << "a sleep to the next one";
    EXPECT_FALSE(schedule.at_rest()) << "memory is given back only at rest";
    // Frames run faster for another reason (a routine waiting for each) draw no more often.
    EXPECT_EQ(drawn(schedule, {Motion::Slow}, 16, 1.0 / 240.0), "...............x");
    // The loop's own sleep: the frame after it is drawn.
    EXPECT_EQ(drawn(schedule, {Motion::Slow}, 3, schedule.idle_for()), "xxx");
    // The player's input makes slow motion theirs for a while, as any idle motion.
    EXPECT_TRUE(schedule.draw_now({Motion::Slow}, false, 0.5, 1.0 / 60.0));
    EXPECT_TRUE(schedule.draw_now({Motion::Slow}, false, 0.6, 1.0 / 60.0));
    EXPECT_EQ(schedule.idle_for(), 0.0);
    // Busier idle motion after slow motion is drawn at its own rate; still after slow, once.
    EXPECT_EQ(drawn(schedule, {Motion::Ambient}, 4), "x.x.");
    EXPECT_EQ(drawn(schedule, {Motion::Slow}, 5), "x...x");
    EXPECT_EQ(drawn(schedule, {Motion::Still}, 3), "x..");
    EXPECT_TRUE(schedule.at_rest());

    // The rate slow motion asks for, within the slowest and half the usual pace.
    struct Case {
        double rate;
        const char* frames;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{20.0, "x..x..x..x"}, Case{1.0, "x....x...."}, Case{100.0, "x.x.x.x.x."}}) {
        SCOPED_TRACE(c.rate);
        drawn(schedule, {Motion::Active}, 1);
        EXPECT_EQ(drawn(schedule, {Motion::Slow, inf, c.rate}, 10), c.frames);
    }
}

}  // namespace
