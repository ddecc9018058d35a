// SPDX-License-Identifier: GPL-3.0-or-later
// The album's quest counts and the wardrobe's locks, choices and their lasting effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/interface/tones.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/screens/hud_layout.hpp"
#include "game/world/connected_house.hpp"

namespace {

// The wardrobe's captions by kind (row) and index (column); the "N" mark is the level that unlocks it.
const char* const KINDS[3] = {"scarf", "accessory", "theme"};
// The column is also the number the game's state stores, so "Coroa · N4" is accessory 1. The tests
// find the buttons by these exact texts.
const char* const CAPTIONS[3][3] = {
    {"Menta", "Pêssego · N2", "Lavanda · N3"},
    {"Sem acessório", "Coroa · N4", "Laço · N5"},
    {"Algodão", "Jardim · N3", "Sonhos · N5"},
};
int64_t unlock_level(const std::string& caption) {
    // The dot takes two bytes in UTF-8, so the mark "· N" is four bytes long and the number begins
    // at mark + 4: "Coroa · N4" gives 4. A caption without a mark is open from level 1.
    const size_t mark = caption.find("· N");
    return mark == std::string::npos ? 1 : std::stoi(caption.substr(mark + 4));
}

// The fields are pasted straight after the visited list, so they have to begin with a comma for
// the save to be valid JSON.
std::string save_with(const std::string& fields) {
    return R"({"version":2,"visited":[0])" + fields + "}";
}

TEST(Album, AndWardrobeOpenOnlyFromHomePlay) {
    const ScreenOpener screens[] = {
        {Mode::Menu, [](ZuliMain& g) { g.show_games(); }},
        {Mode::Help, [](ZuliMain& g) { g.show_help(); }},
        {Mode::Pause, [](ZuliMain& g) { g.toggle_pause(); }},
        {Mode::Bubbles, [](ZuliMain& g) { g.start_game(Mode::Bubbles); }},
        {Mode::Hide, [](ZuliMain& g) { g.start_game(Mode::Hide); }},
        {Mode::Album, [](ZuliMain& g) { g.show_album(); }},
    };
    for_each_opened(screens, [](GameFixture& f, Mode mode) {
        ZuliMain& g = f.game;
        // The screen's address is kept as well as the mode: in the album row the mode would be the
        // same even if the album had been built anew. That row also checks that the wardrobe
        // doesn't open over the album.
        const engine::Control* screen = g.modal();
        g.show_album();
        g.show_wardrobe();
        EXPECT_EQ(g.mode(), mode);
        EXPECT_EQ(g.modal(), screen);
    });
}

TEST(Album, CountsAreCappedAtTheTargetAndADoneQuestShowsATick) {
    GameFixture f;
    // Feeding and flowers past their targets but not yet completed; "games" completed with no games.
    f.write_save(save_with(R"(,"stats":{"feed":5,"heart":2},"discoveries":[0,1,2,3,4,5,5],
        "badges":["hide"],"milestones":["games"])"));
    f.start_home();
    ZuliMain& g = f.game;
    // Loading the save must not complete the quests that are already past their targets, or they
    // would show a tick instead of the counts checked below.
    ASSERT_EQ(g.state().milestones, std::vector<std::string>{"games"});
    f.tap(*g.hud().album_button);
    ASSERT_EQ(g.mode(), Mode::Album);
    const std::vector<std::string> texts = overlay_find::texts(g.modal());
    // The count is the text right after its title in the screen's list. A title that is missing,
    // or has nothing after it, gives "?", so the check fails with a readable value instead of
    // reading past the end.
    const auto count_of = [&](const std::string& title) {
        const auto it = std::find(texts.begin(), texts.end(), title);
        return it == texts.end() || it + 1 == texts.end() ? std::string("?") : *(it + 1);
    };
    // Five feedings show as 3 / 3. The seven discoveries name 5 twice, so there are six different
    // ones. "Seis aventuras" has its tick from the saved milestone alone, as no games were
    // recorded.
    const struct {
        const char* title;
        const char* count;
    } cases[] = {
        {"Conhecer a casa", "1 / 4"}, {"Três lanchinhos", "3 / 3"},   {"Carinho de sobra", "2 / 3"},
        {"Brincar de tudo", "1 / 3"}, {"Flores escondidas", "6 / 6"}, {"Seis aventuras", "✓"},
    };
    for (const auto& c : cases) EXPECT_EQ(count_of(c.title), c.count) << c.title;
    EXPECT_EQ(texts.front(), "Nosso álbum de descobertas");
    EXPECT_EQ(texts.back(), "Cada descoberta aumenta a amizade. Complete no seu ritmo.");
    // Only the close button takes a press; it goes home, the kitten where it stood.
    const glm::vec3 stood = g.pet().position;
    const auto buttons = overlay_find::all<engine::Button>(g.modal());
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(buttons.size(), 1u);
    f.tap(*buttons.front());
    EXPECT_EQ(g.mode(), Mode::Home);
    EXPECT_EQ(g.pet().position, stood);
    EXPECT_EQ(g.hud().status_label->text(), hud_layout::HOME_STATUS.touch.boy);
}

TEST(Wardrobe, EachLevelUnlocksTheChoicesItsMarksName) {
    // Each amount of xp is one that gives the level beside it; the level isn't saved but worked
    // out from xp, which the assertion below confirms before any button is judged.
    const struct { int64_t xp, level; } cases[] = {{0, 1}, {25, 2}, {60, 3}, {110, 4}, {190, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameFixture f;
        f.write_save(save_with(R"(,"xp":)" + std::to_string(c.xp)));
        f.start_home();
        ZuliMain& g = f.game;
        ASSERT_EQ(g.state().level(), c.level);
        f.tap(*g.hud().wardrobe_button);
        ASSERT_EQ(g.mode(), Mode::Wardrobe);
        const std::vector<std::string> texts = overlay_find::texts(g.modal());
        EXPECT_NE(
            std::find(texts.begin(), texts.end(),
                      "Amizade nível " + std::to_string(c.level) + " · novas cores e acessórios ao brincar"),
            texts.end());
        for (const auto& row : CAPTIONS) {
            for (const char* caption : row) {
                const engine::Button* choice = overlay_find::button(g.modal(), caption);
                ASSERT_NE(choice, nullptr) << caption;
                // At level 3, for example, "Lavanda · N3" and "Jardim · N3" are open, while "Coroa
                // · N4" and both N5 choices are locked.
                const bool open = unlock_level(caption) <= c.level;
                EXPECT_EQ(choice->disabled(), !open) << caption;
                // Compared in both directions: a locked choice must have the faded tint, and an
                // open one must not.
                EXPECT_EQ(choice->modulate() == engine::Color({0.75f, 0.72f, 0.76f, 0.72f}), !open)
                    << caption;
            }
        }
    }
}

TEST(Wardrobe, ALockedChoiceRefusesAndChangesNothing) {
    GameFixture f;
    f.start_home();
    ZuliMain& g = f.game;
    g.show_wardrobe();
    const engine::Control* screen = g.modal();
    // The screen, the save file and the count of notes are all recorded before the tries, so that
    // any side effect of a refused choice shows up afterwards.
    const std::string saved = *file_text(f.save_file().string());
    const int64_t notes = g.tones().notes_built();
    for (const auto& [kind, index, caption] : {std::tuple{"accessory", 1, "Coroa · N4"},
                                               {"scarf", 2, "Lavanda · N3"},
                                               {"theme", 2, "Sonhos · N5"}}) {
        SCOPED_TRACE(caption);
        f.tap(*overlay_find::button(g.modal(), caption));
        // The tap tries the locked button; the direct call goes round it and checks that the game
        // itself refuses the choice, whatever the button does.
        g.equip_choice(kind, index);
    }
    EXPECT_EQ(g.state().scarf_color, 0);
    EXPECT_EQ(g.state().accessory, 0);
    EXPECT_EQ(g.state().theme, 0);
    EXPECT_EQ(g.modal(), screen) << "not rebuilt";
    EXPECT_EQ(*file_text(f.save_file().string()), saved) << "nothing saved";
    EXPECT_EQ(g.tones().notes_built(), notes) << "no note";
    for (engine::MeshInstance* crown : g.pet().crown_meshes) EXPECT_FALSE(crown->visible);
}

TEST(Wardrobe, AChoiceDressesNuviAtOnceAndRebuildsTheWardrobe) {
    GameFixture f;
    // 190 xp is level 5, which opens all the choices in the table.
    f.write_save(save_with(R"(,"xp":190)"));
    f.start_home();
    ZuliMain& g = f.game;
    // With no crown meshes the loop further down would pass without checking anything.
    ASSERT_FALSE(g.pet().crown_meshes.empty());
    g.show_wardrobe();
    const engine::Control* before = g.modal();
    const int64_t notes = g.tones().notes_built();
    f.tap(*overlay_find::button(g.modal(), "Coroa · N4"));
    EXPECT_EQ(g.state().accessory, 1);
    for (engine::MeshInstance* crown : g.pet().crown_meshes) EXPECT_TRUE(crown->visible);
    for (engine::MeshInstance* bow : g.pet().bow_meshes) EXPECT_FALSE(bow->visible);
    EXPECT_EQ(g.mode(), Mode::Wardrobe);
    // A choice builds the screen anew, so the old pointer is only compared and not followed. For
    // the same reason the buttons are looked up again after each tap.
    EXPECT_NE(g.modal(), before);
    EXPECT_EQ(g.tones().notes_built(), notes + 1);
    EXPECT_EQ(g.last_note(), 760.0);
    // The new choice is the highlighted one of its row.
    for (int column = 0; column < 3; ++column) {
        const engine::Button* choice = overlay_find::button(g.modal(), CAPTIONS[1][column]);
        // Equal to column == 1 for all three columns, so the new choice has the highlight and the
        // other two don't.
        EXPECT_EQ(choice->style(engine::ButtonStyle::Normal)->fill == engine::Color::hex("e4f0e5"),
                  column == 1)
            << CAPTIONS[1][column];
    }

    // The same button again: saved, rebuilt and sounded again.
    std::filesystem::remove(f.save_file());
    const engine::Control* rebuilt = g.modal();
    f.tap(*overlay_find::button(g.modal(), "Coroa · N4"));
    // The file was deleted just before the tap, so finding it again proves a new write even though
    // the choice is the same as before.
    EXPECT_TRUE(std::filesystem::exists(f.save_file()));
    EXPECT_NE(g.modal(), rebuilt);
    EXPECT_EQ(g.tones().notes_built(), notes + 2);
}

TEST(Wardrobe, ThemesRecolourEveryRugAndScarvesTheScarf) {
    GameFixture f;
    f.write_save(save_with(R"(,"xp":190)"));
    f.start_home();
    ZuliMain& g = f.game;
    g.show_wardrobe();
    // Counting down means theme 0 is reached from theme 1, so its colours have to be put back on
    // the rugs rather than be there from the start.
    for (int64_t theme = 2; theme >= 0; --theme) {
        f.tap(*overlay_find::button(g.modal(), CAPTIONS[2][theme]));
        ASSERT_EQ(g.state().theme, theme);
        // Each room has a colour of its own within a theme, so all four rugs are compared, not
        // just the one in the room on view.
        for (size_t room = 0; room < 4; ++room)
            EXPECT_EQ(g.house().rugs[room]->material_override->albedo,
                      engine::Color::hex(ZuliConnectedHouse::THEMES[static_cast<size_t>(theme)][room]))
                << "theme " << theme << ", room " << room;
        EXPECT_EQ(g.mode(), Mode::Wardrobe);
    }
    // front() in the loop below needs at least one material.
    ASSERT_FALSE(g.pet().scarf_materials.empty());
    for (int64_t scarf = 0; scarf < 3; ++scarf) {
        f.tap(*overlay_find::button(g.modal(), CAPTIONS[0][scarf]));
        EXPECT_EQ(g.pet().scarf_materials.front()->albedo,
                  engine::Color::hex(ZuliAnimatedKitten::SCARF_COLORS[static_cast<size_t>(scarf)]));
    }
}

TEST(Wardrobe, AChoiceSurvivesARestart) {
    // Declared outside the block so that only the file's text outlives the first game, which is
    // destroyed before the second one starts.
    std::string saved;
    {
        GameFixture f;
        f.write_save(save_with(R"(,"xp":190)"));
        f.start_home();
        f.game.show_wardrobe();
        f.tap(*overlay_find::button(f.game.modal(), "Lavanda · N3"));
        f.tap(*overlay_find::button(f.game.modal(), "Laço · N5"));
        f.tap(*overlay_find::button(f.game.modal(), "Jardim · N3"));
        f.platform->push_event(engine::InputEvent::key_press(engine::Key::Escape));
        ASSERT_EQ(f.game.mode(), Mode::Home);
        // Read after the wardrobe has been closed with Escape, so it is the save as a player would
        // leave it.
        saved = *file_text(f.save_file().string());
    }
    GameFixture again;
    // The second fixture gets the text as its own save before starting, so whatever it shows was
    // loaded and not left over in memory.
    again.write_save(saved);
    again.start_home();
    ZuliMain& g = again.game;
    // The columns of the captions tapped above: Lavanda is 2, Laço is 2 and Jardim is 1.
    EXPECT_EQ(g.state().scarf_color, 2);
    EXPECT_EQ(g.state().accessory, 2);
    EXPECT_EQ(g.state().theme, 1);
    for (engine::MeshInstance* bow : g.pet().bow_meshes) EXPECT_TRUE(bow->visible);
    EXPECT_EQ(g.house().rugs[0]->material_override->albedo,
              engine::Color::hex(ZuliConnectedHouse::THEMES[1][0]));
    // Loading has to reach the screen too: the wardrobe must highlight the restored choice in each
    // row, not the first one.
    g.show_wardrobe();
    for (int row = 0; row < 3; ++row) {
        // One column for each row of CAPTIONS, in the same order: scarf, accessory, theme.
        const int chosen[3] = {2, 2, 1};
        const engine::Button* choice = overlay_find::button(g.modal(), CAPTIONS[row][chosen[row]]);
        EXPECT_EQ(choice->style(engine::ButtonStyle::Normal)->fill, engine::Color::hex("e4f0e5"))
            << KINDS[row];
    }
}

TEST(Wardrobe, TheKeyboardFocusStaysOnTheChoiceJustMade) {
    GameFixture f;
    f.write_save(save_with(R"(,"xp":190)"));
    f.start_home();
    ZuliMain& g = f.game;
    g.show_wardrobe();
    // It opens with the close button focused; then the choices row by row: the fifth Tab reaches
    // "Coroa · N4".
    for (int i = 0; i < 5; ++i) f.platform->push_event(engine::InputEvent::key_press(engine::Key::Tab));
    // Three Tabs pass the scarves and the fourth lands on "Sem acessório". Asserted here, because
    // Enter would otherwise pick something else.
    ASSERT_EQ(g.interface()->focused_button(), overlay_find::button(g.modal(), "Coroa · N4"));
    f.platform->push_event(engine::InputEvent::key_press(engine::Key::Enter));
    EXPECT_EQ(g.state().accessory, 1);
    // The choice rebuilds the wardrobe, so the button is looked up anew: the focus must have moved
    // to the new button with the same caption.
    EXPECT_EQ(g.interface()->focused_button(), overlay_find::button(g.modal(), "Coroa · N4"));
    // The focus mark has to stay visible as well, or a keyboard player would lose their place
    // after choosing.
    EXPECT_TRUE(g.interface()->focus_visible());
}

}  // namespace
