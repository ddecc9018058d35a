// SPDX-License-Identifier: GPL-3.0-or-later
// The game's words follow the setting, else the desktop, and change at once when a grown-up chooses.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/language_settings.hpp"
#include "engine/app/window_settings.hpp"
#include "engine/ui/image_box.hpp"
#include "game/controller/game_fixture.hpp"
#include "game/controller/overlay_find.hpp"
#include "game/screens/hud_layout.hpp"
#include "game/text/game_language.hpp"
#include "game/world/connected_house.hpp"

namespace {

// What the built game offers; read_language_setting takes views of it.
std::vector<std::string_view> offered() {
    // Static, so the strings live as long as the program: the views returned point into them and
    // would dangle if the vector were a plain local. It also means the installed catalogs are
    // listed once, at the first call.
    static const std::vector<std::string> settings =
        zuli_text::language_settings(zuli_text::installed_languages(ZULI_BUILD_DIR));
    return {settings.begin(), settings.end()};
}

// Each test gets its own fixture with its own save. The destructor takes away the catalog in use,
// because that is shared by the whole program and the next test would otherwise begin in the
// language this one chose last.
struct ChooseLanguage : testing::Test {
    GameFixture fixture;
    ~ChooseLanguage() override { engine::use_catalog(std::nullopt); }

    // The settings file lies beside the save, so it moves with the fixture's own folder.
    std::filesystem::path settings() const {
        return fixture.save_file().parent_path() / engine::SETTINGS_FILE_NAME;
    }
    // Call it before `fixture.start()`: the tests rely on the game finding this file when it
    // starts. The folder is created first because the game has not run yet.
    void write_settings(const std::string& json) const {
        std::filesystem::create_directories(settings().parent_path());
        write_text(settings().string(), json);
    }
    // Asks the game for its HUD at each call and keeps no pointer, since choosing a language makes
    // the HUD again.
    std::string status() const { return fixture.game.hud().status_label->text(); }
    std::vector<std::string> card() const { return overlay_find::texts(fixture.game.modal()); }
};

const std::string HOME_EN = "Drag to look • use + and − to zoom • tap the floor to go for a walk";
const std::string HOME_ES = "Arrastra para mirar • usa + y − para acercar • toca el suelo para pasear";

TEST_F(ChooseLanguage, TheKeptSettingWinsOverTheDesktop) {
    // The file says Spanish and the desktop English, so a Spanish status can come from nothing but
    // the file.
    write_settings(R"({"window": {"width": 900, "height": 700}, "language": "es"})");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    fixture.start();
    EXPECT_EQ(status(), HOME_ES);
    EXPECT_EQ(fixture.game.language_setting(), "es");
}

TEST_F(ChooseLanguage, WithoutOneTheDesktopsLanguageOrPortuguese) {
    // The region is ignored: es_MX finds the "es" catalog. French has none, so the status expected
    // is the Portuguese source text itself, taken from the layout's constant.
    const std::pair<const char*, std::string> cases[] = {
        {"en_GB.UTF-8", HOME_EN},
        {"es_MX.UTF-8", HOME_ES},
        {"fr_FR.UTF-8", std::string(hud_layout::HOME_STATUS.touch.boy)}};
    for (const auto& [locale, expected] : cases) {
        // A new game for each locale, since the language is picked at the start; `setenv`
        // therefore has to come before `start()`.
        GameFixture game;
        game.write_save("");
        setenv("LC_ALL", locale, 1);
        game.start();
        EXPECT_EQ(game.game.hud().status_label->text(), expected) << locale;
    }
}

TEST_F(ChooseLanguage, AChoiceIsSpokenAtOnceAndKept) {
    // No "language" key, so the game starts in the desktop's Portuguese. The window's size is
    // there to show that saving a language leaves the other keys alone.
    write_settings(R"({"window": {"width": 900, "height": 700}})");
    fixture.start();
    ASSERT_EQ(fixture.game.mode(), Mode::Welcome);
    EXPECT_EQ(card().front(), "Um lar para o Nuvi");

    fixture.game.choose_language("en");
    fixture.frames(1);
    EXPECT_EQ(fixture.game.mode(), Mode::Welcome);
    EXPECT_EQ(card().front(), "A home for Nuvi") << "the open card is made again in English";
    EXPECT_EQ(status(), HOME_EN);
    EXPECT_NE(overlay_find::button(&fixture.game.interface()->root(), "Help"), nullptr);
    // Parsed here as plain JSON, not through `read_language_setting`, to see the neighbouring keys
    // as well.
    std::ifstream in(settings());
    const auto kept = nlohmann::json::parse(in);
    EXPECT_EQ(kept["language"], "en");
    EXPECT_EQ(kept["window"]["width"], 900) << "the window's settings are kept beside it";

    fixture.game.leave_game();
    fixture.game.change_room(1);
    // No frame runs between the choice and the check, so the title has to change within the call
    // itself.
    fixture.game.choose_language("es");
    EXPECT_EQ(fixture.game.hud().room_title->text(), "Cocina de los mimos") << "the room's title follows";
    fixture.game.choose_language("auto");
    EXPECT_EQ(fixture.game.hud().room_title->text(), "Cozinha dos carinhos")
        << "the desktop here is Portuguese";
    // The file keeps the word "auto", not the language it led to; a later change of desktop
    // language is then still followed.
    EXPECT_EQ(engine::read_language_setting(settings(), offered()), "auto");

    fixture.game.choose_language("klingon");
    EXPECT_EQ(fixture.game.language_setting(), "auto")
        << "a language the game does not speak changes nothing";
}

TEST_F(ChooseLanguage, TheParentsCornerGoesRoundTheLanguagesKeepingItsPlace) {
    fixture.start();
    fixture.game.leave_game();
    fixture.game.show_help();
    fixture.game.show_parents_corner();
    // Finds the button by its book icon, because its caption changes with each press. It searches
    // the card open at that moment, so no pointer is held across a press that may replace the
    // button.
    const auto language_button = [&]() -> engine::Button* {
        for (engine::Button* b : overlay_find::all<engine::Button>(fixture.game.modal()))
            if (auto* icon = b->find_child<engine::ImageBox>(); icon && icon->icon() == "book") return b;
        return nullptr;
    };
    ASSERT_NE(language_button(), nullptr);
    EXPECT_EQ(ZuliUI::caption_of(*language_button()), "Automático");
    // Four presses from "auto" lead back to "auto". Its title equals that of "pt_BR" on this
    // desktop, so the setting is compared too.
    const std::pair<std::string, std::string> round[] = {{"pt_BR", "Para os adultos"},
                                                         {"en", "For grown-ups"},
                                                         {"es", "Para los adultos"},
                                                         {"auto", "Para os adultos"}};
    for (const auto& [setting, title] : round) {
        language_button()->press();
        fixture.frames(1);
        EXPECT_EQ(fixture.game.language_setting(), setting);
        EXPECT_EQ(fixture.game.mode(), Mode::Help) << "still the parents' corner";
        ASSERT_FALSE(card().empty());
        EXPECT_EQ(card().front(), title);
        EXPECT_EQ(fixture.game.interface()->focused_button(), language_button())
            << "the focus stays on the choice";
        EXPECT_EQ(engine::read_language_setting(settings(), offered()), setting);
    }
}

}  // namespace
