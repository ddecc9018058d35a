// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which plural form a count takes, read from a catalog's "Plural-Forms" header. Only the rules of the
// languages the game speaks are known (Brazilian Portuguese n>1, English and Spanish n!=1, and one form
// for all); the header is never evaluated as an expression, so a damaged catalog cannot run anything.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class PluralRule {
    OneForm,          // nplurals=1; plural=0;
    OneIsSingular,    // nplurals=2; plural=n != 1;  (English, Spanish)
    ZeroOneSingular,  // nplurals=2; plural=n > 1;  (Brazilian Portuguese, French)
};

// The rule a catalog's header states, nothing when it states none or one that is not known.
std::optional<PluralRule> parse_plural_forms(std::string_view header);

// The index of the form for `n` (0 singular, 1 plural).
int plural_index(PluralRule rule, int64_t n);

}  // namespace engine
