// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/pet/pet_state.hpp"
#include "support/temp_dir.hpp"

namespace {

ZuliPetState offline(int64_t xp = 0) {
    ZuliPetState pet;
    pet.save_enabled = false;
    pet.xp = xp;
    return pet;
}

// A record that saves into `dir`, so the tests can see whether it saved.
ZuliPetState saving_into(const TempDir& dir, int64_t xp = 0) {
    ZuliPetState pet;
    pet.save_path = dir.file("zuli_save.json");
    pet.xp = xp;
    return pet;
}

}  // namespace

TEST(Progress, QuestTableHoldsTheSixQuestsInOrder) {
    const Quest want[] = {
        {"explore", "home", "Conhecer a casa", 4, 10},     {"feed", "bowl", "Três lanchinhos", 3, 10},
        {"heart", "heart", "Carinho de sobra", 3, 10},     {"variety", "cards", "Brincar de tudo", 3, 20},
        {"discover", "spark", "Flores escondidas", 6, 25}, {"games", "star", "Seis aventuras", 6, 20},
    };
    // This has to be an assertion that stops the test, because the loop below indexes the real
    // table by the expected size.
    ASSERT_EQ(ZuliPetState::QUESTS.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const Quest& q = ZuliPetState::QUESTS[i];
        // Tying the members compares them one by one, so Quest needs no equality operator of its
        // own.
        EXPECT_EQ(std::tie(q.id, q.icon, q.title, q.target, q.xp),
                  std::tie(want[i].id, want[i].icon, want[i].title, want[i].target, want[i].xp));
    }
}

// Levels 2 to 5 start at 25, 60, 110 and 175 experience. Progress is the share of the current
// level's span: at 40 it is (40 - 25) / (60 - 25), or 15/35. Level 5 has no next threshold, so
// progress stays at 1.0 there.
TEST(Progress, LevelAndProgressFollowTheThresholds) {
    struct Case {
        int64_t xp, level;
        double progress;
    };
    const Case cases[] = {
        {0, 1, 0.0},         {24, 1, 24.0 / 25}, {25, 2, 0.0},        {40, 2, 15.0 / 35},
        {59, 2, 34.0 / 35},  {60, 3, 0.0},       {109, 3, 49.0 / 50}, {110, 4, 0.0},
        {174, 4, 64.0 / 65}, {175, 5, 1.0},      {1000000, 5, 1.0},
    };
    for (const Case& c : cases) {
        ZuliPetState pet = offline(c.xp);
        EXPECT_EQ(pet.level(), c.level) << c.xp;
        EXPECT_DOUBLE_EQ(pet.level_progress(), c.progress) << c.xp;
    }
}

TEST(Progress, ExperienceNeverPassesTheCap) {
    ZuliPetState pet = offline(999995);
    // A win gives 12 experience, which would make 1000007, so the total is cut to the cap.
    pet.reward("hide");
    EXPECT_EQ(pet.xp, 1000000);
    pet.stats["heart"] = 2;
    pet.record("heart", 3);  // completes "heart" at the cap: the bonus adds nothing
    EXPECT_EQ(pet.xp, 1000000);
    EXPECT_EQ(pet.milestones, std::vector<std::string>{"heart"});
}

// Explore, variety and discover count the lists of rooms, badges and flowers; feed, heart and
// games read their counters. The explore and discover counters are set to 9 and 8 here to show
// that they are ignored. Progress is not cut at the target, so heart reads 7 of 3, and an id that
// is no quest reads 0.
TEST(Progress, QuestProgressCountsWhatEachQuestNames) {
    ZuliPetState pet = offline();
    pet.visited = {0, 2};
    pet.badges = {"hide", "memory", "bubbles"};
    pet.discoveries = {5};
    pet.stats = {{"feed", 2}, {"heart", 7}, {"games", 4}, {"explore", 9}, {"discover", 8}};
    const std::pair<const char*, int64_t> cases[] = {
        {"explore", 2}, {"feed", 2}, {"heart", 7}, {"variety", 3}, {"discover", 1}, {"games", 4}, {"moon", 0},
    };
    for (auto [id, progress] : cases) EXPECT_EQ(pet.quest_progress(id), progress) << id;
}

TEST(Progress, FirstVisitsGiveExperienceAndTheFourthCompletesExplore) {
    ZuliPetState pet = offline(190);
    for (int64_t room : {2, 0, 3}) pet.visit(room);
    // Three first visits at 3 experience each take 190 to 199. The fourth adds 3 and the quest's
    // 10, making 212.
    EXPECT_EQ(pet.xp, 199);
    EXPECT_TRUE(pet.milestones.empty());
    pet.visit(1);
    EXPECT_EQ(pet.xp, 212);
    EXPECT_EQ(pet.milestones, std::vector<std::string>{"explore"});
    for (int64_t room : {1, 2, -1, 4}) pet.visit(room);  // again, or not a room
    EXPECT_EQ(pet.xp, 212);
    // Rooms stay in the order of their first visit, and the refused visits raise neither the list
    // nor the counter.
    EXPECT_EQ(pet.visited, (std::vector<int64_t>{2, 0, 3, 1}));
    EXPECT_EQ(pet.stats.at("explore"), 4);
}

TEST(Progress, SixFlowersGiveFiftyFiveAndEachNewOneIsSaved) {
    TempDir dir;
    ZuliPetState pet = saving_into(dir);
    for (int64_t flower : {4, 0, 5, 1, 3}) {
        EXPECT_TRUE(pet.discover(flower));
        // Reading the file back after each flower shows that discover() saves by itself, without a
        // separate save_game() call.
        EXPECT_EQ(ZuliPetState::read_json(pet.save_path)->at("discoveries"), nlohmann::json(pet.discoveries));
    }
    EXPECT_EQ(pet.xp, 25);
    EXPECT_TRUE(pet.discover(2));
    // The sixth flower gives its own 5 and the quest's 25 on top of the 25 so far.
    EXPECT_EQ(pet.xp, 55);
    EXPECT_EQ(pet.milestones, std::vector<std::string>{"discover"});

    // With the file gone, a save made by one of the refused calls below would bring it back and be
    // noticed.
    std::filesystem::remove(pet.save_path);
    for (int64_t flower : {2, -1, 6}) EXPECT_FALSE(pet.discover(flower)) << flower;
    EXPECT_EQ(pet.xp, 55);
    EXPECT_EQ(pet.discoveries.size(), 6u);
    EXPECT_FALSE(std::filesystem::exists(pet.save_path));
}

TEST(Progress, RewardsGiveStarsBadgesAndTheGameQuests) {
    TempDir dir;
    ZuliPetState pet = saving_into(dir);
    pet.joy = 90.0;
    pet.reward("hide");
    EXPECT_EQ(pet.stars, 1);
    EXPECT_EQ(pet.xp, 12);
    EXPECT_DOUBLE_EQ(pet.joy, 100.0);
    EXPECT_EQ(pet.stats.at("games"), 1);
    EXPECT_EQ(ZuliPetState::read_json(pet.save_path)->at("stars"), 1);

    pet.reward("hide");
    EXPECT_EQ(pet.stars, 2);
    EXPECT_EQ(pet.xp, 24);
    EXPECT_EQ(pet.badges, std::vector<std::string>{"hide"});

    pet.reward("bubbles");
    pet.reward("memory");  // the third different game
    // The second "hide" win added no badge, so variety reaches its target of 3 only with "memory"
    // and pays its 20 here.
    EXPECT_EQ(pet.xp, 24 + 12 + 12 + 20);
    pet.reward("memory");
    pet.reward("memory");  // the sixth win
    EXPECT_EQ(pet.xp, 68 + 12 + 12 + 20);
    EXPECT_EQ(pet.milestones, (std::vector<std::string>{"variety", "games"}));
    EXPECT_EQ(pet.badges, (std::vector<std::string>{"hide", "bubbles", "memory"}));

    // One win may complete two quests at once: it is both the third badge and the sixth win, so it
    // gives 12 + 20 + 20.
    ZuliPetState both = offline();
    both.badges = {"hide", "bubbles"};
    both.stats["games"] = 5;
    both.reward("memory");
    EXPECT_EQ(both.xp, 52);
}

// Reading data completes no quest and pays no bonus. The next event checks every quest, not just
// its own: a moon record worth 3 also completes explore and heart, in the order of the quest
// table, for 10 each.
TEST(Progress, QuestsMetByLoadedDataCompleteAtTheNextEvent) {
    ZuliPetState pet = offline();
    pet.apply_data({{"xp", 40}, {"visited", {0, 1, 2, 3}}, {"stats", {{"heart", 5}}}, {"badges", {"hide"}}});
    EXPECT_TRUE(pet.milestones.empty());
    EXPECT_EQ(pet.xp, 40);
    pet.record("moon", 3);
    EXPECT_EQ(pet.milestones, (std::vector<std::string>{"explore", "heart"}));
    EXPECT_EQ(pet.xp, 40 + 3 + 10 + 10);
}

// Choice 0 is open from the start. Scarves 1 and 2 need levels 2 and 3, accessories 1 and 2 levels
// 4 and 5, and themes 1 and 2 levels 3 and 5. An index outside 0 to 2 or an unknown kind is
// refused at any experience.
TEST(Unlocks, EachChoiceNeedsItsLevel) {
    struct Case {
        const char* kind;
        int64_t index, xp;
        bool wearable;
    };
    const Case cases[] = {
        {"scarf", 0, 0, true},        {"accessory", 0, 0, true},     {"theme", 0, 0, true},
        {"scarf", 1, 24, false},      {"scarf", 1, 25, true},        {"scarf", 2, 59, false},
        {"scarf", 2, 60, true},       {"accessory", 1, 109, false},  {"accessory", 1, 110, true},
        {"accessory", 2, 174, false}, {"accessory", 2, 175, true},   {"theme", 1, 59, false},
        {"theme", 1, 60, true},       {"theme", 2, 174, false},      {"theme", 2, 175, true},
        {"scarf", 3, 1000000, false}, {"scarf", -1, 1000000, false}, {"hat", 0, 1000000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offline(c.xp).can_wear(c.kind, c.index), c.wearable)
            << c.kind << " " << c.index << " " << c.xp;
    }
}

TEST(Unlocks, EquipPutsOnOnlyWhatIsUnlockedAndSaves) {
    TempDir dir;
    ZuliPetState pet = saving_into(dir);
    // This data has no experience, so it is worked out as 12 for each star, 96 here. That is level
    // 3, short of the 110 that accessory 1 needs.
    pet.apply_data({{"version", 1}, {"stars", 8}, {"food", 60}, {"badges", {"hide"}}});
    ASSERT_EQ(pet.xp, 96);
    EXPECT_FALSE(pet.equip("accessory", 1));
    EXPECT_EQ(pet.accessory, 0);
    EXPECT_FALSE(std::filesystem::exists(pet.save_path));

    pet.xp = 190;
    // Pointers to members let one loop check all three fields; note that the kind "scarf" is
    // stored in scarf_color.
    const std::pair<const char*, int64_t ZuliPetState::*> kinds[] = {{"scarf", &ZuliPetState::scarf_color},
                                                                     {"accessory", &ZuliPetState::accessory},
                                                                     {"theme", &ZuliPetState::theme}};
    for (auto [kind, field] : kinds) {
        EXPECT_TRUE(pet.equip(kind, 2)) << kind;
        EXPECT_EQ(pet.*field, 2) << kind;
        // Deleting the file first makes the second equip() prove its own save.
        std::filesystem::remove(pet.save_path);
        EXPECT_TRUE(pet.equip(kind, 2)) << kind;  // the same choice again still saves
        EXPECT_TRUE(std::filesystem::exists(pet.save_path)) << kind;
    }
    EXPECT_EQ(ZuliPetState::read_json(pet.save_path)->at("theme"), 2);
}
