// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/app/language_settings.hpp"
#include "game/text/game_language.hpp"
#include "support/temp_dir.hpp"

namespace {

// Checks how a setting, the desktop's environment and the catalogs on disk together decide the
// language the game speaks. The choosing functions are handed the list of languages and, where
// needed, a lookup for the environment, so their tests use the fixed `SHIPPED` list and never
// change the real environment. Other tests read the built catalogs or lay out small folders of
// their own. `speak` changes the catalog for the whole program, so the destructor takes it away
// after each test.
struct Language : testing::Test {
    ~Language() override { engine::use_catalog(std::nullopt); }
};

// An environment where no variable is set; it has the shape of `getenv`, as `language_for`
// expects.
const char* none(const char*) {
    return nullptr;
}

// The three the game ships with, as the installed catalogs give them.
const std::vector<zuli_text::Language> SHIPPED{{"pt_BR", "Português"}, {"en", "English"}, {"es", "Español"}};

TEST_F(Language, TheSettingOrTheDesktopPicksPortugueseForTheUnknown) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        std::string setting;
        Env env;
        std::string language;
    };
    // A region need not match: es_AR gives "es" and pt_PT gives "pt_BR". `LANGUAGE` is a list
    // tried in order before `LANG`: in "ja:es" Japanese is not offered, so Spanish is taken. With
    // the C locale `LANGUAGE` does not count, so its "en" still ends in Portuguese. A setting
    // nobody offers, "klingon", works like "auto" and follows the desktop.
    const Case cases[] = {
        {"auto", {}, "pt_BR"},
        {"auto", {{"LANG", "en_US.UTF-8"}}, "en"},
        {"auto", {{"LANG", "es_AR.UTF-8"}}, "es"},
        {"auto", {{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},
        {"auto", {{"LANG", "fr_FR.UTF-8"}}, "pt_BR"},
        {"auto", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:es"}}, "es"},
        {"auto", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, "pt_BR"},
        {"es", {{"LANG", "en_US.UTF-8"}}, "es"},
        {"pt_BR", {{"LANG", "en_US.UTF-8"}}, "pt_BR"},
        {"en", {}, "en"},
        {"klingon", {{"LANG", "es_ES.UTF-8"}}, "es"},
    };
    for (const Case& c : cases) {
        // Null for a variable that is not set, as `getenv` does. The pointer returned points into
        // the case's own map, which outlives the call.
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(zuli_text::language_for(c.setting, SHIPPED, env), c.language) << c.setting;
    }
}

TEST_F(Language, SpeaksFromTheBuiltCatalogsAndChangesAtOnce) {
    const std::filesystem::path build = ZULI_BUILD_DIR;
    // `speak` returns the language really spoken, which may differ from the one asked for, as the
    // empty folder below shows.
    EXPECT_EQ(zuli_text::speak("en", build), "en");
    // "Banho" is the Portuguese source text, looked up in the "room" context.
    EXPECT_EQ(engine::tr_context("room", "Banho"), "Bath");
    EXPECT_EQ(zuli_text::speak("es", build), "es");
    EXPECT_EQ(engine::tr_context("room", "Banho"), "Baño");
    EXPECT_EQ(zuli_text::speak("pt_BR", build), "pt_BR");
    EXPECT_EQ(engine::tr_context("room", "Banho"), "Banho");
    TempDir empty;
    EXPECT_EQ(zuli_text::speak("en", empty.path), "pt_BR") << "no catalog found: Portuguese";
    EXPECT_EQ(engine::tr_context("room", "Banho"), "Banho");
}

TEST_F(Language, TheInstalledGameFindsItsCatalogsInShareLocale) {
    // With the resources in /usr/share/casa-da-zuli, the catalogs are sought in the folder beside
    // it. The place in the list is left open.
    const auto dirs = zuli_text::locale_dirs("/usr/share/casa-da-zuli");
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), std::filesystem::path("/usr/share/locale")), dirs.end());
}

TEST_F(Language, TheChoiceIsReadFromTheSettingsFile) {
    TempDir dir;
    const auto file = dir.path / "settings.json";
    // The file does not exist yet, and that reads as "auto".
    EXPECT_EQ(zuli_text::read_choice(file, SHIPPED), "auto");
    for (const std::string& setting : zuli_text::language_settings(SHIPPED)) {
        ASSERT_TRUE(engine::write_language_setting(file, setting));
        EXPECT_EQ(zuli_text::read_choice(file, SHIPPED), setting);
    }
    // Writing takes any code; it is the reading that compares it with the languages offered. So
    // "fr" is stored, yet comes back as "auto", which leads to Portuguese when the environment is
    // empty.
    ASSERT_TRUE(engine::write_language_setting(file, "fr"));
    EXPECT_EQ(zuli_text::read_choice(file, SHIPPED), "auto");
    EXPECT_EQ(zuli_text::language_for(zuli_text::read_choice(file, SHIPPED), SHIPPED, none), "pt_BR");
}

// The languages are the catalogs found: each named in its own words, Portuguese first; a catalog
// added beside them is offered with no change to the game, and what is not a sound catalog is not.
TEST_F(Language, TheLanguagesOfferedAreTheCatalogsFoundEachByItsOwnName) {
    const auto built = zuli_text::installed_languages(ZULI_BUILD_DIR);
    // Fatal, because the loop below indexes `SHIPPED` by the position in `built`. The order counts
    // as well as the content.
    ASSERT_EQ(built.size(), SHIPPED.size());
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].code, SHIPPED[i].code);
        EXPECT_EQ(built[i].name, SHIPPED[i].name);
    }

    TempDir dir;
    // The same layout as an installed game: the resources and the locale folder side by side under
    // "share".
    const std::filesystem::path resources = dir.path / "share" / "casa-da-zuli";
    const std::filesystem::path locale = dir.path / "share" / "locale";
    std::filesystem::create_directories(resources);
    // Puts a catalog where the game looks for it. `copy_file` needs the folder to exist and fails
    // on a file already there, so use each code once.
    const auto put = [&](const std::string& code, const std::filesystem::path& from) {
        std::filesystem::create_directories(locale / code / "LC_MESSAGES");
        std::filesystem::copy_file(from, locale / code / "LC_MESSAGES" / "casa-da-zuli.mo");
    };
    const std::filesystem::path es =
        engine::catalog_path(std::filesystem::path(ZULI_BUILD_DIR) / "locale", "es", zuli_text::DOMAIN);
    put("es", es);
    put("gl", es);  // a new catalog: named by what it says of itself
    std::filesystem::create_directories(locale / "fr" / "LC_MESSAGES");  // a folder with no catalog
    std::filesystem::create_directories(locale / "de" / "LC_MESSAGES");
    // The right place and name but the wrong content. The stream is a temporary, closed at the end
    // of this statement, so the text is on the disk before the search.
    std::ofstream(locale / "de" / "LC_MESSAGES" / "casa-da-zuli.mo") << "not a catalog";
    const auto found = zuli_text::installed_languages(resources);
    std::vector<std::string> codes, names;
    for (const auto& l : found) {
        codes.push_back(l.code);
        names.push_back(l.name);
    }
    // "pt_BR" is listed though no such catalog was put here: it is the source language and needs
    // none. "fr" and "de" are left out.
    EXPECT_EQ(codes, (std::vector<std::string>{"pt_BR", "es", "gl"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Português", "Español", "Español"}));
    EXPECT_EQ(zuli_text::language_settings(found), (std::vector<std::string>{"auto", "pt_BR", "es", "gl"}));
}

TEST_F(Language, TheParentsCornerGoesRoundTheChoices) {
    struct Case {
        std::string setting, next, shown;
    };
    // The round is "auto", then the languages in their listed order, then "auto" again. An unknown
    // setting is shown as "Automático" and its next step is "auto", so one press gets back into
    // the round.
    const Case cases[] = {{"auto", "pt_BR", "Automático"},
                          {"pt_BR", "en", "Português"},
                          {"en", "es", "English"},
                          {"es", "auto", "Español"},
                          {"klingon", "auto", "Automático"}};
    for (const Case& c : cases) {
        EXPECT_EQ(zuli_text::next_language_choice(c.setting, SHIPPED), c.next) << c.setting;
        EXPECT_EQ(zuli_text::language_choice_name(c.setting, SHIPPED), c.shown) << c.setting;
    }
}

}  // namespace
