// SPDX-License-Identifier: GPL-3.0-or-later
// Nuvi's walks, sleep, flowers and own decisions.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/camera.hpp"
#include "engine/ui/label.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Home frames of 0.1 s until the walk is over (at most `limit`).
int walk_until_done(GameFixture& f, int limit = 500) {
    // Counting the steps bounds the loop: at the default limit it gives up after 500 frames, 50 s
    // of play, so a stuck walk fails the caller's next checks instead of hanging the test.
    int steps = 0;
    // The size is cast to a signed type because route_index is signed; compared with an unsigned
    // size, a negative index would turn into a huge number. An empty route ends the loop at once
    // for an index of 0 or more.
    while (f.game.life().route_index < static_cast<int64_t>(f.game.life().route.size()) && steps < limit) {
        f.frames(1, 0.1);
        ++steps;
    }
    return steps;
}

TEST(Walking, FromTheLivingRoomToTheBedroomAlongTheRoute) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    const glm::vec3 start = g.pet().position;
    const glm::vec3 bedroom = ZuliConnectedHouse::room_spawn(2);
    // Read before the walk, since rooms entered on the way already add experience.
    const int64_t xp_before = g.state().xp;
    g.walk_to(bedroom);
    ASSERT_GE(g.life().route.size(), 5u);
    // No frame has run yet, so these checks see what walk_to itself sets: the index already stands
    // at 1 rather than 0, and the decision clock is pushed out to 12 s.
    EXPECT_EQ(g.life().route_index, 1);
    EXPECT_EQ(g.life().decision_clock, 12.0);
    EXPECT_DOUBLE_EQ(g.life().marker_time, 1.1);
    EXPECT_NEAR(g.walk_marker().position.y, 0.1f, 1e-6);
    f.frames(1, 0.1);
    EXPECT_TRUE(g.walk_marker().visible);
    EXPECT_TRUE(g.pet().moving);

    walk_until_done(f);
    EXPECT_LT(glm::distance(g.pet().position, bedroom), 0.6f);
    EXPECT_GT(glm::distance(g.pet().position, start), 5.0f);
    EXPECT_EQ(g.life().pet_room, 2);
    EXPECT_EQ(g.state().room, 2) << "the saved room follows the pet";
    EXPECT_GT(g.state().xp, xp_before) << "first visits give experience";
    // The loop above ends as soon as the index passes the last point. One more frame, with no
    // route left to follow, lets the pet's moving flag drop.
    f.frames(1, 0.1);
    EXPECT_FALSE(g.pet().moving);
    EXPECT_FALSE(g.walk_marker().visible);
}

TEST(Walking, AStepNeverOvershootsARoutePoint) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.walk_to(ZuliConnectedHouse::room_spawn(3));
    // With the index starting at 1, more than two points means at least one turn before the goal,
    // which is where an overshoot would show.
    ASSERT_GT(g.life().route.size(), 2u);
    // Each 0.1 s step moves at most 0.175, and a step that reaches a point stops on it.
    for (int i = 0; i < 40 && g.life().route_index < static_cast<int64_t>(g.life().route.size()); ++i) {
        // 0.175 in 0.1 s is a speed of 1.75 per second. The distance is taken over a single frame,
        // so a jump cannot hide in an average, and 1e-4 covers float rounding.
        const glm::vec3 before = g.pet().position;
        f.frames(1, 0.1);
        EXPECT_LE(glm::distance(before, g.pet().position), 0.175f + 1e-4f);
    }
}

TEST(Walking, NoRouteChangesNothing) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    // The sleep gives the failed walk something to disturb: a walk that finds a route ends the
    // sleep, as AFloorTapWakesWithoutStretching shows.
    g.care("moon");
    const double action = g.care_state().action_time;
    g.walk_to({40.0f, 0.0f, 40.0f});  // far outside the house
    EXPECT_TRUE(g.life().route.empty());
    // Exact equality holds because no frame runs between the two readings, so the action timer has
    // no chance to count down.
    EXPECT_EQ(g.care_state().action_time, action);
    EXPECT_EQ(g.pet().mood, Mood::Sleep);
    EXPECT_EQ(g.life().marker_time, 0.0);
}

TEST(Sleep, EnergyRisesAndTheWakeUpStretches) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.state().energy = 20;
    g.care("moon");
    // Twenty frames are 2 s, so energy must climb from 20 by at least 4, a net gain of 2 per
    // second.
    f.frames(20, 0.1);
    EXPECT_GE(g.state().energy, 24.0);
    // The frame the sleep runs out.
    for (int i = 0; i < 200 && g.pet().mood == Mood::Sleep; ++i) f.frames(1, 0.1);
    // The clock stands at 0 when home play starts, so it reads the length of the sleep directly.
    // The tolerance allows for one extra frame of 0.1 s when the summed steps fall just short of
    // 14.
    EXPECT_NEAR(g.clock(), 14.0, 0.15) << "a sleep lasts 14 s";
    EXPECT_EQ(g.pet().mood, Mood::Stretch);
    EXPECT_EQ(g.life().decision_clock, 5.0);
}

TEST(Sleep, AFloorTapWakesWithoutStretching) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.care("moon");
    g.walk_to(ZuliConnectedHouse::room_spawn(1));
    // No frame runs after walk_to, so the call itself must clear the action and set Idle. A sleep
    // that runs out by itself ends in Stretch instead.
    EXPECT_EQ(g.pet().mood, Mood::Idle);
    EXPECT_EQ(g.care_state().action_time, 0.0);
    EXPECT_FALSE(g.life().route.empty());
}

TEST(Flowers, AReachedFlowerIsFoundOnceAndAFarOneIsForgotten) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.find_flower(4);  // flower 4 lies in the living room
    // find_flower sets the walk going and notes the flower as pending; the album entry comes on
    // arrival.
    ASSERT_EQ(g.life().pending_discovery, 4);
    walk_until_done(f);
    f.frames(1, 0.1);
    // Comparing the whole list shows that flower 4 went in once and that no other flower was
    // picked up on the way.
    ASSERT_EQ(g.state().discoveries, std::vector<int64_t>{4});
    EXPECT_EQ(g.pet().mood, Mood::Happy);
    EXPECT_EQ(g.care_state().effect_icon, "spark");
    EXPECT_EQ(g.hud().status_label->text(), "Uma flor para o álbum!    1 / 6");
    EXPECT_EQ(g.last_note(), 1047);
    EXPECT_EQ(g.life().pending_discovery, -1);

    // A flower walked to and then walked away from is forgotten on arrival elsewhere.
    g.find_flower(2);
    ASSERT_EQ(g.life().pending_discovery, 2);
    g.change_room(0);  // a new walk, to the living room's middle
    // The new walk keeps the pending flower. It is settled at the end of the route, by how far the
    // pet then stands from it.
    ASSERT_EQ(g.life().pending_discovery, 2);
    walk_until_done(f);
    // This distance must hold first: if the walk ended close to flower 2, the next frame could
    // find it rather than forget it.
    ASSERT_GT(glm::distance(g.pet().position, g.house().treasure_positions[2]), 1.8f);
    f.frames(1, 0.1);
    EXPECT_EQ(g.life().pending_discovery, -1);
    EXPECT_EQ(g.state().discoveries.size(), 1u);
}

TEST(Decisions, ComeOnlyWhileIdleAndFollowTheRoll) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    // Standing idle, the first decision comes 5 s after home play began, then every 5 to 9 s.
    int decisions = 0;
    double previous_clock = g.life().decision_clock;
    for (int i = 0; i < 600; ++i) {
        f.frames(1, 0.1);
        // The clock counts down between frames, so a higher value than last time marks a fresh
        // decision.
        if (g.life().decision_clock > previous_clock) {
            ++decisions;
            // A walk sets the clock to 12, outside the 5 to 9 s range, so walks are counted but
            // left out of the range check, as are decisions that start an action.
            const bool walked = !g.life().route.empty() && g.life().decision_clock == 12.0;
            if (!walked && g.care_state().action_time <= 0.0) {
                // The lower bound gives way by one frame, because the new value may already have
                // lost 0.1 s when it is read here.
                EXPECT_GE(g.life().decision_clock, 5.0 - 0.1);
                EXPECT_LE(g.life().decision_clock, 9.0);
            }
        }
        previous_clock = g.life().decision_clock;
        EXPECT_GE(g.state().energy, 0.0);
        EXPECT_LE(g.state().energy, 100.0);
    }
    EXPECT_GT(decisions, 2) << "a minute of idle play brings several own decisions";
}

TEST(Decisions, HungryShowsTheBowlAndKeepsTheStretch) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.state().food = 5;  // hunger wins every roll
    // Full energy keeps tiredness from competing with hunger for the decision.
    g.state().energy = 100;
    g.pet().mood = Mood::Stretch;
    // Frames until the first own decision (5 s after home play began).
    for (int i = 0; i < 60 && g.care_state().effect_icon != "bowl"; ++i) f.frames(1, 0.1);
    EXPECT_EQ(g.pet().mood, Mood::Stretch);
    EXPECT_EQ(g.care_state().effect_icon, "bowl");
    EXPECT_DOUBLE_EQ(g.care_state().effect_time, 5.0 - 0.1) << "five seconds, one frame of them shown";
}

}  // namespace
