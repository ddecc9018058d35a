#include <gtest/gtest.h>

#include <map>

#include "engine/app/language_settings.hpp"
#include "game/text/game_language.hpp"
#include "support/temp_dir.hpp"

namespace {

struct Language : testing::Test {
    ~Language() override { engine::use_catalog(std::nullopt); }
};

const char* none(const char*) {
    return nullptr;
}

TEST_F(Language, TheSettingOrTheDesktopPicksPortugueseForTheUnknown) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        std::string setting;
        Env env;
        std::string language;
    };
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
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(zuli_text::language_for(c.setting, env), c.language) << c.setting;
    }
}

TEST_F(Language, SpeaksFromTheBuiltCatalogsAndChangesAtOnce) {
    const std::filesystem::path build = ZULI_BUILD_DIR;
    EXPECT_EQ(zuli_text::speak("en", build), "en");
    EXPECT_EQ(engine::tr("Banho"), "Bath");
    EXPECT_EQ(zuli_text::speak("es", build), "es");
    EXPECT_EQ(engine::tr("Banho"), "Baño");
    EXPECT_EQ(zuli_text::speak("pt_BR", build), "pt_BR");
    EXPECT_EQ(engine::tr("Banho"), "Banho");
    TempDir empty;
    EXPECT_EQ(zuli_text::speak("en", empty.path), "pt_BR") << "no catalog found: Portuguese";
    EXPECT_EQ(engine::tr("Banho"), "Banho");
}

TEST_F(Language, TheInstalledGameFindsItsCatalogsInShareLocale) {
    const auto dirs = zuli_text::locale_dirs("/usr/share/casa-da-zuli");
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), std::filesystem::path("/usr/share/locale")), dirs.end());
}

TEST_F(Language, TheChoiceIsReadFromTheSettingsFile) {
    TempDir dir;
    const auto file = dir.path / "settings.json";
    EXPECT_EQ(zuli_text::read_choice(file), "auto");
    for (const auto& choice : zuli_text::LANGUAGE_CHOICES) {
        ASSERT_TRUE(engine::write_language_setting(file, choice.setting));
        EXPECT_EQ(zuli_text::read_choice(file), choice.setting);
    }
    ASSERT_TRUE(engine::write_language_setting(file, "fr"));
    EXPECT_EQ(zuli_text::read_choice(file), "auto");
    EXPECT_EQ(zuli_text::language_for(zuli_text::read_choice(file), none), "pt_BR");
}

}  // namespace
