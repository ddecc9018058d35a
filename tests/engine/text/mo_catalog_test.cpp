// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/mo_catalog.hpp"

#include <gtest/gtest.h>

#include "engine/text/plural_rule.hpp"
#include "mo_bytes.hpp"

namespace {

using engine::MoCatalog;
using engine::PluralRule;

const std::vector<std::pair<std::string, std::string>> ENTRIES = {
    {"", MO_HEADER_EN},
    {"Banho", "Bath"},
    {std::string("uma flor\0{1} flores", 19), std::string("one flower\0{1} flowers", 22)},
    {"Sem tradução", ""},
};

TEST(MoCatalog, ReadsTextsAndPluralsInEitherByteOrder) {
    for (bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
        const auto catalog = MoCatalog::parse(mo_bytes(ENTRIES, big_endian));
        ASSERT_TRUE(catalog);
        ASSERT_TRUE(catalog->find("Banho"));
        EXPECT_EQ(*catalog->find("Banho"), "Bath");
        EXPECT_EQ(catalog->find("Cozinha"), nullptr);
        EXPECT_EQ(catalog->find("Sem tradução"), nullptr) << "an empty translation is no translation";
        EXPECT_EQ(catalog->plural_rule(), PluralRule::OneIsSingular);
        EXPECT_EQ(*catalog->find_plural("uma flor", "{1} flores", 1), "one flower");
        EXPECT_EQ(*catalog->find_plural("uma flor", "{1} flores", 0), "{1} flowers");
        EXPECT_EQ(*catalog->find_plural("uma flor", "{1} flores", 5), "{1} flowers");
        EXPECT_EQ(catalog->find_plural("uma flor", "{1} flor", 5), nullptr);
        EXPECT_EQ(catalog->entries().size(), 3u) << "the header is not an entry";
    }
}

TEST(MoCatalog, RefusesWhatIsNotASoundCatalog) {
    const std::string good = mo_bytes(ENTRIES);
    std::string bad_magic = good;
    bad_magic[0] = 'x';
    std::string text_outside = good;
    text_outside[28 + 8 + 4 + 3] = '\x7f';  // the second source text's offset points far past the end
    std::string table_outside = good;
    table_outside[8] = '\x7f';  // many more entries than the file holds
    const std::string latin1 = mo_bytes({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a", "b"}});
    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"short header", good.substr(0, 20)},
        {"wrong magic", bad_magic},
        {"text outside the file", text_outside},
        {"table outside the file", table_outside},
        {"cut short", good.substr(0, good.size() - 10)},
        {"later major revision", mo_bytes(ENTRIES, false, 2u << 16)},
        {"not UTF-8", latin1},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(MoCatalog::parse(bytes)) << name;
    EXPECT_TRUE(MoCatalog::parse(mo_bytes(ENTRIES, false, 1))) << "revision 0.1 is the same layout";
}

TEST(PluralRule, KnowsTheGamesLanguagesAndNothingElse) {
    struct Case {
        std::string header;
        std::optional<PluralRule> rule;
    };
    const Case cases[] = {
        {"Plural-Forms: nplurals=2; plural=(n != 1);\n", PluralRule::OneIsSingular},
        {"Plural-Forms: nplurals=2; plural=n!=1;", PluralRule::OneIsSingular},
        {"Content-Type: x\nPlural-Forms: nplurals=2; plural=(n > 1);\nX: y\n", PluralRule::ZeroOneSingular},
        {"Plural-Forms: nplurals=1; plural=0;\n", PluralRule::OneForm},
        {"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 ? 1 : 2);\n", std::nullopt},
        {"Plural-Forms: nplurals=1; plural=n!=1;\n", std::nullopt},
        {"Content-Type: text/plain\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::parse_plural_forms(c.header), c.rule) << c.header;
    const int64_t counts[] = {0, 1, 2, 11};
    const int english[] = {1, 0, 1, 1}, portuguese[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engine::plural_index(PluralRule::OneIsSingular, counts[i]), english[i]) << counts[i];
        EXPECT_EQ(engine::plural_index(PluralRule::ZeroOneSingular, counts[i]), portuguese[i]) << counts[i];
        EXPECT_EQ(engine::plural_index(PluralRule::OneForm, counts[i]), 0);
    }
}

TEST(MoCatalog, AnUnknownPluralRuleFallsBackToOneIsSingular) {
    const auto catalog =
        MoCatalog::parse(mo_bytes({{"", "Plural-Forms: nplurals=3; plural=(n%10==1 ? 0 : 2);\n"},
                                   {std::string("a\0b", 3), std::string("x\0y\0z", 5)}}));
    ASSERT_TRUE(catalog);
    EXPECT_EQ(*catalog->find_plural("a", "b", 1), "x");
    EXPECT_EQ(*catalog->find_plural("a", "b", 2), "y");
}

}  // namespace
