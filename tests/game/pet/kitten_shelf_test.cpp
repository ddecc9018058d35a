// SPDX-License-Identifier: GPL-3.0-or-later
// Up to four kittens, each in its own save file beside the first kitten's, kept whole through
// crashes and never deleted.
#include "game/pet/kitten_shelf.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct KittenShelf : ::testing::Test {
    TempDir dir;
    std::string first = dir.file("zuli_save.json");
    ZuliKittenShelf shelf{first};

    // Four kittens, each saved twice (so each has a backup), with a food of its own.
    void fill() {
        const char* names[] = {"Nuvi", "Mia", "Zoë", "مشمش"};
        const char* genders[] = {"boy", "girl", "girl", "boy"};
        const char* coats[] = {"cream", "ginger", "snow", "cocoa"};
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_EQ(shelf.add(names[i], genders[i], coats[i]), i);
            ZuliPetState pet = shelf.open(i);
            pet.food = 10.0 + static_cast<double>(i);
            ASSERT_TRUE(pet.save_game());
            pet.food = 20.0 + static_cast<double>(i);
            ASSERT_TRUE(pet.save_game());
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& kitten : shelf.kittens()) out.push_back(kitten.name);
        return out;
    }
};

}  // namespace

TEST_F(KittenShelf, TheFirstKittenIsTheSaveTheGameAlwaysHadAndTheOthersSitBesideIt) {
    EXPECT_EQ(shelf.file_of(0), fs::path(first));
    EXPECT_EQ(shelf.file_of(1), dir.path / "zuli_save_2.json");
    EXPECT_EQ(shelf.file_of(3), dir.path / "zuli_save_4.json");
    EXPECT_TRUE(shelf.kittens().empty());
    EXPECT_EQ(shelf.free_slot(), 0u);

    // A save the game wrote before there were brothers and sisters is the first kitten, as it was.
    ZuliPetState old;
    old.save_path = first;
    old.pet_name = "Bolinha";
    old.stars = 4;
    ASSERT_TRUE(old.save_game());
    const std::string text = *file_text(first);
    ASSERT_EQ(shelf.kittens().size(), 1u);
    EXPECT_EQ(shelf.kittens()[0].name, "Bolinha");
    EXPECT_EQ(shelf.kittens()[0].coat, "cream");
    EXPECT_EQ(shelf.open(0).stars, 4);
    EXPECT_EQ(*file_text(first), text) << "listing and opening write nothing";
    EXPECT_EQ(shelf.free_slot(), 1u);
}

TEST_F(KittenShelf, FourKittensEachKeepTheirOwnRecord) {
    fill();
    EXPECT_EQ(names(), (std::vector<std::string>{"Nuvi", "Mia", "Zoë", "مشمش"}));
    const auto kittens = shelf.kittens();
    ASSERT_EQ(kittens.size(), 4u);
    EXPECT_EQ(kittens[1].gender, "girl");
    EXPECT_EQ(kittens[2].coat, "snow");
    EXPECT_EQ(kittens[3].slot, 3u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shelf.open(i).food, 20.0 + static_cast<double>(i)) << i;
        EXPECT_TRUE(fs::exists(shelf.file_of(i).string() + ".bak")) << i;
    }
    EXPECT_FALSE(shelf.free_slot());
    EXPECT_FALSE(shelf.add("Quinto", "boy", "grey")) << "four at most";
    EXPECT_EQ(shelf.kittens().size(), 4u);
    EXPECT_FALSE(fs::exists(dir.path / "zuli_save_5.json"));
}

TEST_F(KittenShelf, ANewKittenTakesTheSavesRulesForItsNameGenderAndCoat) {
    ASSERT_EQ(shelf.add(std::string(30, 'a'), "dragon", "purple"), 0u);
    const ZuliPetState pet = shelf.open(0);
    EXPECT_EQ(pet.pet_name, std::string(24, 'a'));
    EXPECT_EQ(pet.pet_gender, "boy");
    EXPECT_EQ(pet.coat, "cream");
    ZuliPetState fresh;
    fresh.save_path = pet.save_path;
    fresh.pet_name = pet.pet_name;
    fresh.apply_data(fresh.to_data());  // as a new game's record reads back from its first save
    EXPECT_EQ(pet.to_data(), fresh.to_data()) << "everything else is a new game's";
    ASSERT_EQ(shelf.add("Mia", "girl", "grey"), 1u);
    EXPECT_EQ(shelf.open(1).coat, "grey");
    EXPECT_EQ(shelf.open(1).pet_gender, "girl");
}

TEST_F(KittenShelf, ANewKittenNeverWritesOverFilesThatNoLongerRead) {
    ASSERT_TRUE(shelf.add("Nuvi", "boy", "cream"));
    const std::string second = shelf.file_of(1).string();
    write_text(second, "half a kitt");
    write_text(second + ".bak", "[]");
    EXPECT_FALSE(shelf.occupied(1));
    ASSERT_EQ(shelf.add("Mia", "girl", "snow"), 1u);
    EXPECT_EQ(shelf.open(1).pet_name, "Mia");
    EXPECT_EQ(file_text(second + ".removed-1"), "half a kitt");
    EXPECT_EQ(file_text(second + ".bak.removed-1"), "[]");
    EXPECT_FALSE(fs::exists(second + ".bak")) << "the new kitten's first save has no backup yet";
}

TEST_F(KittenShelf, TwoKittensMayShareANameAndAreToldApartByCoat) {
    ASSERT_TRUE(shelf.add("Mia", "girl", "ginger"));
    ASSERT_TRUE(shelf.add("Mia", "girl", "grey"));
    const auto kittens = shelf.kittens();
    ASSERT_EQ(kittens.size(), 2u);
    EXPECT_EQ(kittens[0].name, kittens[1].name);
    EXPECT_NE(kittens[0].coat, kittens[1].coat);
}

TEST_F(KittenShelf, ARemovedKittensFilesAreKeptAsideAndNeverReplaced) {
    fill();
    const std::string file = shelf.file_of(1).string();
    const std::string main_text = *file_text(file), backup_text = *file_text(file + ".bak");
    ASSERT_TRUE(shelf.remove(1));
    EXPECT_EQ(names(), (std::vector<std::string>{"Nuvi", "Zoë", "مشمش"}));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + ".bak"));
    EXPECT_EQ(file_text(file + ".removed-1"), main_text);
    EXPECT_EQ(file_text(file + ".bak.removed-1"), backup_text);
    EXPECT_FALSE(shelf.remove(1)) << "nothing left to remove there";

    // The slot is free again; a new kitten there, removed too, does not replace the first one's files.
    EXPECT_EQ(shelf.free_slot(), 1u);
    ASSERT_EQ(shelf.add("Lili", "girl", "grey"), 1u);
    ASSERT_TRUE(shelf.remove(1));
    EXPECT_EQ(file_text(file + ".removed-1"), main_text);
    EXPECT_EQ(file_text(file + ".bak.removed-1"), backup_text);
    ASSERT_TRUE(file_text(file + ".removed-2"));
    EXPECT_EQ(json::parse(*file_text(file + ".removed-2")).at("pet_name"), "Lili");

    // The first kitten goes aside the same way, and the others stay.
    ASSERT_TRUE(shelf.remove(0));
    EXPECT_TRUE(fs::exists(first + ".removed-1"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Zoë", "مشمش"}));
    EXPECT_FALSE(shelf.remove(7));
}

TEST_F(KittenShelf, AKittenWhoseMainFileBrokeLivesOnInItsBackup) {
    fill();
    write_text(shelf.file_of(2).string(), "not json at all");
    EXPECT_TRUE(shelf.occupied(2));
    EXPECT_EQ(shelf.open(2).food, 12.0) << "one save older";
    EXPECT_EQ(shelf.kittens()[2].name, "Zoë");
    ASSERT_TRUE(shelf.remove(2));
    EXPECT_FALSE(shelf.occupied(2)) << "both its files went aside";
}

// A crash in the middle of a save leaves a temporary file half written, or (without durable
// writes) a main file cut short: every kitten reads again, each from its own files.
TEST_F(KittenShelf, ACrashMidSaveLosesNoKitten) {
    fill();
    const std::string second = shelf.file_of(1).string(), third = shelf.file_of(2).string();
    const std::string whole = *file_text(third);
    write_text(second + ".tmp", whole.substr(0, whole.size() / 2));  // killed while writing the new text
    write_text(third, whole.substr(0, whole.size() / 3));            // the cut text already renamed in

    EXPECT_EQ(names(), (std::vector<std::string>{"Nuvi", "Mia", "Zoë", "مشمش"}));
    EXPECT_EQ(shelf.open(0).food, 20.0);
    EXPECT_EQ(shelf.open(1).food, 21.0) << "a temporary file is never read";
    EXPECT_EQ(shelf.open(2).food, 12.0) << "the backup, one save older";
    EXPECT_EQ(shelf.open(3).food, 23.0);

    // The next saves go on as usual and clear the leftovers.
    ZuliPetState pet = shelf.open(1);
    pet.food = 31.0;
    ASSERT_TRUE(pet.save_game());
    EXPECT_FALSE(fs::exists(second + ".tmp"));
    ZuliPetState broken = shelf.open(2);
    broken.food = 32.0;
    ASSERT_TRUE(broken.save_game());
    EXPECT_EQ(shelf.open(2).food, 32.0);
    EXPECT_EQ(json::parse(*file_text(third + ".bak")).at("food"), 12.0) << "the cut file was never kept";
}

// A kitten's saves killed for real at whatever moment the kill lands: the other three are untouched,
// and that one reads with one of the values it saved.
TEST_F(KittenShelf, AKillDuringOneKittensSavesTouchesNoOther) {
    fill();
    std::vector<std::string> before;
    for (size_t i = 0; i < 4; ++i) before.push_back(*file_text(shelf.file_of(i).string()));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ZuliPetState pet = shelf.open(2);
        for (int round = 0;; ++round) {
            pet.food = 40.0 + round % 50;
            pet.save_game();
            if (round == 0) (void)!::write(ready[1], "x", 1);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // at least one save has finished
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    for (size_t i : {0u, 1u, 3u}) EXPECT_EQ(file_text(shelf.file_of(i).string()), before[i]) << i;
    EXPECT_EQ(names(), (std::vector<std::string>{"Nuvi", "Mia", "Zoë", "مشمش"}));
    const double food = shelf.open(2).food;
    EXPECT_GE(food, 40.0);
    EXPECT_LT(food, 90.0);
    ZuliPetState pet = shelf.open(2);
    pet.food = 5.0;
    EXPECT_TRUE(pet.save_game()) << "whatever the kill left behind, the next save works";
}
