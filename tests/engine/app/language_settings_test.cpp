// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/language_settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/temp_dir.hpp"

namespace {

// Checks that a language setting which is missing, malformed or not on offer reads as "auto", and
// that saving one keeps the other members of the shared JSON file. Parsing is tried on bare
// strings, reading and writing on a file in a temporary folder, with one list of offered languages
// for both.
const std::string_view OFFERED_ARRAY[] = {"auto", "pt_BR", "en", "es"};
// The span only points into the array above, which therefore has to stay alive as long as it.
const std::span<const std::string_view> OFFERED{OFFERED_ARRAY};

TEST(LanguageSettings, ReadsOnlyALanguageTheGameOffers) {
    // The match is exact, so "EN" is refused although "en" is offered. A number, a top-level array
    // and a cut-off object also give "auto" instead of an error.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"language": "es"})", "es"},     {R"({"window": {"width": 900}, "language": "pt_BR"})", "pt_BR"},
        {R"({"language": "auto"})", "auto"}, {R"({"language": "fr"})", "auto"},
        {R"({"language": "EN"})", "auto"},   {R"({"language": 3})", "auto"},
        {R"({"window": {}})", "auto"},       {R"(["language", "en"])", "auto"},
        {"{\"language\": \"en\"", "auto"},   {"", "auto"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(engine::parse_language_setting(text, OFFERED), expected) << text;
}

TEST(LanguageSettings, WritingKeepsTheOtherMembers) {
    TempDir dir;
    const auto file = dir.path / "settings.json";
    EXPECT_EQ(engine::read_language_setting(file, OFFERED), "auto") << "no file yet";
    {
        // The inner block closes the stream, so the text is on disk before the setting is written
        // into it.
        std::ofstream out(file);
        out << R"({"window": {"width": 900, "height": 600, "fullscreen": false}, "less_motion": true})";
    }
    ASSERT_TRUE(engine::write_language_setting(file, "en"));
    EXPECT_EQ(engine::read_language_setting(file, OFFERED), "en");
    std::ifstream in(file);
    const auto doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["window"]["width"], 900);
    EXPECT_EQ(doc["less_motion"], true);

    ASSERT_TRUE(engine::write_language_setting(file, "auto"));
    EXPECT_EQ(engine::read_language_setting(file, OFFERED), "auto");
    // The missing parent folders are not made: the write reports false, as it does for an empty
    // path.
    EXPECT_FALSE(engine::write_language_setting(dir.path / "no" / "such" / "settings.json", "es"));
    EXPECT_FALSE(engine::write_language_setting({}, "es"));
}

}  // namespace
