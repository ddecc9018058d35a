// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/locale_language.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/text/utf8.hpp"

namespace {

// Checks how the user's languages are read from environment variables, how one is picked from
// those on offer, and which variables hold broken text. A map stands in for the environment: the
// engine's functions take a lookup callback, which returns null for a name the map lacks, so the
// process's real variables play no part. The UTF-8 check is then tested directly on byte strings
// at the edges of what is well formed.
std::vector<std::string> requested(const std::map<std::string, std::string>& env) {
    return engine::requested_languages([&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(LocaleLanguage, ReadsTheVariablesInGettextsOrder) {
    using Env = std::map<std::string, std::string>;
    using List = std::vector<std::string>;
    // LC_ALL beats LC_MESSAGES, which beats LANG, and an empty value counts as unset. The encoding
    // and the "@" modifier are cut off. LANGUAGE is a colon-separated list placed ahead of the
    // locale, with its empty items skipped.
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
        // Spells out the variables, so that a failure tells which row it came from.
        std::string shown;
        for (const auto& [k, v] : env) shown += k + "=" + v + " ";
        EXPECT_EQ(requested(env), expected) << shown;
    }
}

TEST(LocaleLanguage, PicksTheFirstOfferedTagOrLanguage) {
    const std::vector<std::string> offered{"pt_BR", "en", "es"};
    using List = std::vector<std::string>;
    // The order asked for decides, not the order offered: "es_AR" comes before "en" and so yields
    // "es". A language also matches another region's tag, as "pt_PT" does "pt_BR", but it is
    // compared whole, so "english" is not "en".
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

TEST(LocaleLanguage, NamesTheVariablesThatAreNotSoundText) {
    using Env = std::map<std::string, std::string>;
    using Names = std::vector<std::string>;
    // The prefix is 12 bytes, so this is 12 over the limit; the same text cut to exactly the limit
    // is accepted below.
    const std::string long_value = "pt_BR.UTF-8@" + std::string(engine::MAX_LOCALE_VALUE_BYTES, 'x');
    const std::pair<Env, Names> cases[] = {
        {{}, {}},
        {{{"LANG", "pt_BR.UTF-8"}, {"LANGUAGE", "pt_BR:en"}, {"LC_ALL", "español"}}, {}},
        {{{"LANG", "\xff\xfe.UTF-8"}}, {"LANG"}},
        {{{"LANG", "en_US.\xff"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, {"LANG"}},
        {{{"LC_ALL", "\xc3"}, {"LC_MESSAGES", "\xc0\xaf"}, {"LANGUAGE", "en:\xed\xa0\x80"}},
         {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}},
        {{{"LC_CTYPE", "\xf4\x90\x80\x80"}, {"LC_TIME", "de_DE"}}, {"LC_CTYPE"}},
        {{{"LANGUAGE", long_value}, {"LANG", long_value.substr(0, engine::MAX_LOCALE_VALUE_BYTES)}},
         {"LANGUAGE"}},
        // other variables are none of the locale's business
        {{{"HOME", "\xff"}}, {}},
    };
    for (const auto& [env, expected] : cases) {
        // Copied into strings because comparing the C strings themselves would compare pointers.
        std::vector<std::string> got;
        for (const char* name : engine::unsound_locale_variables([&](const char* n) -> const char* {
                 const auto it = env.find(n);
                 return it == env.end() ? nullptr : it->second.c_str();
             }))
            got.emplace_back(name);
        // Only names are shown, since the values may be bytes that do not print.
        std::string shown;
        for (const auto& [k, v] : env) shown += k + " ";
        EXPECT_EQ(got, expected) << shown;
    }
}

TEST(Utf8, TellsWellFormedTextFromBrokenBytes) {
    // Limits are tested from both sides: ED 9F BF passes and ED A0 80 does not, F4 8F BF BF passes
    // and F4 90 80 80 does not. An overlong form spends more bytes than needed: C0 AF decodes to
    // 2F, which is "/" in one byte.
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"Olá, Nuvi! ção 日本 🐱", true},
        {"\x7f", true},
        {"\xed\x9f\xbf", true},      // U+D7FF, the last before the surrogates
        {"\xf4\x8f\xbf\xbf", true},  // U+10FFFF
        {"\xff", false},
        {"\x80", false},  // a continuation with no lead
        {"\xc3", false},  // cut short
        {"ab\xe2\x82", false},
        {"\xc0\xaf", false},  // overlong "/"
        {"\xe0\x80\xaf", false},
        {"\xf0\x80\x80\xaf", false},
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xc3\x28", false},          // a lead followed by a plain byte
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(engine::valid_utf8(text), expected) << testing::PrintToString(std::string(text));
}
