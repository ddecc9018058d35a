// SPDX-License-Identifier: GPL-3.0-or-later
// What the loader does with files that are not a small save: special files, huge files and numbers
// beyond the range of a double. Each is refused quickly (and the backup taken) or read by the rules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/pet/pet_state.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

const std::string BACKUP_TEXT = R"({"version": 2, "food": 11, "stars": 5})";
constexpr size_t LIMIT = 1 << 20;  // the largest file the loader reads

struct FileReading : ::testing::Test {
    TempDir dir;
    std::string main_path = dir.file("zuli_save.json");
    std::string backup_path = main_path + ".bak";

    void SetUp() override { write_text(backup_path, BACKUP_TEXT); }
    ZuliPetState loaded() const {
        ZuliPetState pet;
        pet.save_path = main_path;
        pet.food = -1.0;
        pet.load_game();
        return pet;
    }
};

// `{"version": 2, "food": 22, "pad": [0,0,...]}` of exactly `size` bytes.
std::string padded_save(size_t size) {
    std::string text = R"({"version": 2, "food": 22, "pad": [0)";
    const std::string end = "]}";
    while (text.size() + 2 + end.size() <= size) text += ",0";
    text.append(size - text.size() - end.size(), ' ');
    return text + end;
}

}  // namespace

// A save over 1 MiB is refused unread on purpose (a real one is about 1 KB): the backup is used.
TEST_F(FileReading, WhatIsNoRegularFileOrTooLargeIsPassedOverForTheBackup) {
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        // opening a pipe for reading waits for a writer that never comes
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        // endless: read until memory runs out
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        // a valid save, only far too large to be ours
        {"4 MiB of numbers", [](const std::string& p) { write_text(p, padded_save(4 * LIMIT)); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        make(main_path);
        EXPECT_FALSE(ZuliPetState::read_json(main_path).has_value());
        EXPECT_EQ(loaded().food, 11.0);

        // A save replaces it with a good file and keeps the backup it had.
        ZuliPetState pet;
        pet.save_path = main_path;
        pet.food = 33.0;
        EXPECT_TRUE(pet.save_game());
        EXPECT_EQ(file_text(backup_path), BACKUP_TEXT);
        EXPECT_EQ(loaded().food, 33.0);
        fs::remove(main_path);
    }
}

TEST_F(FileReading, FilesUpToOneMebibyteAreRead) {
    write_text(main_path, padded_save(LIMIT));
    EXPECT_EQ(loaded().food, 22.0);
    write_text(main_path, padded_save(LIMIT + 1));
    EXPECT_EQ(loaded().food, 11.0);
}

TEST_F(FileReading, NumbersBeyondDoubleRangeReadAsTheLargestOfTheirSign) {
    const std::string huge = "1" + std::string(400, '0');
    struct Case {
        std::string text;
        double food;  // 11 and 5 stars: the file was refused and the backup read
        int64_t stars;
    };
    const Case cases[] = {
        {R"({"version":2,"food":10,"stars":1e400})", 10.0, 1000000},
        {R"({"version":2,"food":1E+400,"stars":-1e400})", 100.0, 0},
        {R"({"version":2,"food":-12345.678e99999999999999999999,"stars":)" + huge + "}", 0.0, 1000000},
        {R"({"version":2,"food":1e-400,"stars":0.5e-99999})", 0.0, 0},  // tiny ones are 0, as always
        {R"({"version":2,"food":50,"stars":3,"visited":[1e400,1],"traits":{"joy":[-1e400]}})", 50.0, 3},
        // only numbers are touched: in a text the same characters stay text
        {R"({"version":2,"food":60,"pet_name":"\"1e400\\","stars":1})", 60.0, 1},
        // the version must still be 1 or 2
        {R"({"version":1e400,"food":10})", 11.0, 5},
        // what is no JSON stays refused
        {R"({"version":2,"food":01e400})", 11.0, 5},
        {R"({"version":2,"food":+1e400})", 11.0, 5},
        {R"({"version":2,"food":1e400.5})", 11.0, 5},
        {R"({"version":2,"food":-1e400)", 11.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write_text(main_path, c.text);
        const ZuliPetState pet = loaded();
        EXPECT_EQ(pet.food, c.food);
        EXPECT_EQ(pet.stars, c.stars);
    }
    write_text(main_path, R"({"version":2,"food":50,"visited":[1e400,1],"pet_name":"\"1e400\\"})");
    const ZuliPetState pet = loaded();
    EXPECT_EQ(pet.visited, (std::vector<int64_t>{1}));
    EXPECT_EQ(pet.pet_name, "\"1e400\\");
}

// A save nested past the bound is no save of ours: refused, as the backup would be, however deep.
TEST_F(FileReading, ASaveNestedTooDeepIsRefusedForTheBackup) {
    const auto with_member = [](size_t levels) {
        return R"({"version": 2, "food": 22, "pad": )" + std::string(levels, '[') + std::string(levels, ']') +
               "}";
    };
    const std::pair<std::string, double> cases[] = {
        {with_member(63), 22.0},  // 64 levels with the save's own object: still read
        {with_member(64), 11.0},
        {with_member(30000), 11.0},
        {with_member(LIMIT / 2 - 40), 11.0},  // as deep as a file the loader reads can be
        {R"({"version": 2, "food": 22, "traits": )" + std::string(5000, '[') + "}", 11.0},  // not even whole
    };
    for (const auto& [text, food] : cases) {
        SCOPED_TRACE(text.size());
        write_text(main_path, text);
        EXPECT_EQ(loaded().food, food);
        // Nor does a save copy it over the backup.
        ZuliPetState pet;
        pet.save_path = main_path;
        pet.food = 33.0;
        EXPECT_TRUE(pet.save_game());
        EXPECT_EQ(file_text(backup_path), food == 22.0 ? text : BACKUP_TEXT);
        write_text(backup_path, BACKUP_TEXT);
    }
    // A backup as deep is refused too: the record keeps its values.
    fs::remove(main_path);
    write_text(backup_path, with_member(30000));
    EXPECT_EQ(loaded().food, -1.0);
}
