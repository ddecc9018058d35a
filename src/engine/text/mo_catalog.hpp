// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compiled GNU gettext catalog (.mo) read into memory: the translation of each source text, and
// the forms of each text that has a plural. A file that is not a whole, sound catalog in UTF-8 is
// refused, never half read; a translation that could not be one is left out.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/plural_rule.hpp"

namespace engine {

class MoCatalog {
  public:
    // A translation longer than its source this many times over, plus the margin, is left out (the
    // source is shown), as is one that is not UTF-8.
    static constexpr size_t MAX_GROWTH = 4;
    static constexpr size_t GROWTH_MARGIN_BYTES = 32;

    // The catalog in `bytes`, nothing when they are not one (wrong magic, a table or text outside the
    // file, a major revision not known, a character set other than UTF-8).
    static std::optional<MoCatalog> parse(std::string_view bytes);
    // The same from a file; nothing also when it cannot be read or is implausibly large.
    static std::optional<MoCatalog> read(const std::filesystem::path& file);

    // The translation of `source`, null when the catalog has none (or an empty one).
    const std::string* find(std::string_view source) const;
    // The form of the text with plural `plural` for the count `n`, null when the catalog has none.
    const std::string* find_plural(std::string_view singular, std::string_view plural, int64_t n) const;
    // The same for a text given a context (gettext's msgctxt), which tells apart two uses of one
    // source text: the catalog keys it as the context, U+0004, then the text.
    const std::string* find_in_context(std::string_view context, std::string_view source) const;
    const std::string* find_plural_in_context(std::string_view context, std::string_view singular,
                                              std::string_view plural, int64_t n) const;
    static std::string context_key(std::string_view context, std::string_view source);

    PluralRule plural_rule() const { return rule_; }
    // Every entry but the header: the source text (singular and plural joined by a NUL, as in the
    // file, after the context and U+0004 when it has one) and its translations (one per plural form).
    struct Entry {
        std::string source;
        std::vector<std::string> forms;
    };
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;  // source text to entry
    PluralRule rule_ = PluralRule::one_is_singular();
};

}  // namespace engine
