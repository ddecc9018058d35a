// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/translation.hpp"

namespace engine {

namespace {

// The one current catalog: the program speaks one language at a time, on one thread.
struct Current {
    std::optional<MoCatalog> catalog;
    PluralRule source_rule = PluralRule::zero_one_singular();
};

// The state is built on the first call, so a text asked for during static initialization already
// finds it.
Current& current() {
    static Current state;
    return state;
}

}  // namespace

// With an empty `catalog` every lookup falls through to the source texts, and `source_rule` alone
// picks their plural forms.
void use_catalog(std::optional<MoCatalog> catalog, PluralRule source_rule) {
    current().catalog = std::move(catalog);
    current().source_rule = source_rule;
}

std::string tr(std::string_view source) {
    const Current& state = current();
    if (state.catalog)
        if (const std::string* text = state.catalog->find(source)) return *text;
    return std::string(source);
}

// A catalog with the text picks the form for `n` itself; the source rule is consulted only when
// there is no match.
std::string tr_n(std::string_view singular, std::string_view plural, int64_t n) {
    const Current& state = current();
    if (state.catalog)
        if (const std::string* text = state.catalog->find_plural(singular, plural, n)) return *text;
    // Form 0 is the singular and any other form the plural, as the source has just two texts.
    // Under the default rule 0 and 1 give the singular, 2 the plural.
    return std::string(state.source_rule.index(n) == 0 ? singular : plural);
}

std::string tr_context(std::string_view context, std::string_view source) {
    const Current& state = current();
    if (state.catalog)
        if (const std::string* text = state.catalog->find_in_context(context, source)) return *text;
    return std::string(source);
}

std::string tr_context_n(std::string_view context, std::string_view singular, std::string_view plural,
                         int64_t n) {
    const Current& state = current();
    if (state.catalog)
        if (const std::string* text = state.catalog->find_plural_in_context(context, singular, plural, n))
            return *text;
    return std::string(state.source_rule.index(n) == 0 ? singular : plural);
}

// "locale", "pt" and "game" give locale/pt/LC_MESSAGES/game.mo, the folder layout gettext uses.
std::filesystem::path catalog_path(const std::filesystem::path& locale_dir, std::string_view language,
                                   std::string_view domain) {
    return locale_dir / std::string(language) / "LC_MESSAGES" / (std::string(domain) + ".mo");
}

}  // namespace engine
