// Nuvi's walks, sleep, flowers and own decisions.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/controller/game_fixture.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/label.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

// Home frames of 0.1 s until the walk is over (at most `limit`).
int walk_until_done(GameFixture& f, int limit = 500) {
    int steps = 0;
    while (f.game.route_index < static_cast<int64_t>(f.game.route.size()) && steps < limit) {
        f.frames(1, 0.1);
        ++steps;
    }
    return steps;
}

TEST(Walking, FromTheLivingRoomToTheBedroomAlongTheRoute) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    const glm::vec3 start = g.pet->position;
    const glm::vec3 bedroom = ZuliConnectedHouse::room_spawn(2);
    const int64_t xp_before = g.state.xp;
    g.walk_to(bedroom);
    ASSERT_GE(g.route.size(), 5u);
    EXPECT_EQ(g.route_index, 1);
    EXPECT_EQ(g.decision_clock, 12.0);
    EXPECT_DOUBLE_EQ(g.marker_time, 1.1);
    EXPECT_NEAR(g.walk_marker->position.y, 0.1f, 1e-6);
    f.frames(1, 0.1);
    EXPECT_TRUE(g.walk_marker->visible);
    EXPECT_TRUE(g.pet->moving);

    walk_until_done(f);
    EXPECT_LT(glm::distance(g.pet->position, bedroom), 0.6f);
    EXPECT_GT(glm::distance(g.pet->position, start), 5.0f);
    EXPECT_EQ(g.pet_room, 2);
    EXPECT_EQ(g.state.room, 2) << "the saved room follows the pet";
    EXPECT_GT(g.state.xp, xp_before) << "first visits give experience";
    f.frames(1, 0.1);
    EXPECT_FALSE(g.pet->moving);
    EXPECT_FALSE(g.walk_marker->visible);
}

TEST(Walking, AStepNeverOvershootsARoutePoint) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.walk_to(ZuliConnectedHouse::room_spawn(3));
    ASSERT_GT(g.route.size(), 2u);
    // Each 0.1 s step moves at most 0.175, and a step that reaches a point stops on it.
    for (int i = 0; i < 40 && g.route_index < static_cast<int64_t>(g.route.size()); ++i) {
        const glm::vec3 before = g.pet->position;
        f.frames(1, 0.1);
        EXPECT_LE(glm::distance(before, g.pet->position), 0.175f + 1e-4f);
    }
}

TEST(Walking, NoRouteChangesNothing) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.care("moon");
    const double action = g.action_time;
    g.walk_to({40.0f, 0.0f, 40.0f});  // far outside the house
    EXPECT_TRUE(g.route.empty());
    EXPECT_EQ(g.action_time, action);
    EXPECT_EQ(g.pet->mood, "sleep");
    EXPECT_EQ(g.marker_time, 0.0);
}

TEST(Sleep, EnergyRisesAndTheWakeUpStretches) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.state.energy = 20;
    g.care("moon");
    g.update_pet(2.0);
    EXPECT_GE(g.state.energy, 24.0);
    g.update_pet(12.5);
    EXPECT_EQ(g.pet->mood, "stretch");
    EXPECT_EQ(g.decision_clock, 5.0);
}

TEST(Sleep, AFloorTapWakesWithoutStretching) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.care("moon");
    g.walk_to(ZuliConnectedHouse::room_spawn(1));
    EXPECT_EQ(g.pet->mood, "idle");
    EXPECT_EQ(g.action_time, 0.0);
    EXPECT_FALSE(g.route.empty());
}

TEST(Flowers, AReachedFlowerIsFoundOnceAndAFarOneIsForgotten) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.pending_discovery = 4;  // flower 4 lies in the living room
    g.walk_to(g.house->treasure_positions[4]);
    walk_until_done(f);
    f.frames(1, 0.1);
    ASSERT_EQ(g.state.discoveries, std::vector<int64_t>{4});
    EXPECT_EQ(g.pet->mood, "happy");
    EXPECT_EQ(g.effect_icon, "spark");
    EXPECT_EQ(g.status_label->text(), "Uma flor para o álbum!    1 / 6");
    EXPECT_EQ(g.last_note, 1047);
    EXPECT_EQ(g.pending_discovery, -1);

    // A flower pointed at from where the pet cannot get close is forgotten on arrival.
    g.action_time = 0;
    g.pending_discovery = 2;
    g.route.clear();
    f.frames(1, 0.1);
    EXPECT_EQ(g.pending_discovery, -1);
    EXPECT_EQ(g.state.discoveries.size(), 1u);
}

TEST(Decisions, ComeOnlyWhileIdleAndFollowTheRoll) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    // Standing idle, the first decision comes 5 s after home play began, then every 5 to 9 s.
    int decisions = 0;
    double previous_clock = g.decision_clock;
    for (int i = 0; i < 600; ++i) {
        f.frames(1, 0.1);
        if (g.decision_clock > previous_clock) {
            ++decisions;
            const bool walked = !g.route.empty() && g.decision_clock == 12.0;
            if (!walked && g.action_time <= 0.0) {
                EXPECT_GE(g.decision_clock, 5.0 - 0.1);
                EXPECT_LE(g.decision_clock, 9.0);
            }
        }
        previous_clock = g.decision_clock;
        EXPECT_GE(g.state.energy, 0.0);
        EXPECT_LE(g.state.energy, 100.0);
    }
    EXPECT_GT(decisions, 2) << "a minute of idle play brings several own decisions";
}

TEST(Decisions, HungryShowsTheBowlAndKeepsTheStretch) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.state.food = 5;  // hunger wins every roll
    g.state.energy = 100;
    g.pet->mood = "stretch";
    g.decision_clock = 0.05;
    g.update_pet(0.1);
    EXPECT_EQ(g.pet->mood, "stretch");
    EXPECT_EQ(g.effect_icon, "bowl");
    EXPECT_EQ(g.effect_time, 5.0);
}

}  // namespace
