#include "engine/app/language_settings.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/settings_file.hpp"

namespace engine {

using nlohmann::json;

std::string parse_language_setting(std::string_view text, std::span<const std::string_view> offered) {
    const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::string(AUTOMATIC_LANGUAGE);
    const auto it = doc.find(LANGUAGE_KEY);
    if (it == doc.end() || !it->is_string()) return std::string(AUTOMATIC_LANGUAGE);
    const std::string value = it->get<std::string>();
    const bool known = std::find(offered.begin(), offered.end(), value) != offered.end();
    return known ? value : std::string(AUTOMATIC_LANGUAGE);
}

std::string format_language_setting(std::string_view language, std::string_view document) {
    json doc = json::parse(document.begin(), document.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) doc = json::object();
    doc[std::string(LANGUAGE_KEY)] = std::string(language);
    return doc.dump(2) + "\n";
}

std::string read_language_setting(const std::filesystem::path& file,
                                  std::span<const std::string_view> offered) {
    const std::optional<std::string> text = read_settings_text(file);
    return text ? parse_language_setting(*text, offered) : std::string(AUTOMATIC_LANGUAGE);
}

bool write_language_setting(const std::filesystem::path& file, std::string_view language) {
    if (file.empty()) return false;
    return replace_settings_text(file,
                                 format_language_setting(language, read_settings_text(file).value_or("")));
}

}  // namespace engine
