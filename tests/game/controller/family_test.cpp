// SPDX-License-Identifier: GPL-3.0-or-later
// A family's kittens on the welcome: each by its coat and name, the one chosen played from its own
// file, a new one named and saved beside the others, and one removed from the grown-ups' page once
// asked twice, its files kept aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/image_box.hpp"
#include "engine/ui/text_field.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/coats.hpp"
#include "game/pet/kitten_shelf.hpp"
#include "game/world/connected_house.hpp"

namespace {

namespace fs = std::filesystem;

// Saves kittens to disk through the shelf, starts the game headless on those files, and drives the
// family's screens by taps and direct commands. A slot number is the thread through it all: the
// same zero-based index picks a portrait, opens a save through the shelf and names the file that
// removal sets aside. What the game holds in memory is compared with what a shelf reads back from
// disk, so both sides of a save are covered. Kittens must be saved before the game starts, because
// the welcome is built from what is already there.
struct Newcomer {
    std::string name, gender, coat;
};

// Kittens saved before the game starts, in slot order.
void keep_kittens(const GameFixture& f, const std::vector<Newcomer>& kittens) {
    // Runs before the game has started, so the data folder is made here for the shelf to write
    // into.
    fs::create_directories(f.save_file().parent_path());
    ZuliKittenShelf shelf(f.save_file());
    // A failed ASSERT leaves only this helper, not the test that called it; the counts checked
    // later in the tests then show the missing kitten.
    for (const Newcomer& k : kittens) ASSERT_TRUE(shelf.add(k.name, k.gender, k.coat)) << shelf.warning;
}

// Matches a whole text of the card now open, not a part of one, so a changed word or punctuation
// mark counts as absent.
bool has_text(const GameFixture& f, const std::string& text) {
    const std::vector<std::string> texts = overlay_find::texts(f.game.modal());
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(Family, TheWelcomeShowsEachKittenByCoatAndNameAndPlaysTheOneChosen) {
    GameFixture f;
    // Two kittens share the name Mia on purpose: only the slot and the coat tell them apart, so a
    // choice made by name could land on the wrong one. The slots are 0, 1 and 2 in this order.
    keep_kittens(f, {{"Nuvi", "boy", "cream"}, {"Mia", "girl", "ginger"}, {"Mia", "girl", "grey"}});
    {
        // The third has played a while.
        ZuliPetState third = ZuliKittenShelf(f.save_file()).open(2);
        // Stars and room are set to values the later checks can recognise: 5 stars and room 2 must
        // both come back when this kitten is chosen.
        third.stars = 5;
        third.room = 2;
        // Has to reach the disk before the game starts, since the game gets this play from the
        // file and not from this object.
        ASSERT_TRUE(third.save_game());
    }
    f.start();
    ASSERT_EQ(f.game.mode(), Mode::Welcome);
    EXPECT_FALSE(f.game.first_start());
    const std::vector<engine::Button*> portraits = f.game.welcome()->portraits();
    // Stops the test here on a wrong count, because the loop below indexes three portraits.
    ASSERT_EQ(portraits.size(), 3u);
    const char* const names[] = {"Nuvi", "Mia", "Mia"};
    const char* const coats[] = {"cream", "ginger", "grey"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ZuliUI::caption_of(*portraits[i]), names[i]);
        // The face is one picture tinted by modulate, so the tint is what shows the coat; it is
        // compared with the coat table's portrait colour.
        const engine::Color face = portraits[i]->find_child<engine::ImageBox>()->modulate();
        const engine::Color coat = engine::Color::hex(zuli_coat(coats[i]).portrait);
        EXPECT_EQ(face.r, coat.r);
        EXPECT_EQ(face.b, coat.b);
    }
    EXPECT_NE(f.game.welcome()->new_kitten_button(), nullptr) << "three of four";

    // Index 2 is the grey Mia. The name alone would also fit slot 1, so the coat and the 5 stars
    // prove which save was opened.
    f.tap(*portraits[2]);
    ASSERT_EQ(f.game.mode(), Mode::Home);
    EXPECT_EQ(f.game.state().pet_name, "Mia");
    EXPECT_EQ(f.game.state().coat, "grey");
    EXPECT_EQ(f.game.state().stars, 5);
    EXPECT_EQ(f.game.pet().coat, "grey");
    EXPECT_EQ(f.game.family().playing, 2u);
    const std::vector<std::string> hud = overlay_find::texts(f.game.hud().root);
    EXPECT_NE(std::find(hud.begin(), hud.end(), "Mia"), hud.end()) << "the HUD names the kitten playing";
    EXPECT_EQ(std::find(hud.begin(), hud.end(), "Nuvi"), hud.end());
    const ZuliKittenShelf shelf(f.save_file());
    // The state must carry the path of slot 2, or the next save would go into another kitten's
    // file.
    EXPECT_EQ(f.game.state().save_path, shelf.file_of(2).string());
    // The saved room took effect: the kitten stands at the spawn point of room 2, within a small
    // tolerance for float rounding.
    EXPECT_LT(glm::distance(f.game.pet().position, ZuliConnectedHouse::room_spawn(2)), 1e-4f);

    // Its play is saved to its own file alone.
    const std::string first_before = *file_text(shelf.file_of(0).string());
    // 7 differs from the 5 already on disk, so reading 7 back proves that this save wrote the
    // file.
    f.game.state().stars = 7;
    f.game.save();
    EXPECT_EQ(shelf.open(2).stars, 7);
    // Compares the whole text of the first kitten's file, so a rewrite that changed even one field
    // would be noticed.
    EXPECT_EQ(*file_text(shelf.file_of(0).string()), first_before);
}

TEST(Family, ANewKittenStartsAtTheNamingCardWithItsOwnFileUntilFourLiveHere) {
    GameFixture f;
    keep_kittens(f, {{"Nuvi", "boy", "cream"}});
    f.start();
    ASSERT_EQ(f.game.mode(), Mode::Welcome);
    EXPECT_TRUE(f.game.welcome()->portraits().empty()) << "a kitten alone shows no portraits";
    f.game.state().stars = 3;  // the first kitten's play, kept when another comes
    // Three newcomers join Nuvi, which makes 1 + 3 = 4 kittens, the most a family holds.
    for (const char* name : {"Luna", "Bento", "Tom"}) {
        SCOPED_TRACE(name);
        // Asked for again on each turn, since the welcome has been shown anew after the previous
        // kitten was named.
        engine::Button* newcomer = f.game.welcome()->new_kitten_button();
        ASSERT_NE(newcomer, nullptr);
        f.tap(*newcomer);
        ASSERT_EQ(f.game.mode(), Mode::Naming);
        EXPECT_TRUE(f.game.naming()->for_new_kitten());
        EXPECT_EQ(f.game.naming()->field()->text(), "Nuvi") << "a new kitten starts from the default";
        // Setting the text only fills the field; confirm is the step that accepts the name and
        // moves on to home play.
        f.game.naming()->field()->set_text(name);
        f.game.naming()->field()->confirm();
        ASSERT_EQ(f.game.mode(), Mode::Home);
        EXPECT_EQ(f.game.state().pet_name, name);
        EXPECT_EQ(f.game.state().stars, 0) << "a new game";
        // Returns to the welcome so that the next turn finds its button there, and so the
        // portraits can be counted after the last one.
        f.game.show_welcome();
    }
    const ZuliKittenShelf shelf(f.save_file());
    const std::vector<ZuliKittenShelf::Kitten> kittens = shelf.kittens();
    ASSERT_EQ(kittens.size(), 4u);
    // The 3 stars were only set in memory above, so finding them on disk shows that the first
    // kitten's play was saved when the game moved on to the newcomer.
    EXPECT_EQ(shelf.open(0).stars, 3);
    EXPECT_EQ(kittens[3].name, "Tom");
    // Slots count from zero but file names from one, so slot 3 is the file numbered 4.
    EXPECT_EQ(shelf.file_of(3).filename(), "zuli_save_4.json");
    EXPECT_EQ(f.game.welcome()->portraits().size(), 4u);
    EXPECT_EQ(f.game.welcome()->new_kitten_button(), nullptr) << "four is the most";
    // Goes past the absent button and asks the controller directly: the limit must hold there too,
    // not just in what the welcome offers.
    f.game.show_naming(true);
    EXPECT_EQ(f.game.mode(), Mode::Welcome) << "refused";
}

TEST(Family, RemovingAKittenAsksTwiceAndKeepsItsFilesAsideButTheLastOneStays) {
    GameFixture f;
    keep_kittens(f, {{"Nuvi", "boy", "cream"}, {"Mia", "girl", "ginger"}});
    f.start();
    f.tap(*f.game.welcome()->portraits()[1]);
    ASSERT_EQ(f.game.state().pet_name, "Mia");
    // The grown-ups' page is opened by way of help and keeps the Help mode, so the mode alone does
    // not tell the two pages apart. A failed ASSERT here returns from the lambda only.
    const auto corner = [&] {
        f.game.show_help();
        f.game.show_parents_corner();
        ASSERT_EQ(f.game.mode(), Mode::Help);
    };
    corner();
    engine::Button* remove = overlay_find::button(f.game.modal(), "Tirar da família");
    ASSERT_NE(remove, nullptr);

    // Asked once, and "no" keeps her.
    f.tap(*remove);
    EXPECT_TRUE(has_text(f, "Tirar a Mia da família?"));
    f.tap(*overlay_find::button(f.game.modal(), "Não, ficar"));
    // Finding the button again shows that refusing led back to the page. It is looked up afresh
    // after each step because the card's contents change.
    EXPECT_NE(overlay_find::button(f.game.modal(), "Tirar da família"), nullptr) << "back on the page";
    // Asked twice, and "no" the second time keeps her too.
    f.tap(*overlay_find::button(f.game.modal(), "Tirar da família"));
    f.tap(*overlay_find::button(f.game.modal(), "Sim"));
    EXPECT_TRUE(has_text(f, "Tem certeza? O jogo dela fica guardado à parte."));
    // The focus rests on the refusal, so pressing Enter at the second question keeps the kitten.
    ASSERT_EQ(f.game.interface()->focused_button(), overlay_find::button(f.game.modal(), "Não, ficar"))
        << "Enter alone never removes a kitten";
    f.tap(*overlay_find::button(f.game.modal(), "Não, ficar"));
    const ZuliKittenShelf shelf(f.save_file());
    ASSERT_EQ(shelf.kittens().size(), 2u);

    f.tap(*overlay_find::button(f.game.modal(), "Tirar da família"));
    f.tap(*overlay_find::button(f.game.modal(), "Sim"));
    f.tap(*overlay_find::button(f.game.modal(), "Sim, tirar"));
    EXPECT_EQ(f.game.mode(), Mode::Welcome);
    EXPECT_EQ(f.game.state().pet_name, "Nuvi") << "the first one left plays";
    EXPECT_EQ(f.game.pet().coat, "cream");
    // The same shelf object gave 2 before the removal and gives 1 now, so it reports the files as
    // they stand rather than a list taken when it was made.
    ASSERT_EQ(shelf.kittens().size(), 1u);
    // The suffix follows the complete file name, extension included, so the kept file no longer
    // counts as the save of slot 1.
    const fs::path aside = shelf.file_of(1).string() + ".removed-1";
    EXPECT_TRUE(fs::exists(aside)) << "kept aside, not deleted";
    EXPECT_EQ(ZuliPetState::read_json(aside.string())->value("pet_name", ""), "Mia");
    // Leaves the welcome for home play after the removal. A state still holding the removed
    // kitten's path could bring her file back, so slot 1 is checked to be empty afterwards.
    f.game.leave_game();
    EXPECT_EQ(shelf.open(0).pet_name, "Nuvi");
    EXPECT_FALSE(shelf.occupied(1)) << "nothing of hers written again";

    // The last kitten: no removal offered, and none taken.
    corner();
    EXPECT_EQ(overlay_find::button(f.game.modal(), "Tirar da família"), nullptr);
    // Calls the operation itself, without the page's button: a family of one must refuse it there
    // as well.
    f.game.remove_kitten();
    EXPECT_EQ(shelf.kittens().size(), 1u);
}

}  // namespace
