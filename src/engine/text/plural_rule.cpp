// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/plural_rule.hpp"

#include <string>

namespace engine {

namespace {

// The header's value of `key` ("Plural-Forms:"), up to the end of its line.
std::optional<std::string_view> header_field(std::string_view header, std::string_view key) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = header.substr(at, end - at);
        if (line.substr(0, key.size()) == key) return line.substr(key.size());
        at = end + 1;
    }
    return std::nullopt;
}

// The text without blanks and without the outer parentheses and trailing semicolons that writers of
// catalogs add, so "plural=(n != 1);" and "plural=n!=1" compare the same.
std::string squeezed(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r') out += c;
    while (!out.empty() && out.back() == ';') out.pop_back();
    while (out.size() >= 2 && out.front() == '(' && out.back() == ')') out = out.substr(1, out.size() - 2);
    return out;
}

}  // namespace

std::optional<PluralRule> parse_plural_forms(std::string_view header) {
    const auto field = header_field(header, "Plural-Forms:");
    if (!field) return std::nullopt;
    const std::string value = squeezed(*field);
    const size_t plural = value.find(";plural=");
    if (value.substr(0, 9) != "nplurals=" || plural == std::string::npos) return std::nullopt;
    const std::string count = value.substr(9, plural - 9);
    const std::string rule = squeezed(value.substr(plural + 8));
    if (count == "1" && rule == "0") return PluralRule::OneForm;
    if (count == "2" && rule == "n!=1") return PluralRule::OneIsSingular;
    if (count == "2" && rule == "n>1") return PluralRule::ZeroOneSingular;
    return std::nullopt;
}

int plural_index(PluralRule rule, int64_t n) {
    switch (rule) {
        case PluralRule::OneForm:
            return 0;
        case PluralRule::OneIsSingular:
            return n != 1 ? 1 : 0;
        case PluralRule::ZeroOneSingular:
            return n > 1 ? 1 : 0;
    }
    return 0;
}

}  // namespace engine
