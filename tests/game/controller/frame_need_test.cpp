// SPDX-License-Identifier: GPL-3.0-or-later
// Which frames the game has drawn: none while paused with nothing changing, while only Nuvi's own
// life and the flowers' bob move as often as they move a pixel (every other frame at most), every
// one while the player has something going on.
#include <gtest/gtest.h>

#include "engine/app/frame_schedule.hpp"
#include "engine/scene/camera.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Runs frames until the interface's animations (a card fading in or out) have ended; they are short.
void settle_interface(GameFixture& fixture) {
    int frames = 0;
    while (fixture.game.interface()->moving() && frames < 60) {
        fixture.frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 20) << "a card fades within a third of a second";
}

// Frames shown out of the next `count`.
long shown_in(GameFixture& fixture, int count) {
    const long before = fixture.platform->shown_frame_count();
    fixture.frames(count);
    return fixture.platform->shown_frame_count() - before;
}

TEST(FrameNeed, APausedHouseShowsNoFrameUntilSomethingChanges) {
    GameFixture fixture;
    fixture.start_home();
    fixture.frames(30);
    fixture.game.toggle_pause();
    EXPECT_EQ(shown_in(fixture, 1), 1) << "the pause card itself is shown";
    settle_interface(fixture);
    const double clock = fixture.game.clock();
    EXPECT_EQ(shown_in(fixture, 240), 0) << "four seconds of a still pause card";
    EXPECT_EQ(fixture.game.clock(), clock) << "the clock stands still while paused";

    // A key that moves the focus: the very next frame shows it, and then nothing again.
    fixture.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab));
    fixture.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab, false));
    EXPECT_EQ(shown_in(fixture, 1), 1);
    EXPECT_EQ(shown_in(fixture, 60), 0);
    // So does the window coming back to the front.
    fixture.platform->send_app_event(engine::AppEvent::FocusOut);
    EXPECT_EQ(shown_in(fixture, 1), 1);
    EXPECT_EQ(shown_in(fixture, 60), 0) << "a window in the background stands still too";
    fixture.platform->send_app_event(engine::AppEvent::FocusIn);
    EXPECT_EQ(shown_in(fixture, 1), 1);
    // And a routine waiting for the picture (a capture) gets it drawn.
    bool drawn = false;
    [](engine::Platform& platform, bool& drawn) -> engine::Task {
        co_await platform.frame_drawn();
        drawn = true;
    }(*fixture.platform, drawn);
    EXPECT_EQ(shown_in(fixture, 1), 1);
    EXPECT_TRUE(drawn);

    // Leaving the pause brings Nuvi's breathing back.
    fixture.game.toggle_pause();
    EXPECT_GE(shown_in(fixture, 60), 30);
}

TEST(FrameNeed, IdleMotionIsDrawnLessOftenAndWhatThePlayerStartedEveryFrame) {
    GameFixture fixture;
    fixture.start_home();
    fixture.game.settle_camera();  // the opening glide over
    fixture.frames(2);
    settle_interface(fixture);  // the welcome card faded out
    // Only Nuvi's idle clip and the flowers: as often as they move a pixel, which is mostly less
    // than every other frame (a twitch of the ears is drawn at that rate).
    int slow = 0;
    long idle_shown = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        slow += fixture.game.frame_need().motion == engine::Motion::Slow ? 1 : 0;
        idle_shown += shown_in(fixture, 1);
    }
    EXPECT_GT(slow, 3 * 60);
    EXPECT_LT(idle_shown, 6 * 30 * 4 / 5);
    EXPECT_GT(idle_shown, 6 * static_cast<long>(engine::FrameSchedule::SLOWEST_RATE));
    // Asleep it barely moves: only the flowers' and the bubble's bob set the pace, a few frames a second.
    fixture.game.stop_walk();  // should a stroll have begun
    fixture.game.pet().mood = Mood::Sleep;
    fixture.frames(30);
    ASSERT_EQ(fixture.game.frame_need().motion, engine::Motion::Slow);
    EXPECT_LT(fixture.game.frame_need().rate, engine::FrameSchedule::SLOW_RATE);
    EXPECT_LE(shown_in(fixture, 60), static_cast<long>(engine::FrameSchedule::SLOW_RATE));
    fixture.game.pet().mood = Mood::Idle;
    // A stroll Nuvi decides on by itself is part of its calm life, drawn every other frame.
    for (int frame = 0; frame < 60 * 60 && !fixture.game.life().walking(); ++frame) fixture.frames(1);
    ASSERT_TRUE(fixture.game.life().walking()) << "Nuvi went for a stroll within a minute";
    EXPECT_EQ(fixture.game.frame_need().motion, engine::Motion::Ambient);
    EXPECT_EQ(shown_in(fixture, 20), 10);
    fixture.game.stop_walk();

    fixture.game.look_at(fixture.game.view().focus_target + glm::vec3(2.0f, 0.0f, 0.0f),
                         fixture.game.view().zoom_target);  // a camera glide
    EXPECT_EQ(shown_in(fixture, 20), 20);
    fixture.game.settle_camera();
    fixture.frames(2);
    EXPECT_LE(shown_in(fixture, 20), 10) << "idle again";

    // A walk to where the player tapped, on the floor of another room: every frame for a while.
    fixture.tap(fixture.game.camera().project(ZuliConnectedHouse::room_spawn(1)));
    EXPECT_EQ(shown_in(fixture, 60), 60);
    for (int frame = 0; frame < 60 * 30 && fixture.game.life().walking(); ++frame) fixture.frames(1);
    fixture.frames(4 * 60);
    EXPECT_LE(shown_in(fixture, 20), 10) << "then at an idle rate again";

    // A walk the player asked for (here without a press, so the loop's own while after a press
    // plays no part) is drawn every frame to its end.
    fixture.game.walk_to(ZuliConnectedHouse::room_spawn(3));
    fixture.frames(1);
    int walked = 0;
    long shown = 0;
    for (; walked < 60 * 30 && fixture.game.life().walking(); ++walked) shown += shown_in(fixture, 1);
    EXPECT_GT(walked, 60) << "a walk to another room";
    EXPECT_EQ(shown, walked);

    fixture.game.care("bowl");  // a care action with its prop
    EXPECT_EQ(shown_in(fixture, 20), 20);
    fixture.game.start_game(Mode::Bubbles);
    EXPECT_EQ(shown_in(fixture, 20), 20);
}

}  // namespace
