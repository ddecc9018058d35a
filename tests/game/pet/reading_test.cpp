// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/pet/pet_state.hpp"

using nlohmann::json;

namespace {

// A record far from the defaults, so "unchanged" and "fallback" read differently.
ZuliPetState worn_record() {
    ZuliPetState pet;
    pet.save_enabled = false;
    pet.food = pet.energy = pet.joy = pet.cleanliness = 10.0;
    pet.affection = pet.stars = 7;
    pet.room = 2;
    pet.pet_name = "Bia";
    pet.pet_gender = "girl";
    pet.coat = "grey";
    pet.sound = false;
    pet.traits = {{"curiosity", 0.5}, {"sociability", 0.5}, {"playfulness", 0.5}};
    pet.badges = {"bubbles"};
    // Level 5, which is needed for the three choices of 2 below to count as unlocked when this
    // record's data is read back.
    pet.xp = 500;
    pet.stats = {{"feed", 9}};
    pet.visited = {2};
    pet.discoveries = {4};
    pet.milestones = {"feed"};
    pet.scarf_color = pet.accessory = pet.theme = 2;
    // Cooldowns are not stored, so reading data must leave this entry alone; the member test
    // checks that after each case.
    pet.care_cooldowns = {{"heart", 12.0}};
    return pet;
}

}  // namespace

// The fallback of -7 lies outside the range 0 to 100, so a fallback cannot be mistaken for a
// clamped value. Numeric strings and booleans do not count as numbers. A huge finite value such as
// 1e300 is clamped to 100, while infinity and NaN give the fallback.
TEST(Reading, SafeNumberClampsFiniteNumbersAndFallsBackOtherwise) {
    const std::pair<json, double> cases[] = {
        {5, 5.0},
        {12.5, 12.5},
        {-3, 0.0},
        {1e300, 100.0},
        {json(UINT64_MAX), 100.0},
        {"5", -7.0},
        {true, -7.0},
        {nullptr, -7.0},
        {json::array({5}), -7.0},
        {json::object(), -7.0},
        {std::numeric_limits<double>::quiet_NaN(), -7.0},
        {std::numeric_limits<double>::infinity(), -7.0},
    };
    for (const auto& [value, want] : cases) {
        // the fallback itself is not clamped
        EXPECT_EQ(ZuliPetState::safe_number(value, -7.0, 0.0, 100.0), want) << value.dump();
    }
}

// A float counts when it is whole, so 2.0 is index 2, but 2.5 is dropped and not rounded. With a
// count of 4 the first list keeps 3, 1 and 2: the second 3 is a duplicate, -1 and 4 are out of
// range, and "0" is a string. Since -0.0 equals 0, it is a duplicate too. A value that is no array
// gives an empty list.
TEST(Reading, ValidIndicesKeepWholeNewIndicesInRangeInListOrder) {
    const std::tuple<json, int64_t, std::vector<int64_t>> cases[] = {
        {json::parse(R"([3, 1, 3, 2.0, 2.5, -1, 4, "0"])"), 4, {3, 1, 2}},
        {json::parse(R"([5, 6, 0, 5.0, null, true, [1], 1e300, -0.5])"), 6, {5, 0}},
        {json::parse(R"([0, -0.0])"), 4, {0}},
        {json::parse(R"([2.5, 0.5, 3, 1.0000001])"), 4, {3}},
        {json::parse(R"({"0": 1})"), 4, {}},
        {json::parse(R"("0")"), 4, {}},
        {json(nullptr), 4, {}},
    };
    for (const auto& [value, count, want] : cases) {
        EXPECT_EQ(ZuliPetState::valid_indices(value, count), want) << value.dump();
    }
}

// Two kinds of fallback apply. A bad need goes back to the new game's value, such as 78 for food,
// and a bad counter or list to 0 or empty. A bad name, gender, coat, sound or trait keeps what the
// record already had, here the worn one.
TEST(Reading, EachMemberFollowsItsRule) {
    // The input is read over a fresh worn record, and the named member of the resulting data must
    // equal the wanted JSON.
    struct Case {
        const char* input;
        const char* member;
        const char* want;
    };
    // Whole numbers are cut, not rounded, so 3.7 stars become 3. Experience that is missing or no
    // number comes from the stars, 12 each and capped. Stats given as an object, even an empty
    // one, yield all eight counters, while anything else yields an empty map. Milestones are put
    // in quest order, while badges and rooms keep the order of the list.
    const Case cases[] = {
        {R"({"food": -50})", "food", "0.0"},
        {R"({"food": 12.5})", "food", "12.5"},
        {R"({"food": true})", "food", "78.0"},
        {R"({"energy": 190})", "energy", "100.0"},
        {R"({"energy": "x"})", "energy", "84.0"},
        {R"({"joy": "bad"})", "joy", "76.0"},
        {R"({"joy": 4e1})", "joy", "40.0"},
        {R"({"cleanliness": null})", "cleanliness", "82.0"},
        {R"({"cleanliness": 33})", "cleanliness", "33.0"},
        {R"({"affection": 2e6})", "affection", "1000000"},
        {R"({})", "affection", "0"},
        {R"({"stars": 3.7})", "stars", "3"},
        {R"({"stars": -2})", "stars", "0"},
        {R"({"room": 2.9})", "room", "2"},
        {R"({"room": 99})", "room", "3"},
        {R"({"room": "1"})", "room", "0"},
        {R"({"pet_name": "Lua"})", "pet_name", R"("Lua")"},
        {R"({"pet_name": ""})", "pet_name", R"("")"},
        {R"({"pet_name": 5})", "pet_name", R"("Bia")"},
        {R"({"pet_name": "abcdefghijklmnopqrstuvwxyz0123"})", "pet_name", R"("abcdefghijklmnopqrstuvwx")"},
        {R"({"pet_gender": "boy"})", "pet_gender", R"("boy")"},
        {R"({"pet_gender": "girl"})", "pet_gender", R"("girl")"},
        {R"({"pet_gender": "Girl"})", "pet_gender", R"("girl")"},
        {R"({"pet_gender": "dragon"})", "pet_gender", R"("girl")"},
        {R"({"pet_gender": 1})", "pet_gender", R"("girl")"},
        {R"({"pet_gender": ["boy"]})", "pet_gender", R"("girl")"},
        {R"({})", "pet_gender", R"("girl")"},
        {R"({"coat": "cream"})", "coat", R"("cream")"},
        {R"({"coat": "ginger"})", "coat", R"("ginger")"},
        {R"({"coat": "cocoa"})", "coat", R"("cocoa")"},
        {R"({"coat": "snow"})", "coat", R"("snow")"},
        {R"({"coat": "purple"})", "coat", R"("grey")"},
        {R"({"coat": " cream"})", "coat", R"("grey")"},
        {R"({"coat": 2})", "coat", R"("grey")"},
        {R"({"coat": null})", "coat", R"("grey")"},
        {R"({"sound": true})", "sound", "true"},
        {R"({"sound": "false"})", "sound", "false"},
        {R"({"sound": 1})", "sound", "false"},
        {R"({"traits": {"curiosity": 12}})", "traits",
         R"({"curiosity": 1.0, "sociability": 0.5, "playfulness": 0.5})"},
        {R"({"traits": {"sociability": -1, "playfulness": "a", "x": 3}})", "traits",
         R"({"curiosity": 0.5, "sociability": 0.0, "playfulness": 0.5})"},
        {R"({"traits": [1, 1, 1]})", "traits",
         R"({"curiosity": 0.5, "sociability": 0.5, "playfulness": 0.5})"},
        {R"({"badges": ["memory", "hide", "memory", "explore", 3]})", "badges", R"(["memory", "hide"])"},
        {R"({"badges": "hide"})", "badges", "[]"},
        {R"({"xp": 1e9})", "xp", "1000000"},
        {R"({"xp": -5})", "xp", "0"},
        {R"({"xp": 99.9})", "xp", "99"},
        {R"({"stars": 8})", "xp", "96"},
        {R"({"stars": 8, "xp": "9"})", "xp", "96"},
        {R"({"stars": 1000000})", "xp", "1000000"},
        {R"({})", "stats", "{}"},
        {R"({"stats": []})", "stats", "{}"},
        {R"({"stats": {}})", "stats",
         R"({"explore": 0, "feed": 0, "heart": 0, "moon": 0, "wash": 0, "ball": 0, "games": 0, "discover": 0})"},
        {R"({"stats": {"feed": 2.9, "heart": -1, "games": "x", "ball": 3e7, "bowl": 5}})", "stats",
         R"({"explore": 0, "feed": 2, "heart": 0, "moon": 0, "wash": 0, "ball": 1000000, "games": 0, "discover": 0})"},
        {R"({"visited": [3, 1, 3, 2.0, 2.5, -1, 4, "0"]})", "visited", "[3, 1, 2]"},
        {R"({"visited": 2})", "visited", "[]"},
        {R"({"discoveries": [5, 6, 0]})", "discoveries", "[5, 0]"},
        {R"({})", "discoveries", "[]"},
        {R"({"milestones": ["games", "explore", "memory", "explore"]})", "milestones",
         R"(["explore", "games"])"},
        {R"({"milestones": ["discover", "variety", "heart", "feed"]})", "milestones",
         R"(["feed", "heart", "variety", "discover"])"},
        {R"({"milestones": "games"})", "milestones", "[]"},
        {R"({"scarf_color": 2, "xp": 30})", "scarf_color", "0"},
        {R"({"scarf_color": 2, "xp": 60})", "scarf_color", "2"},
        {R"({"scarf_color": 1.9, "xp": 25})", "scarf_color", "1"},
        {R"({"scarf_color": 7, "xp": 500})", "scarf_color", "2"},
        {R"({"scarf_color": "2", "xp": 500})", "scarf_color", "0"},
        {R"({"accessory": 1, "xp": 109})", "accessory", "0"},
        {R"({"accessory": 1, "xp": 110})", "accessory", "1"},
        {R"({"accessory": 2, "xp": 174})", "accessory", "0"},
        {R"({"accessory": 2, "stars": 15})", "accessory", "2"},
        {R"({"theme": 1, "xp": 59})", "theme", "0"},
        {R"({"theme": 1, "xp": 60})", "theme", "1"},
        {R"({"theme": 2.7, "xp": 175})", "theme", "2"},
        {R"({"theme": -1, "xp": 175})", "theme", "0"},
    };
    for (const Case& c : cases) {
        // The last rows depend on experience. A choice is first clamped to 0 to 2, then drops to 0
        // if its level is not reached; it does not step down to a lower unlocked one, so scarf 2
        // at 30 experience gives 0 although scarf 1 is open. With 15 stars and no experience, the
        // derived 180 opens accessory 2.
        ZuliPetState pet = worn_record();
        pet.apply_data(json::parse(c.input));
        // Comparing parsed JSON ignores key order and treats 2 and 2.0 as equal, so this does not
        // check number types.
        EXPECT_EQ(pet.to_data().at(c.member), json::parse(c.want)) << c.input;
        EXPECT_EQ(pet.care_cooldowns, (std::map<std::string, double>{{"heart", 12.0}})) << c.input;
    }
}

// Only curiosity was given, and 12 is clamped to 1.0; the two traits left out keep the new
// record's 0.74 and 0.9.
TEST(Reading, TheSampleDamagedFileReadsIntoSafeValues) {
    ZuliPetState pet;
    pet.apply_data(json::parse(R"({"food": -50, "energy": 190, "joy": "bad", "room": 99,
                                   "traits": {"curiosity": 12}})"));
    EXPECT_EQ(pet.food, 0.0);
    EXPECT_EQ(pet.energy, 100.0);
    EXPECT_EQ(pet.joy, 76.0);
    EXPECT_EQ(pet.room, 3);
    EXPECT_EQ(pet.traits, (std::map<std::string, double>{
                              {"curiosity", 1.0}, {"sociability", 0.74}, {"playfulness", 0.9}}));
}

// Anything but an object reads as if every member were missing, so even the 500 experience and the
// unlocked choices are lost.
TEST(Reading, DataThatIsNoObjectResetsToTheFallbacks) {
    for (const char* text : {"[]", "null", "3", R"("x")"}) {
        ZuliPetState pet = worn_record();
        pet.apply_data(json::parse(text));
        ZuliPetState want;
        want.pet_name = "Bia";  // the name, gender, coat, sound and traits stay as they were
        want.pet_gender = "girl";
        want.coat = "grey";
        want.sound = false;
        want.traits = pet.traits;
        EXPECT_EQ(pet.to_data(), want.to_data()) << text;
    }
}

// The limit counts code points, not bytes: 24 cat faces take 96 bytes and are all kept. Broken
// text is replaced before the cut, so thirty bad bytes leave 24 replacement characters.
TEST(Reading, NamesKeepTheirFirst24CodePointsAndNeverHoldBrokenText) {
    auto repeat = [](const std::string& piece, int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += piece;
        return s;
    };
    const std::string R = "\xEF\xBF\xBD";  // the replacement character
    // The literal with \xFF is split in two because c is a hex digit and would otherwise be read
    // as part of the escape. A valid start that breaks off, like E2 82, gives one replacement for
    // the whole piece. Bytes that can begin no valid character, as in the overlong, surrogate and
    // too-high forms, give one each.
    const std::pair<std::string, std::string> cases[] = {
        {repeat("ç", 30), repeat("ç", 24)},
        {repeat("€", 25), repeat("€", 24)},
        {repeat("🐱", 24) + "x", repeat("🐱", 24)},
        {"Zé" + repeat("a", 21) + "ã!", "Zé" + repeat("a", 21) + "ã"},
        {"ab\xFF"
         "c",
         "ab" + R + "c"},
        {"ab\xC3", "ab" + R},  // a character cut in half
        {"\xE2\x82"
         "x",
         R + "x"},                            // one replacement per broken sequence
        {"\xC0\xAF", R + R},                  // overlong form
        {"\xED\xA0\x80", R + R + R},          // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // past U+10FFFF
        {repeat("\xFF", 30), repeat(R, 24)},
    };
    for (const auto& [name, want] : cases) {
        ZuliPetState pet;
        // The object is built directly, because the JSON parser would reject text with broken
        // UTF-8 before apply_data() saw it.
        pet.apply_data(json{{"pet_name", name}});
        EXPECT_EQ(pet.pet_name, want) << want;
        // By default dump() throws on invalid UTF-8, so a broken name left in the record would
        // make it impossible to write out.
        EXPECT_NO_THROW(pet.to_data().dump());
    }
}

TEST(Reading, ARecordRestoredFromAnothersDataIsTheSame) {
    ZuliPetState source = worn_record();
    // All eight counters are listed because reading fills in the missing ones with 0; the worn
    // record's single "feed" would not come back equal.
    source.stats = {{"explore", 1}, {"feed", 9}, {"heart", 2}, {"moon", 0},
                    {"wash", 3},    {"ball", 4}, {"games", 5}, {"discover", 6}};
    source.badges = {"memory", "hide"};
    // These follow the quest table, since reading puts milestones in that order and any other
    // order would come back changed.
    source.milestones = {"explore", "feed"};
    source.food = 33.3;
    source.traits["playfulness"] = 0.123456789;
    ZuliPetState copy;
    copy.apply_data(source.to_data());
    EXPECT_EQ(copy.to_data(), source.to_data());
    EXPECT_EQ(copy.stars, 7);
    EXPECT_EQ(copy.badges, source.badges);
}

// A member added to the stored data must be added to this list as well. Cooldowns and the save
// settings are absent, so they do not travel with the data.
TEST(Reading, DataHoldsExactlyTheStoredMembers) {
    json data = ZuliPetState().to_data();
    std::vector<std::string> keys;
    for (const auto& [key, value] : data.items()) keys.push_back(key);
    // Sorting keeps the check independent of the order in which the members are held.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "accessory", "affection",   "badges",  "cleanliness", "coat",       "discoveries",
                        "energy",    "food",        "joy",     "milestones",  "pet_gender", "pet_name",
                        "room",      "scarf_color", "sound",   "stars",       "stats",      "theme",
                        "traits",    "version",     "visited", "xp"}));
    EXPECT_EQ(data.at("version"), 2);
    // The types matter apart from the values: experience is stored as an integer, and food as a
    // float even when it is a whole 78.
    EXPECT_TRUE(data.at("xp").is_number_integer());
    EXPECT_TRUE(data.at("food").is_number_float());
}
