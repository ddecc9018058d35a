// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own screens speak of the kitten the save holds, by its name and in its gender.
#include <gtest/gtest.h>

#include <functional>

#include "engine/text/translation.hpp"
#include "engine/ui/image_box.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"

namespace {

// Every text a player sees now: the labels and the tooltips of the whole interface.
std::vector<std::string> seen(const GameFixture& f) {
    // Starting at the root takes in the HUD and an open card alike.
    const engine::Control* root = &f.game.interface()->root();
    std::vector<std::string> out;
    // Hidden widgets are left out: a right text that the player cannot see must not satisfy a
    // case.
    for (engine::Label* label : overlay_find::all<engine::Label>(root))
        if (label->visible_in_tree()) out.push_back(label->text());
    // Some buttons carry the kitten's name in the tooltip, such as "Seguir a Mia" on the follow
    // button, so labels alone would miss it.
    for (engine::Button* button : overlay_find::all<engine::Button>(root))
        if (button->visible_in_tree()) out.push_back(button->tooltip());
    return out;
}

TEST(KittenWords, EveryScreenSaysTheKittensNameInItsGender) {
    // One screen for one kitten in one language: `open` leads a newly started game to the screen,
    // and `shown` must equal a whole label or tooltip there, line ends and spaces included.
    struct Case {
        const char* name;
        const char* gender;
        const char* locale;
        const char* where;
        std::function<void(ZuliMain&)> open;
        const char* shown;
    };
    // A new game opens on the welcome card; the cases about later screens leave it first.
    const auto home = [](ZuliMain& g) { g.leave_game(); };
    const Case cases[] = {
        {"Mia", "girl", "pt_BR", "welcome", [](ZuliMain&) {}, "Um lar para a Mia"},
        {"Bento", "boy", "pt_BR", "welcome", [](ZuliMain&) {}, "Um lar para o Bento"},
        {"Mia", "girl", "pt_BR", "the follow button", home, "Seguir a Mia"},
        {"Mia", "girl", "pt_BR", "the bath",
         [](ZuliMain& g) {
             g.leave_game();
             g.care("wash");
         },
         "Espuminha e carinho. Mia limpinha!"},
        {"Mia", "girl", "pt_BR", "the games",
         [](ZuliMain& g) {
             g.leave_game();
             g.show_games();
         },
         "Cadê a Mia?"},
        {"Açaí", "girl", "pt_BR", "hide-and-seek",
         [](ZuliMain& g) {
             g.leave_game();
             g.start_game(Mode::Hide);
         },
         "Cadê a Açaí?    0 / 3"},
        {"Mia", "girl", "pt_BR", "help",
         [](ZuliMain& g) {
             g.leave_game();
             g.show_help();
         },
         "A casinha mostra tudo; a gatinha acompanha a Mia."},
        {"Mia", "girl", "en", "welcome", [](ZuliMain&) {},
         "Care, explore and play all over Casa da Zuli.\nMia shows what she needs with little pictures."},
        {"Mia", "girl", "en", "a nap",
         [](ZuliMain& g) {
             // This text has no name in it, so it checks the gender alone: "Tap her", where a
             // boy's form would need another word.
             g.leave_game();
             g.care("moon");
         },
         "A quiet little nap. Tap her to wake her up."},
        {"Bento", "boy", "en", "found",
         [](ZuliMain& g) {
             // Hide-and-seek is started before the find is reported. One find gives "1 / 3", while
             // the Portuguese case above, with none, shows "0 / 3".
             g.leave_game();
             g.start_game(Mode::Hide);
             g.found_pet();
         },
         "Found him!    1 / 3"},
        {"Mia", "girl", "es", "the bath",
         [](ZuliMain& g) {
             g.leave_game();
             g.care("wash");
         },
         "Espumita y mimos. ¡Mia limpita!"},
        {"Mia", "girl", "es", "the pause reminder",
         [](ZuliMain& g) {
             g.leave_game();
             g.show_help();
             g.show_parents_corner();
         },
         "Cuando se acaba el tiempo del aviso, Mia bosteza y propone una pausa.\nTodo queda guardado en este "
         "aparato."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ", " + c.name + ", " + c.where);
        // A new game each time, so no kitten, card or language is carried from one case to the
        // next.
        GameFixture f;
        // The kitten and the locale both have to be in place before `start()`, which reads them.
        f.write_kitten(c.name, c.gender);
        setenv("LC_ALL", (std::string(c.locale) + ".UTF-8").c_str(), 1);  // the desktop's language
        f.start();
        c.open(f.game);
        f.frames(2);
        const std::vector<std::string> texts = seen(f);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.shown), texts.end()) << "not shown: " << c.shown;
        // No case names its kitten Nuvi, so that name anywhere on the screen is a text that
        // ignored the save. This looks at all the visible texts, not just the one the case
        // expects.
        for (const std::string& text : texts) EXPECT_EQ(text.find("Nuvi"), std::string::npos) << text;
        // The catalog and the environment belong to the whole process, so both are put back for
        // the tests that follow. The checks above are not fatal, so a failed one still reaches
        // these lines.
        engine::use_catalog(std::nullopt);
        setenv("LC_ALL", "pt_BR.UTF-8", 1);
    }
}

TEST(KittenWords, AHudMadeAgainSpeaksOfTheKittenTheRecordNowHolds) {
    GameFixture f;
    f.start_home();
    // Reads the tooltip of the button with the cat icon. If there is none it gives an empty text,
    // which fails the comparison instead of crashing the test.
    const auto follow_hint = [&] {
        for (engine::Button* button : overlay_find::all<engine::Button>(&f.game.interface()->root()))
            if (auto* icon = button->find_child<engine::ImageBox>(); icon && icon->icon() == "cat")
                return button->tooltip();
        return std::string();
    };
    EXPECT_EQ(follow_hint(), "Seguir o Nuvi");
    // Writing to the state touches no widget: the old tooltip stays until the HUD is made again.
    f.game.state().pet_name = "Mia";
    f.game.state().pet_gender = "girl";
    EXPECT_EQ(follow_hint(), "Seguir o Nuvi") << "a text is set when its widget is made";
    f.game.choose_language("en");  // makes the HUD again, as a new name does
    f.frames(1);
    EXPECT_EQ(follow_hint(), "Follow Mia");
    // Back in Portuguese the article shows that the gender was taken up with the name: "o Nuvi"
    // became "a Mia", which the English "Follow Mia" cannot show.
    f.game.choose_language("pt_BR");
    f.frames(1);
    EXPECT_EQ(follow_hint(), "Seguir a Mia");
    engine::use_catalog(std::nullopt);
}

}  // namespace
