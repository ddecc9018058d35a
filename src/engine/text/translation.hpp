// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's texts in the chosen language. The texts in the code are the source texts; one
// catalog at a time is current, and a text it does not hold is shown as written. Changing the
// catalog changes what the next call returns, so a screen built again speaks the new language.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/mo_catalog.hpp"

namespace engine {

// Makes `catalog` current; nothing puts back the source texts. The source's plural rule is `source_rule`.
void use_catalog(std::optional<MoCatalog> catalog, PluralRule source_rule = PluralRule::zero_one_singular());

// The current catalog's translation of `source`, or `source` itself.
std::string tr(std::string_view source);
// The form for `n` of a text with a plural, from the catalog or, without a translation, the source.
std::string tr_n(std::string_view singular, std::string_view plural, int64_t n);
// The same for a source text used in more than one sense ("Banho", the action and the room), or in
// more than one form (a sentence about a boy or a girl): `context` tells the uses apart for the
// translator and the catalog; without a translation the source is shown, as for tr.
std::string tr_context(std::string_view context, std::string_view source);
std::string tr_context_n(std::string_view context, std::string_view singular, std::string_view plural,
                         int64_t n);
// Marks a text for the catalogs where it is written (a table) without translating it there; it is
// translated with tr() where it is shown.
constexpr std::string_view tr_noop(std::string_view source) {
    return source;
}
// The same for a text with a context, translated with tr_context (and the same context) where shown.
constexpr std::string_view tr_context_noop(std::string_view context, std::string_view source) {
    (void)context;
    return source;
}

// Where a catalog of `domain` for `language` lies under the locale folder `locale_dir`.
std::filesystem::path catalog_path(const std::filesystem::path& locale_dir, std::string_view language,
                                   std::string_view domain);

}  // namespace engine
