// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/language_settings.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/settings_file.hpp"

namespace engine {

using nlohmann::json;

// Keeps the language choice as one member of a shared JSON document. The parse and format
// functions work on text alone, and the read and write functions apply them to a file. The choice
// is checked against the offered list on reading only; writing stores the tag as given.
std::string parse_language_setting(std::string_view text, std::span<const std::string_view> offered) {
    const json doc = settings_object(text);
    const auto it = doc.find(LANGUAGE_KEY);
    // The type is tested first because get() throws on a value that is not a string.
    if (it == doc.end() || !it->is_string()) return std::string(AUTOMATIC_LANGUAGE);
    const std::string value = it->get<std::string>();
    // The match is exact: with "en" and "de" offered, "de" is kept but "DE" becomes "auto".
    const bool known = std::find(offered.begin(), offered.end(), value) != offered.end();
    return known ? value : std::string(AUTOMATIC_LANGUAGE);
}

std::string format_language_setting(std::string_view language, std::string_view document) {
    json doc = settings_object(document);
    doc[std::string(LANGUAGE_KEY)] = std::string(language);
    return settings_text(doc);
}

std::string read_language_setting(const std::filesystem::path& file,
                                  std::span<const std::string_view> offered) {
    const std::optional<std::string> text = read_settings_text(file);
    return text ? parse_language_setting(*text, offered) : std::string(AUTOMATIC_LANGUAGE);
}

bool write_language_setting(const std::filesystem::path& file, std::string_view language) {
    // The formatter works from the document it is handed, so the other settings survive.
    return update_settings_text(
        file, [language](std::string_view doc) { return format_language_setting(language, doc); });
}

}  // namespace engine
