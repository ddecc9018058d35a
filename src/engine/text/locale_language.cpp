// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/locale_language.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/text/utf8.hpp"

namespace engine {

namespace {

// Turns the environment's locale variables into an ordered list of language tags, then matches
// that list against the languages on offer. A separate pass finds variables whose values are too
// long or badly encoded and removes them from the process. Variables are looked up through a
// caller-supplied reader, and an unset one is treated like an empty one, so later steps need no
// null checks.
std::string_view variable(const EnvironmentReader& getenv, const char* name) {
    const char* value = getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// "pt_BR.UTF-8@euro" becomes "pt_BR".
std::string tag_of(std::string_view locale) {
    return std::string(locale.substr(0, locale.find_first_of(".@")));
}

std::string_view language_part(std::string_view tag) {
    return tag.substr(0, tag.find('_'));
}

bool is_c_locale(std::string_view locale) {
    const std::string tag = tag_of(locale);
    return tag == "C" || tag == "POSIX";
}

}  // namespace

std::vector<std::string> requested_languages(const EnvironmentReader& getenv) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(getenv, name);
        // An empty value does not count as set: with LC_ALL="" and LANG="es", the search goes on
        // to "es".
        if (!locale.empty()) break;
    }
    std::vector<std::string> out;
    // Returns before LANGUAGE is read, so a C locale overrides that list.
    if (is_c_locale(locale)) return out;
    std::string_view list = variable(getenv, "LANGUAGE");
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string tag = tag_of(list.substr(0, colon));
        // Skips the empty pieces that doubled or trailing colons leave: "pt_BR::es" gives two
        // tags.
        if (!tag.empty() && !is_c_locale(tag)) out.push_back(tag);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    if (!locale.empty()) out.push_back(tag_of(locale));
    return out;
}

std::optional<std::string> pick_language(const std::vector<std::string>& requested,
                                         const std::vector<std::string>& offered) {
    for (const std::string& tag : requested) {
        if (std::find(offered.begin(), offered.end(), tag) != offered.end()) return tag;
        // Runs before the next tag is looked at, so a relative of an earlier wish beats an exact
        // match for a later one: "pt_PT", "es" against "es", "pt_BR" picks "pt_BR".
        const auto same_language = std::find_if(offered.begin(), offered.end(), [&](const std::string& o) {
            return language_part(o) == language_part(tag);
        });
        if (same_language != offered.end()) return *same_language;
    }
    return std::nullopt;
}

std::vector<const char*> unsound_locale_variables(const EnvironmentReader& getenv) {
    static constexpr const char* NAMES[] = {
        "LANGUAGE",   "LANG",       "LC_ALL",       "LC_MESSAGES",    "LC_CTYPE",
        "LC_NUMERIC", "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_PAPER",
        "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};
    std::vector<const char*> out;
    for (const char* name : NAMES) {
        const std::string_view value = variable(getenv, name);
        if (value.size() > MAX_LOCALE_VALUE_BYTES || !valid_utf8(value)) out.push_back(name);
    }
    return out;
}

void unset_unsound_locale_variables() {
    // The list is complete before the first removal, and its names are string literals, so
    // unsetting a variable cannot invalidate them.
    for (const char* name : unsound_locale_variables([](const char* n) { return std::getenv(n); }))
        ::unsetenv(name);
}

}  // namespace engine
