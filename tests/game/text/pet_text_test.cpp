// SPDX-License-Identifier: GPL-3.0-or-later
// The texts about the kitten in every language the game ships: each one, in its boy's and its girl's
// form, with a few names, says the name where the name belongs and nothing of the other gender.
#include "game/text/pet_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "catalog_text.hpp"
#include "engine/text/mo_catalog.hpp"
#include "engine/text/translation.hpp"
#include "engine/text/utf8.hpp"
#include "game/text/game_language.hpp"
#include "game/text/pet_name.hpp"

namespace {

using zuli_text::BOY;
using zuli_text::GIRL;

// Names a child might give: short, with accents, and as long as a name may be.
const std::string LONGEST = "Ana Luíza Açucena Glória";
const std::string NAMES[] = {"Mia", "Bento", "Açaí", LONGEST};

// Words that speak of the other gender, as whole words (any case): a form for a boy holds none of
// its language's girl words, and the other way round. "{1}" stands where the name goes.
struct Agreement {
    std::string_view language;
    std::string_view gender;
    std::vector<std::string> wrong;
};
const Agreement AGREEMENTS[] = {
    {"pt_BR", BOY, {"a {1}", "da {1}", "na {1}", "à {1}", "ela", "nela", "dela", "limpinha", "gatinha"}},
    {"pt_BR", GIRL, {"o {1}", "do {1}", "no {1}", "ao {1}", "ele", "nele", "dele", "limpinho", "gatinho"}},
    {"en", BOY, {"she", "her", "hers", "herself", "it", "its"}},
    {"en", GIRL, {"he", "him", "his", "himself", "it", "its"}},
    {"es", BOY, {"la {1}", "ella", "gatita", "limpita", "tócala", "despertarla", "la encontraste"}},
    {"es", GIRL, {"el {1}", "él", "gatito", "limpito", "tócalo", "despertarlo", "lo encontraste"}},
};

bool letter(unsigned char c) {
    return std::isalnum(c) || c >= 0x80;  // a byte of an accented letter counts as one
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Whether `words` stands in `text` as whole words, in any case of its ASCII letters.
bool has_words(std::string_view text, std::string_view words) {
    const std::string t = lower(text), w = lower(words);
    for (size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
        const bool starts = at == 0 || !letter(static_cast<unsigned char>(t[at - 1]));
        const size_t end = at + w.size();
        const bool ends = end == t.size() || !letter(static_cast<unsigned char>(t[end]));
        if (starts && ends) return true;
    }
    return false;
}

// `words` with `name` where "{1}" stands.
std::string fill_name(const std::string& words, const std::string& name) {
    std::string out = words;
    if (const size_t at = out.find("{1}"); at != std::string::npos) out.replace(at, 3, name);
    return out;
}

// A text about the kitten as the catalogs hold it: its gender (the context) and its source.
struct PetEntry {
    std::string gender;
    std::string source;
};

// Every text of the game in the English catalog, which translates each one of them (a test of its
// own sees to that); those about the kitten are the ones in a gender's context.
std::vector<engine::MoCatalog::Entry> game_texts() {
    const auto catalog = engine::MoCatalog::read(
        engine::catalog_path(std::filesystem::path(ZULI_BUILD_DIR) / "locale", "en", zuli_text::DOMAIN));
    EXPECT_TRUE(catalog);
    return catalog ? catalog->entries() : std::vector<engine::MoCatalog::Entry>{};
}

std::vector<PetEntry> pet_entries() {
    std::vector<PetEntry> out;
    for (const auto& entry : game_texts())
        for (const std::string_view gender : {BOY, GIRL}) {
            const std::string prefix = std::string(gender) + '\4';
            if (entry.source.starts_with(prefix))
                out.push_back({std::string(gender), entry.source.substr(prefix.size())});
        }
    return out;
}

struct PetTexts : testing::Test {
    ~PetTexts() override { engine::use_catalog(std::nullopt); }
};

TEST_F(PetTexts, PickTheFormOfTheKittensGenderAndPutInTheNameThenTheValues) {
    engine::use_catalog(std::nullopt);  // the source texts
    const zuli_text::PetText found{"Achou o {1}!  {2} / {3}", "Achou a {1}!  {2} / {3}"};
    const zuli_text::PetText plain{"Bolhas  {1} / {2}"};
    struct Case {
        zuli_text::PetWho who;
        const zuli_text::PetText& text;
        std::string shown;
    };
    const Case cases[] = {
        {{"Bento", BOY}, found, "Achou o Bento!  2 / 3"}, {{"Mia", GIRL}, found, "Achou a Mia!  2 / 3"},
        {{"Mia", "cat"}, found, "Achou o Mia!  2 / 3"},  // a gender the record never keeps: the first
        {{"{2}", GIRL}, found, "Achou a {2}!  2 / 3"},   // a name is shown as typed, never read as a value
        {{"Mia", GIRL}, plain, "Bolhas  2 / 3"},         // a text about no kitten takes the values from {1}
    };
    for (const Case& c : cases) EXPECT_EQ(zuli_text::tr_pet(c.who, c.text, 2, 3), c.shown);
}

TEST_F(PetTexts, TheLongestNameIsOneAChildCanGive) {
    const zuli_text::TidyName tidy = zuli_text::tidy_pet_name(LONGEST);
    EXPECT_EQ(tidy.text, LONGEST);
    EXPECT_FALSE(tidy.shortened);
    EXPECT_EQ(engine::code_point_count(LONGEST), zuli_text::NAME_LIMIT);
}

TEST_F(PetTexts, ComeInPairsAndOnlyThoseNameTheKitten) {
    const std::vector<PetEntry> entries = pet_entries();
    const auto count = [&](std::string_view gender) {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const PetEntry& e) { return e.gender == gender; });
    };
    EXPECT_GE(count(BOY), 10);
    EXPECT_EQ(count(BOY), count(GIRL)) << "each text about the kitten has a boy's and a girl's form";
    for (const PetEntry& entry : entries)
        EXPECT_EQ(entry.source.find("Nuvi"), std::string::npos) << entry.source << ": the name is {1}";
    // A text outside those contexts that says the kitten's name would say it of every kitten.
    for (const auto& entry : game_texts())
        EXPECT_EQ(entry.source.find("Nuvi"), std::string::npos) << entry.source;
}

TEST_F(PetTexts, SayTheNameAndAgreeWithTheKittenInEveryLanguage) {
    const std::vector<PetEntry> entries = pet_entries();
    ASSERT_FALSE(entries.empty());
    std::map<std::string, size_t> checked;
    for (const Agreement& agreement : AGREEMENTS) {
        SCOPED_TRACE(std::string(agreement.language) + ", " + std::string(agreement.gender));
        ASSERT_EQ(zuli_text::speak(agreement.language, ZULI_BUILD_DIR), agreement.language);
        const auto catalog = engine::MoCatalog::read(engine::catalog_path(
            std::filesystem::path(ZULI_BUILD_DIR) / "locale", agreement.language, zuli_text::DOMAIN));
        ASSERT_TRUE(catalog);
        for (const PetEntry& entry : entries) {
            if (entry.gender != agreement.gender) continue;
            SCOPED_TRACE(entry.source);
            // Portuguese is the source; every other language has its own words for each form.
            const std::string pattern = engine::tr_context(entry.gender, entry.source);
            if (agreement.language != zuli_text::SOURCE_LANGUAGE) {
                EXPECT_TRUE(catalog->find_in_context(entry.gender, entry.source)) << "not translated";
            }
            EXPECT_EQ(values_of(pattern), values_of(entry.source)) << pattern;
            for (const std::string& word : agreement.wrong)
                EXPECT_FALSE(has_words(pattern, word)) << "\"" << pattern << "\" says \"" << word << "\"";
            const bool named = entry.source.find("{1}") != std::string::npos;
            for (const std::string& name : NAMES) {
                // The game's own way to say it: both forms given, the kitten's gender picks one.
                const zuli_text::PetText text{entry.source, entry.source};
                const std::string shown = zuli_text::tr_pet({name, entry.gender}, text, 2,
                                                            3);  // the finds, where a text counts them
                EXPECT_EQ(shown.find(name) != std::string::npos, named) << shown;
                EXPECT_EQ(shown.find("Nuvi"), std::string::npos) << shown;
                EXPECT_TRUE(values_of(shown).empty()) << shown << ": a value left unfilled";
                for (const std::string& word : agreement.wrong) {
                    if (word.find("{1}") != std::string::npos) {
                        EXPECT_FALSE(has_words(shown, fill_name(word, name))) << shown;
                    }
                }
            }
            ++checked[std::string(agreement.language)];
        }
    }
    for (const zuli_text::Language& language : zuli_text::installed_languages(ZULI_BUILD_DIR))
        EXPECT_EQ(checked[language.code], entries.size()) << language.code << " has a table of agreement";
}

}  // namespace
