// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/locale_language.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

std::vector<std::string> requested(const std::map<std::string, std::string>& env) {
    return engine::requested_languages([&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(LocaleLanguage, ReadsTheVariablesInGettextsOrder) {
    using Env = std::map<std::string, std::string>;
    using List = std::vector<std::string>;
    const std::pair<Env, List> cases[] = {
        {{}, {}},
        {{{"LANG", "es_ES.UTF-8"}}, {"es_ES"}},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, {"en_GB"}},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "en_GB"}, {"LC_ALL", "pt_BR.utf8"}}, {"pt_BR"}},
        {{{"LC_ALL", ""}, {"LANG", "de_DE@euro"}}, {"de_DE"}},
        {{{"LANGUAGE", "fr:en_US"}, {"LANG", "es_MX.UTF-8"}}, {"fr", "en_US", "es_MX"}},
        {{{"LANGUAGE", "es"}}, {"es"}},
        // "C" asks for the program's own texts, whatever LANGUAGE says
        {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, {}},
        {{{"LANGUAGE", "en"}, {"LC_ALL", "POSIX"}}, {}},
        {{{"LANGUAGE", "::en::"}, {"LANG", "pt_BR"}}, {"en", "pt_BR"}},
    };
    for (const auto& [env, expected] : cases) {
        std::string shown;
        for (const auto& [k, v] : env) shown += k + "=" + v + " ";
        EXPECT_EQ(requested(env), expected) << shown;
    }
}

TEST(LocaleLanguage, PicksTheFirstOfferedTagOrLanguage) {
    const std::vector<std::string> offered{"pt_BR", "en", "es"};
    using List = std::vector<std::string>;
    const std::pair<List, std::optional<std::string>> cases[] = {
        {{}, std::nullopt},
        {{"fr", "de_AT"}, std::nullopt},
        {{"fr", "es_AR", "en"}, "es"},
        {{"en_GB"}, "en"},
        {{"pt_PT"}, "pt_BR"},
        {{"pt", "en"}, "pt_BR"},
        {{"pt_BR", "en"}, "pt_BR"},
        {{"english"}, std::nullopt},
    };
    for (const auto& [asked, expected] : cases) EXPECT_EQ(engine::pick_language(asked, offered), expected);
}

}  // namespace
