// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled catalogs hold what the game needs of them: each translation keeps the source's
// numbered values (so a count is never lost or doubled) and the kitten's name, and the plural rule
// is the language's own.
#include <gtest/gtest.h>

#include <set>

#include "catalog_text.hpp"
#include "engine/text/mo_catalog.hpp"
#include "engine/text/translation.hpp"
#include "game/text/game_language.hpp"

namespace {

size_t count_of(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST(Catalogs, KeepTheValuesAndTheNameOfEverySourceText) {
    for (const zuli_text::Language& installed : zuli_text::installed_languages(ZULI_BUILD_DIR)) {
        const std::string_view language = installed.code;
        if (language == zuli_text::SOURCE_LANGUAGE) continue;
        SCOPED_TRACE(std::string(language));
        const auto catalog = engine::MoCatalog::read(engine::catalog_path(
            std::filesystem::path(ZULI_BUILD_DIR) / "locale", language, zuli_text::DOMAIN));
        ASSERT_TRUE(catalog);
        // English and Spanish: one is the singular, every other count the plural. Another language
        // has the rule its header states, and every plural text has each of its forms.
        const engine::PluralRule& rule = catalog->plural_rule();
        if (language == "en" || language == "es") {
            EXPECT_EQ(rule.forms(), 2);
            for (const int64_t n : {0, 1, 2, 5, 11, 21, 100}) EXPECT_EQ(rule.index(n), n == 1 ? 0 : 1) << n;
        }
        ASSERT_FALSE(catalog->entries().empty());
        for (const auto& entry : catalog->entries()) {
            const size_t nul = entry.source.find('\0');
            const std::string singular = entry.source.substr(0, nul);
            const std::string plural = nul == std::string::npos ? singular : entry.source.substr(nul + 1);
            ASSERT_EQ(entry.forms.size(), nul == std::string::npos ? 1u : static_cast<size_t>(rule.forms()))
                << singular;
            for (size_t form = 0; form < entry.forms.size(); ++form) {
                const std::string& translation = entry.forms[form];
                // A singular may say "one" in words where the plural has "{1}"; otherwise the same values.
                const std::string& source = form == 0 ? singular : plural;
                EXPECT_EQ(values_of(translation), values_of(source)) << singular << " → " << translation;
                EXPECT_EQ(count_of(translation, "Nuvi"), count_of(source, "Nuvi"))
                    << singular << " → " << translation;
                EXPECT_EQ(count_of(translation, "\n"), count_of(source, "\n"))
                    << singular << " → " << translation;
            }
        }
    }
}

}  // namespace
