// SPDX-License-Identifier: GPL-3.0-or-later
// A catalog compiled by gettext's own msgfmt, with contexts and a plural rule of three forms, reads
// as its translator meant it: the reader and the tools agree on the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/text/mo_catalog.hpp"

namespace fs = std::filesystem;

// Writes a small Polish source catalog, compiles it with msgfmt and queries the result through
// MoCatalog. Each step feeds the next: the folder must exist before the stream opens the source,
// the source must be complete before msgfmt runs, and the lookups read only what msgfmt wrote.
TEST(MsgfmtCatalog, ContextsAndAPolishPluralReadAsWritten) {
    const fs::path dir = fs::path(ZULI_TEST_OUTPUT_DIR) / "text" / "msgfmt";
    fs::create_directories(dir);
    const fs::path po = dir / "pl.po", mo = dir / "pl.mo";
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before msgfmt opens it. In a raw string each \n stays a backslash and an n, which is how a
    // .po file spells a newline.
    std::ofstream(po) << R"(msgid ""
msgstr ""
"Project-Id-Version: test\n"
"PO-Revision-Date: 2026-01-01 00:00+0000\n"
"Last-Translator: test\n"
"Language-Team: test\n"
"Language: pl\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgid "Banho"
msgstr "Kąpiel"

msgctxt "room"
msgid "Banho"
msgstr "Łazienka"

msgctxt "girl"
msgid "{1} tem uma estrela"
msgid_plural "{1} tem {2} estrelas"
msgstr[0] "{1} ma jedną gwiazdkę"
msgstr[1] "{1} ma {2} gwiazdki"
msgstr[2] "{1} ma {2} gwiazdek"
)";
    // Output left by an earlier run must not stand in for this one. Removing a file that does not
    // exist is no error.
    fs::remove(mo);
    const std::string command =
        std::string(ZULI_MSGFMT) + " --check -o '" + mo.string() + "' '" + po.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const auto catalog = engine::MoCatalog::read(mo);
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->plural_rule().forms(), 3);
    EXPECT_EQ(*catalog->find("Banho"), "Kąpiel");
    EXPECT_EQ(*catalog->find_in_context("room", "Banho"), "Łazienka");
    // Each count takes its own way through the rule: 22 ends in 2 and 22 % 100 is at least 20, so
    // form 1; 112 also ends in 2, but 112 % 100 is 12, neither below 10 nor from 20 up, so form 2.
    const struct {
        int64_t n;
        const char* text;
    } counts[] = {{1, "{1} ma jedną gwiazdkę"},
                  {3, "{1} ma {2} gwiazdki"},
                  {5, "{1} ma {2} gwiazdek"},
                  {22, "{1} ma {2} gwiazdki"},
                  {112, "{1} ma {2} gwiazdek"}};
    for (const auto& c : counts) {
        const std::string* text =
            catalog->find_plural_in_context("girl", "{1} tem uma estrela", "{1} tem {2} estrelas", c.n);
        ASSERT_TRUE(text) << c.n;
        EXPECT_EQ(*text, c.text) << c.n;
    }
    // The same text exists under "girl", yet a lookup in another context does not borrow it.
    EXPECT_EQ(catalog->find_plural_in_context("boy", "{1} tem uma estrela", "{1} tem {2} estrelas", 3),
              nullptr);
}
