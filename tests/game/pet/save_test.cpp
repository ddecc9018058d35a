// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "game/pet/pet_state.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string WRITE_FAILED = "Não foi possível salvar neste computador.";
const std::string RENAME_FAILED = "Não foi possível concluir o salvamento.";

struct SaveTest : ::testing::Test {
    TempDir dir;
    std::string main_path = dir.file("zuli_save.json");
    std::string backup_path = main_path + ".bak";
    std::string tmp_path = main_path + ".tmp";

    ZuliPetState record() const {
        ZuliPetState pet;
        pet.save_path = main_path;
        return pet;
    }
    // A fresh record with its food marked, loaded from the save files: returns the food read.
    double loaded_food() const {
        ZuliPetState pet = record();
        pet.food = -1.0;
        pet.load_game();
        return pet.food;
    }
};

}  // namespace

TEST_F(SaveTest, FirstSaveWritesNoBackupTheSecondKeepsThePrevious) {
    ZuliPetState pet = record();
    pet.food = 61.0;
    pet.save_warning = "old";
    ASSERT_TRUE(pet.save_game());
    EXPECT_EQ(pet.save_warning, "");
    EXPECT_FALSE(fs::exists(backup_path));
    EXPECT_FALSE(fs::exists(tmp_path));
    std::string first = *file_text(main_path);

    pet.food = 72.0;
    pet.xp = 190;
    pet.accessory = 1;
    pet.discoveries = {3, 1};
    ASSERT_TRUE(pet.save_game());
    EXPECT_EQ(file_text(backup_path), first);
    EXPECT_FALSE(fs::exists(tmp_path));

    ZuliPetState loaded = record();
    loaded.load_game();
    EXPECT_EQ(loaded.food, 72.0);
    EXPECT_EQ(loaded.accessory, 1);
    EXPECT_EQ(loaded.discoveries, (std::vector<int64_t>{3, 1}));

    // a main file that is broken, or no object, is passed over and never copied over the backup
    for (const char* damaged : {"{ not json", "[1]"}) {
        write_text(main_path, damaged);
        EXPECT_EQ(loaded_food(), 61.0) << damaged;
        ASSERT_TRUE(pet.save_game());
        EXPECT_EQ(file_text(backup_path), first) << damaged;
        EXPECT_EQ(loaded_food(), 72.0) << damaged;
    }
}

TEST_F(SaveTest, AnOlderFileWithoutGenderOrCoatLoadsAsItWasAndGainsOnlyThem) {
    // A file as the game wrote it before kittens had a gender and a coat.
    ZuliPetState before = record();
    before.food = 40.5;
    before.pet_name = "Mia";
    before.stars = 3;
    before.xp = 70;
    before.scarf_color = 2;
    before.badges = {"hide"};
    before.stats = {{"explore", 1}, {"feed", 2}, {"heart", 0}, {"moon", 0},
                    {"wash", 0},    {"ball", 3}, {"games", 1}, {"discover", 0}};
    json old = before.to_data();
    old.erase("pet_gender");
    old.erase("coat");
    const std::string old_text = old.dump(1, '\t') + "\n";
    write_text(main_path, old_text);

    ZuliPetState pet = record();
    pet.pet_gender = "girl";  // what the record had stays: the file says nothing of it
    pet.coat = "snow";
    pet.load_game();
    EXPECT_EQ(pet.pet_gender, "girl");
    EXPECT_EQ(pet.coat, "snow");
    ZuliPetState fresh = record();
    fresh.load_game();
    EXPECT_EQ(fresh.pet_gender, "boy") << "a new game's kitten";
    EXPECT_EQ(fresh.coat, "cream");
    json loaded = fresh.to_data();
    loaded.erase("pet_gender");
    loaded.erase("coat");
    EXPECT_EQ(loaded, old) << "every other member reads back as it was";

    ASSERT_TRUE(fresh.save_game());
    EXPECT_EQ(file_text(backup_path), old_text) << "the older file is kept as it was";
    json saved = json::parse(*file_text(main_path));
    json want = old;
    want["pet_gender"] = "boy";
    want["coat"] = "cream";
    EXPECT_EQ(saved, want) << "the same members, the two new ones added";
}

TEST_F(SaveTest, TheFileIsOneObjectIndentedWithTabs) {
    ZuliPetState pet = record();
    pet.food = 50.0;
    ASSERT_TRUE(pet.save_game());
    std::string text = *file_text(main_path);
    EXPECT_EQ(text.rfind("{\n\t\"", 0), 0u) << text;
    EXPECT_NE(text.find("\n\t\t\"curiosity\": 0.82"), std::string::npos) << text;
    EXPECT_EQ(json::parse(text), pet.to_data());
}

TEST_F(SaveTest, OnlyAcceptedVersionsAreLoadedAndTheBackupIsTriedNext) {
    write_text(backup_path, R"({"version": 2, "food": 11})");
    const std::pair<const char*, double> cases[] = {
        {R"({"version": 2, "food": 22})", 22.0},
        {R"({"version": 2.0, "food": 22})", 22.0},
        {R"({"version": 1, "food": 22})", 22.0},
        {R"({"version": 3, "food": 22})", 11.0},
        {R"({"version": 1.5, "food": 22})", 11.0},
        {R"({"version": "2", "food": 22})", 11.0},
        {R"({"version": true, "food": 22})", 11.0},
        {R"({"food": 22})", 11.0},
        {R"([{"version": 2, "food": 22}])", 11.0},
        {"", 11.0},
        {"\xEF\xBB\xBF{\"version\": 2, \"food\": 22", 11.0},
    };
    for (const auto& [text, food] : cases) {
        write_text(main_path, text);
        EXPECT_EQ(loaded_food(), food) << text;
    }
    fs::remove(main_path);
    EXPECT_EQ(loaded_food(), 11.0);
}

TEST_F(SaveTest, WithNoAcceptableFileTheRecordKeepsItsValues) {
    write_text(main_path, R"({"version": 3, "food": 22})");
    write_text(backup_path, "[]");
    write_text(tmp_path, R"({"version": 2, "food": 33})");  // never read
    ZuliPetState pet = record();
    pet.food = 5.0;
    pet.pet_name = "Bia";
    pet.care_cooldowns["moon"] = 3.0;
    json before = pet.to_data();
    pet.load_game();
    EXPECT_EQ(pet.to_data(), before);
    EXPECT_EQ(pet.care_cooldowns.at("moon"), 3.0);
    EXPECT_EQ(pet.save_warning, "");
    EXPECT_EQ(file_text(main_path), R"({"version": 3, "food": 22})");
}

TEST_F(SaveTest, ADisabledRecordNeitherReadsNorWrites) {
    write_text(main_path, R"({"version": 2, "food": 22})");
    ZuliPetState pet = record();
    pet.save_enabled = false;
    pet.save_warning = WRITE_FAILED;
    pet.load_game();
    EXPECT_EQ(pet.food, 78.0);
    pet.apply_data(json::parse(R"({"version": 1, "stars": 8, "food": 60, "badges": ["hide"]})"));
    EXPECT_EQ(pet.xp, 96);
    EXPECT_TRUE(pet.save_game());
    EXPECT_EQ(pet.save_warning, WRITE_FAILED);
    EXPECT_EQ(file_text(main_path), R"({"version": 2, "food": 22})");
    EXPECT_FALSE(fs::exists(backup_path));
    EXPECT_FALSE(fs::exists(tmp_path));
}

TEST_F(SaveTest, MissingDirectoriesAreCreated) {
    ZuliPetState pet = record();
    pet.save_path = dir.file("a/b/c/zuli_save.json");
    EXPECT_TRUE(pet.save_game());
    EXPECT_TRUE(ZuliPetState::read_json(pet.save_path).has_value());
    // The save's own folder is the player's alone.
    EXPECT_EQ(fs::status(dir.file("a/b/c")).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(SaveTest, AnUnwritableDirectoryFailsWithoutTouchingAnything) {
    write_text(dir.file("plain"), "a regular file");
    ZuliPetState pet = record();
    pet.save_path = dir.file("plain/zuli_save.json");  // below a file: no directory can be made
    EXPECT_FALSE(pet.save_game());
    EXPECT_EQ(pet.save_warning, WRITE_FAILED);
    EXPECT_EQ(file_text(dir.file("plain")), "a regular file");

    pet.save_path = main_path;  // the warning stays until a save succeeds
    EXPECT_TRUE(pet.save_game());
    EXPECT_EQ(pet.save_warning, "");
}

// In a folder others can write, someone may plant links at the names a save writes or reads. A
// link at a temporary name is removed and a new file made, never written through; a link in the
// main file's place is neither read (nor copied into the backup) nor written through.
TEST_F(SaveTest, LinksPlantedAtTheSaveNamesAreNeverFollowed) {
    const std::string victim = dir.file("victim.txt"), secret = dir.file("secret.json");
    write_text(victim, "the player's other file\n");
    write_text(secret, R"({"version": 2, "food": 77, "note": "secret"})");
    const std::string backup_tmp = backup_path + ".tmp";
    fs::create_symlink(victim, tmp_path);
    fs::create_symlink(victim, backup_tmp);
    ZuliPetState pet = record();
    pet.food = 12.0;
    ASSERT_TRUE(pet.save_game());  // through the planted temporary name
    ASSERT_TRUE(pet.save_game());  // and through the backup's
    EXPECT_EQ(file_text(victim), "the player's other file\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp_path)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(backup_tmp)));

    const std::string backup_before = *file_text(backup_path);
    fs::remove(main_path);
    fs::create_symlink(secret, main_path);
    EXPECT_EQ(loaded_food(), 12.0);  // the backup, not the linked file
    pet.food = 30.0;
    ASSERT_TRUE(pet.save_game());
    EXPECT_EQ(file_text(backup_path), backup_before);  // nothing of the secret in it
    EXPECT_EQ(file_text(secret), R"({"version": 2, "food": 77, "note": "secret"})");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(main_path)));  // the link itself was replaced
    EXPECT_EQ(loaded_food(), 30.0);
    // The files the save makes are the player's alone.
    for (const std::string& file : {main_path, backup_path})
        EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
            << file;
}

TEST_F(SaveTest, AFailedRenameKeepsTheTemporaryFile) {
    fs::create_directories(dir.file("zuli_save.json/inside"));  // a directory in the main file's place
    ZuliPetState pet = record();
    EXPECT_FALSE(pet.save_game());
    EXPECT_EQ(pet.save_warning, RENAME_FAILED);
    EXPECT_EQ(ZuliPetState::read_json(tmp_path), pet.to_data());
}

TEST_F(SaveTest, ALongMultiByteNameIsCutWholeAndSavesAgain) {
    std::string name;
    for (int i = 0; i < 10; ++i) name += "Çã🐾é";  // four characters of 2, 2, 4 and 2 bytes
    write_text(main_path, json{{"version", 2}, {"pet_name", name}}.dump());
    ZuliPetState pet = record();
    pet.load_game();
    std::string want;
    for (int i = 0; i < 6; ++i) want += "Çã🐾é";
    EXPECT_EQ(pet.pet_name, want);
    ASSERT_TRUE(pet.save_game());
    ZuliPetState again = record();
    again.load_game();
    EXPECT_EQ(again.pet_name, want);

    pet.pet_name = "Nu\xC3vi\xFF";  // broken text set by hand still saves
    EXPECT_TRUE(pet.save_game());
    again.load_game();
    EXPECT_EQ(again.pet_name, "Nu\xEF\xBF\xBDvi\xEF\xBF\xBD");
}

TEST_F(SaveTest, ReadJsonParsesWholeFilesOnly) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"a": 1})", true},
        {"[1, 2]", true},
        {"7", true},
        {"", false},
        {"{\"a\": 1} trailing", false},
        {"{\"a\": \"\xFF\"}", false},
    };
    for (const auto& [text, parses] : cases) {
        write_text(main_path, text);
        EXPECT_EQ(ZuliPetState::read_json(main_path).has_value(), parses) << text;
    }
    EXPECT_FALSE(ZuliPetState::read_json(dir.file("missing.json")).has_value());
    EXPECT_FALSE(ZuliPetState::read_json(dir.path.string()).has_value());
}

// Every file below `dir` with its text.
std::map<std::string, std::string> files_below(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files[entry.path().string()] = entry.is_regular_file() ? *file_text(entry.path().string()) : "";
    return files;
}

// The game tells the record where its file lives. Until it does, and for any path that would follow
// wherever the game was started, nothing is saved and nothing is read.
TEST(SavePath, WithoutAnAbsolutePathNothingIsSavedOrRead) {
    TempDir dir;
    const fs::path started_in = fs::current_path();
    fs::current_path(dir.path);
    fs::create_directory("casa-da-zuli");
    for (const char* file : {"zuli_save.json", "zuli_save.json.bak", "casa-da-zuli/zuli_save.json", ".bak"})
        write_text(file, R"({"version": 2, "food": 22})");
    const auto before = files_below(dir.path);

    const std::string unset = ZuliPetState().save_path;
    for (const std::string& path : {unset, std::string("zuli_save.json"), std::string("./zuli_save.json"),
                                    std::string("casa-da-zuli/zuli_save.json")}) {
        SCOPED_TRACE(path);
        ZuliPetState pet;
        pet.save_path = path;
        pet.load_game();
        EXPECT_EQ(pet.food, 78.0);
        EXPECT_FALSE(pet.save_game());
        EXPECT_EQ(pet.save_warning, WRITE_FAILED);
        EXPECT_EQ(files_below(dir.path), before);
    }
    fs::current_path(started_in);
}
