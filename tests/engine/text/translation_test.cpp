// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/translation.hpp"

#include <gtest/gtest.h>

#include "mo_bytes.hpp"

namespace {

using namespace std::string_literals;

// Checks the lookups the game's texts go through: plain, plural, in a context, and both together.
// They take no catalog argument but read the one last given to use_catalog, so that state outlives
// a test; the fixture's destructor clears it, and each test starts with the source texts. The
// catalogs are built in memory by mo_bytes and parsed, so no file is needed.
struct Translation : testing::Test {
    ~Translation() override { engine::use_catalog(std::nullopt); }
};

TEST_F(Translation, ShowsTheCatalogsTextOrTheSource) {
    EXPECT_EQ(engine::tr("Banho"), "Banho");
    EXPECT_EQ(engine::tr_n("uma flor", "flores", 0), "uma flor") << "Portuguese: zero takes the singular";
    EXPECT_EQ(engine::tr_n("uma flor", "flores", 2), "flores");

    // A plural entry joins its forms with a NUL, in the key as in the translation. The lengths are
    // given because a plain literal would end at that NUL: 8 + 1 + 6 = 15 bytes for the key, 8 + 1
    // + 7 = 16 for the translation.
    engine::use_catalog(engine::MoCatalog::parse(
        mo_bytes({{"", MO_HEADER_EN},
                  {"Banho", "Bath"},
                  {std::string("uma flor\0flores", 15), std::string("a flower\0flowers", 16)}})));
    EXPECT_EQ(engine::tr("Banho"), "Bath");
    EXPECT_EQ(engine::tr("Cozinha"), "Cozinha") << "a text the catalog lacks is shown as written";
    // Zero now follows the catalog's plural rule rather than the source's, which gave the singular
    // for the same call above.
    EXPECT_EQ(engine::tr_n("uma flor", "flores", 0), "flowers");
    EXPECT_EQ(engine::tr_n("uma flor", "flores", 1), "a flower");

    engine::use_catalog(std::nullopt);
    EXPECT_EQ(engine::tr("Banho"), "Banho") << "the source again, at once";
}

TEST_F(Translation, TextsInAContextComeFromTheirOwnEntry) {
    EXPECT_EQ(engine::tr_context("room", "Banho"), "Banho") << "without a catalog, the source";
    EXPECT_EQ(engine::tr_context_n("girl", "uma estrela", "{1} estrelas", 0), "uma estrela");
    EXPECT_EQ(engine::tr_context_n("girl", "uma estrela", "{1} estrelas", 2), "{1} estrelas");

    // A context is joined to its text by the byte 4. It is written \004 before "Banho" because a
    // hex escape would take the B and the a as further digits; "uma" starts with no hex digit, so
    // \x04 works there. The s suffix keeps the NULs between forms.
    engine::use_catalog(engine::MoCatalog::parse(
        mo_bytes({{"", "Plural-Forms: nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;\n"},
                  {"Banho", "Bath"},
                  {"room\004Banho", "Bathroom"},
                  {"girl\x04uma estrela\0{1} estrelas"s, "her star\0her two stars\0her {1} stars"s}})));
    EXPECT_EQ(engine::tr("Banho"), "Bath");
    EXPECT_EQ(engine::tr_context("room", "Banho"), "Bathroom");
    EXPECT_EQ(engine::tr_context("action", "Banho"), "Banho")
        << "a context the catalog lacks shows the source";
    // The rule sends 1 to form 0, 2 to form 1 and the rest to form 2. The third form keeps its
    // {1}: choosing a form does not fill in the number.
    EXPECT_EQ(engine::tr_context_n("girl", "uma estrela", "{1} estrelas", 1), "her star");
    EXPECT_EQ(engine::tr_context_n("girl", "uma estrela", "{1} estrelas", 2), "her two stars");
    EXPECT_EQ(engine::tr_context_n("girl", "uma estrela", "{1} estrelas", 7), "her {1} stars");
    EXPECT_EQ(engine::tr_context_n("boy", "uma estrela", "{1} estrelas", 7), "{1} estrelas")
        << "without a translation, the source's own rule";
    EXPECT_EQ(engine::tr_context_n("boy", "uma estrela", "{1} estrelas", 1), "uma estrela");
}

TEST_F(Translation, CatalogsLieWhereGettextPutsThem) {
    EXPECT_EQ(engine::catalog_path("/usr/share/locale", "es", "casa-da-zuli"),
              std::filesystem::path("/usr/share/locale/es/LC_MESSAGES/casa-da-zuli.mo"));
}

}  // namespace

namespace {

// A translation that is not UTF-8 or is far longer than its source is no translation: that text is
// shown in Portuguese, and the catalog's sound texts still are translated.
TEST_F(Translation, AnUnsoundTranslationFallsBackToTheSource) {
    const std::string source = "Hora do banho";  // 13 bytes
    // Taken from the catalog's own constants, so the two cases at limit and limit + 1 stay on
    // either side of the bound if those change.
    const size_t limit =
        source.size() * engine::MoCatalog::MAX_GROWTH + engine::MoCatalog::GROWTH_MARGIN_BYTES;
    struct Case {
        const char* what;
        std::string translation;
        bool shown;
    };
    const Case cases[] = {
        {"a sound one", "Bath time", true},
        {"as long as may be", std::string(limit, 'a'), true},
        {"a byte longer", std::string(limit + 1, 'a'), false},
        {"100 KB", std::string(100 * 1024, 'W'), false},
        {"a stray byte", "Bath \xff time", false},
        {"a sequence cut short", "Bath time \xc3", false},
        {"an overlong slash", "Bath\xc0\xaftime", false},
        {"a surrogate", "Bath \xed\xa0\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Besides the text under test, each catalog holds a sound neighbour, which must survive,
        // and a plural whose first form is sound and whose second is the case's translation.
        engine::use_catalog(engine::MoCatalog::parse(
            mo_bytes({{"", MO_HEADER_EN},
                      {source, c.translation},
                      {"Banho", "Bath"},
                      {source + '\0' + source, std::string("one\0", 4) + c.translation}})));
        EXPECT_EQ(engine::tr(source), c.shown ? c.translation : source);
        EXPECT_EQ(engine::tr("Banho"), "Bath");
        // One selects the first form, "one", which is sound in every case; getting the source
        // instead shows that the bad second form took the entire entry with it.
        EXPECT_EQ(engine::tr_n(source, source, 1), c.shown ? "one" : source)
            << "a plural with one unsound form is left out whole";
    }
}

}  // namespace
