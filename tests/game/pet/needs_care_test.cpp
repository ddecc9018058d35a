// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/pet/pet_state.hpp"

namespace {

// A record that never touches the disk.
ZuliPetState offline() {
    ZuliPetState pet;
    pet.save_enabled = false;
    return pet;
}

}  // namespace

// The starting values are 78 food, 84 energy, 76 joy and 82 cleanliness. A hundred seconds take
// 4.5, 2.7, 3.4 and 2.5 from them, so the rates per second are 0.045, 0.027, 0.034 and 0.025.
TEST(Needs, TickRunsEachNeedDownAtItsRateAndStopsAtZero) {
    ZuliPetState pet = offline();
    pet.tick(100.0);
    EXPECT_DOUBLE_EQ(pet.food, 78.0 - 4.5);
    EXPECT_DOUBLE_EQ(pet.energy, 84.0 - 2.7);
    EXPECT_DOUBLE_EQ(pet.joy, 76.0 - 3.4);
    EXPECT_DOUBLE_EQ(pet.cleanliness, 82.0 - 2.5);

    pet.tick(-50.0);  // a clock going backwards never raises a need
    EXPECT_DOUBLE_EQ(pet.food, 78.0 - 4.5);

    // At those rates 100000 seconds would take at least 2500 points from each need, far more than
    // is left. The exact zeros show that a need stops at the floor and does not go negative.
    for (int i = 0; i < 100; ++i) pet.tick(1000.0);
    EXPECT_EQ(pet.food, 0.0);
    EXPECT_EQ(pet.energy, 0.0);
    EXPECT_EQ(pet.joy, 0.0);
    EXPECT_EQ(pet.cleanliness, 0.0);
}

// Food crosses the hunger limit of 40 after (78 - 40) / 0.045, about 844.4 seconds. After 8430
// steps of 0.1 it is near 40.065, still above, and two seconds later near 39.975. The other needs
// are well clear of their own limits by then, so only food can change the icon.
TEST(Needs, HungerShowsAfterAbout844SecondsOfPlay) {
    ZuliPetState pet = offline();
    for (int i = 0; i < 8430; ++i) pet.tick(0.1);
    EXPECT_EQ(pet.need(), "heart");
    pet.tick(2.0);
    EXPECT_EQ(pet.need(), "bowl");
}

TEST(Needs, CooldownsRunDownToZeroAndStay) {
    ZuliPetState pet = offline();
    pet.care_cooldowns = {{"bowl", 40.0}, {"wash", 5.0}};
    // The wash entry has less left than the tick takes, so it stops at 0 instead of reaching -5.
    // It also stays in the map, or at() below would throw.
    pet.tick(10.0);
    EXPECT_DOUBLE_EQ(pet.care_cooldowns.at("bowl"), 30.0);
    EXPECT_EQ(pet.care_cooldowns.at("wash"), 0.0);
}

struct NeedCase {
    double energy, food, cleanliness, joy;
    const char* icon;
};

// The rules run in a fixed order: energy below 32 gives moon, food below 40 bowl, cleanliness
// below 40 wash, joy below 42 ball, and otherwise heart. The limits are strict, so 32, 40, 40 and
// 42 together still give heart. With everything at 10 the first rule wins, even though all four
// hold.
TEST(Needs, MostPressingNeedTakesTheFirstRuleThatHolds) {
    const NeedCase cases[] = {
        {84, 78, 82, 76, "heart"}, {31.9, 78, 82, 76, "moon"}, {32, 39.9, 82, 76, "bowl"},
        {32, 40, 40, 42, "heart"}, {84, 78, 39.9, 76, "wash"}, {84, 78, 82, 41.9, "ball"},
        {10, 10, 10, 10, "moon"},  {50, 10, 10, 10, "bowl"},   {50, 50, 10, 10, "wash"},
    };
    for (const NeedCase& c : cases) {
        ZuliPetState pet = offline();
        pet.energy = c.energy;
        pet.food = c.food;
        pet.cleanliness = c.cleanliness;
        pet.joy = c.joy;
        EXPECT_EQ(pet.need(), c.icon) << c.energy << " " << c.food << " " << c.cleanliness << " " << c.joy;
    }
}

struct ChoiceCase {
    double energy, food, curiosity, sociability, playfulness, roll;
    const char* activity;
};

// Once sleep and hunger are ruled out, the roll is scaled by the sum of the weights and walked
// through curiosity, sociability and playfulness in that order. With the default traits a roll of
// 0.5 lands at 1.23, past 0.82 but below 1.56, so it gives attention.
TEST(Activity, ChoiceFollowsNeedsThenTraitWeights) {
    const ChoiceCase cases[] = {
        // default traits, sum 2.46
        {84, 78, 0.82, 0.74, 0.9, 0.3, "explore"},
        {84, 78, 0.82, 0.74, 0.9, 0.5, "attention"},
        {84, 78, 0.82, 0.74, 0.9, 0.7, "play"},
        // exactly on a boundary goes to the later activity
        {84, 78, 0.25, 0.25, 0.5, 0.2499, "explore"},
        {84, 78, 0.25, 0.25, 0.5, 0.25, "attention"},
        {84, 78, 0.25, 0.25, 0.5, 0.4999, "attention"},
        {84, 78, 0.25, 0.25, 0.5, 0.5, "play"},
        {84, 78, 1.0, 0.01, 0.01, 0.5, "explore"},
        {84, 78, 0.01, 1.0, 0.01, 0.5, "attention"},
        // zero traits weigh 0.01 each: three equal thirds
        {84, 78, 0, 0, 0, 0.33, "explore"},
        {84, 78, 0, 0, 0, 0.34, "attention"},
        {84, 78, 0, 0, 0, 0.66, "attention"},
        {84, 78, 0, 0, 0, 0.67, "play"},
        // rolls outside 0..1
        {84, 78, 0.82, 0.74, 0.9, -3.0, "explore"},
        {84, 78, 0.82, 0.74, 0.9, 1.0, "play"},
        {84, 78, 1.0, 1.0, 0.0, 7.0, "play"},
        {84, 78, 100.0, 0.01, 0.01, 1.0, "attention"},  // the top roll counts as 0.9999
        // needs first: sleep below 25, then hunger below 40
        {12, 10, 0.82, 0.74, 0.9, 0.0, "sleep"},
        {12, 90, 0.82, 0.74, 0.9, 1.0, "sleep"},
        {24.99, 10, 0.82, 0.74, 0.9, 0.5, "sleep"},
        {25, 39.9, 0.82, 0.74, 0.9, 0.0, "hungry"},
        {25, 39.9, 0.82, 0.74, 0.9, 1.0, "hungry"},
        {25, 40, 0.82, 0.74, 0.9, 0.0, "explore"},
    };
    // The row with curiosity 100 pins the cap on the roll: 0.9999 of 100.02 is about 100.01 less a
    // hair, inside the narrow attention band from 100 to 100.01. An uncapped roll of 1.0 would
    // give play.
    for (const ChoiceCase& c : cases) {
        ZuliPetState pet = offline();
        pet.energy = c.energy;
        pet.food = c.food;
        pet.traits = {
            {"curiosity", c.curiosity}, {"sociability", c.sociability}, {"playfulness", c.playfulness}};
        pet.joy = 0.0;  // joy and cleanliness play no part
        pet.cleanliness = 0.0;
        EXPECT_EQ(pet.choose_activity(c.roll), c.activity)
            << "energy " << c.energy << " food " << c.food << " traits " << c.curiosity << "/"
            << c.sociability << "/" << c.playfulness << " roll " << c.roll;
    }
}

struct CareCase {
    const char* action;
    double food, energy, joy, cleanliness;                      // before
    double want_food, want_energy, want_joy, want_cleanliness;  // after
    int64_t want_affection;
    const char* stat_key;
};

// Bowl adds 28 food, heart 16 joy and 1 affection, ball 22 joy for 3 energy, and wash 35
// cleanliness, while moon moves no need. Results stay within 0 and 100: a ball at 2 energy leaves
// 0, and a bowl at 90 food leaves 100.
TEST(Care, EachActionAppliesItsEffectAndGivesExperienceUnderItsKey) {
    const CareCase cases[] = {
        {"bowl", 40, 50, 50, 50, 68, 50, 50, 50, 0, "feed"},
        {"bowl", 90, 50, 50, 50, 100, 50, 50, 50, 0, "feed"},
        {"heart", 50, 50, 90, 50, 50, 50, 100, 50, 1, "heart"},
        {"heart", 50, 50, 10, 50, 50, 50, 26, 50, 1, "heart"},
        {"ball", 50, 2, 50, 50, 50, 0, 72, 50, 0, "ball"},
        {"ball", 50, 60, 90, 50, 50, 57, 100, 50, 0, "ball"},
        {"moon", 30, 20, 30, 30, 30, 20, 30, 30, 0, "moon"},
        {"wash", 50, 50, 50, 20, 50, 50, 50, 55, 0, "wash"},
        {"wash", 50, 50, 50, 80, 50, 50, 50, 100, 0, "wash"},
    };
    for (const CareCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " from food/energy/joy/cleanliness " + std::to_string(c.food) +
                     "/" + std::to_string(c.energy) + "/" + std::to_string(c.joy) + "/" +
                     std::to_string(c.cleanliness));
        ZuliPetState pet = offline();
        pet.food = c.food;
        pet.energy = c.energy;
        pet.joy = c.joy;
        pet.cleanliness = c.cleanliness;
        pet.care(c.action);
        EXPECT_DOUBLE_EQ(pet.food, c.want_food);
        EXPECT_DOUBLE_EQ(pet.energy, c.want_energy);
        EXPECT_DOUBLE_EQ(pet.joy, c.want_joy);
        EXPECT_DOUBLE_EQ(pet.cleanliness, c.want_cleanliness);
        EXPECT_EQ(pet.affection, c.want_affection);
        EXPECT_EQ(pet.xp, 3);
        // Comparing whole maps also proves that no other key was touched. The two maps use
        // different keys for feeding: the count goes under "feed", the cooldown under the action
        // name "bowl".
        EXPECT_EQ(pet.stats, (std::map<std::string, int64_t>{{c.stat_key, 1}}));
        EXPECT_EQ(pet.care_cooldowns, (std::map<std::string, double>{{c.action, 40.0}}));
    }
}

TEST(Care, AnUnknownActionChangesNothing) {
    ZuliPetState pet = offline();
    nlohmann::json before = pet.to_data();
    pet.care("jump");
    EXPECT_EQ(pet.to_data(), before);
    // Cooldowns are not part of to_data(), so the comparison above cannot see them and they need a
    // check of their own.
    EXPECT_TRUE(pet.care_cooldowns.empty());
}

TEST(Care, ExperienceWaitsFortySecondsPerActionButTheEffectDoesNot) {
    ZuliPetState pet = offline();
    pet.joy = 10.0;
    pet.care("heart");
    pet.care("heart");
    // Both pats add 16 joy, 10 to 42, and one affection each, but only the first gives the 3
    // experience and raises the count.
    EXPECT_DOUBLE_EQ(pet.joy, 42.0);
    EXPECT_EQ(pet.affection, 2);
    EXPECT_EQ(pet.xp, 3);
    EXPECT_EQ(pet.stats.at("heart"), 1);

    pet.care("bowl");  // another action has its own cooldown
    EXPECT_EQ(pet.xp, 6);

    // Half a second of the heart cooldown is left, so this pat earns nothing. It must not restart
    // the cooldown either: if it did, the next half second would leave 39.5 and the pat after it
    // would earn nothing.
    pet.tick(39.5);
    pet.care("heart");
    EXPECT_EQ(pet.xp, 6);
    pet.tick(0.5);
    pet.care("heart");
    EXPECT_EQ(pet.xp, 9);
    EXPECT_EQ(pet.stats.at("heart"), 2);
    EXPECT_DOUBLE_EQ(pet.care_cooldowns.at("heart"), 40.0);
}

TEST(Care, FeedingsWithinOneCooldownCountOnceTowardsTheirQuest) {
    ZuliPetState pet = offline();
    for (int i = 0; i < 3; ++i) pet.care("bowl");
    EXPECT_EQ(pet.quest_progress("feed"), 1);
    EXPECT_TRUE(pet.milestones.empty());
    // Each wait of 40 seconds ends the cooldown, so these two feedings count and bring the total
    // to the quest's target of 3. Five feedings in all give 3 times 3 experience plus the quest's
    // 10.
    for (int i = 0; i < 2; ++i) {
        pet.tick(40.0);
        pet.care("bowl");
    }
    EXPECT_EQ(pet.milestones, std::vector<std::string>{"feed"});
    EXPECT_EQ(pet.xp, 3 * 3 + 10);
    EXPECT_EQ(pet.stats.count("bowl"), 0u);
}
