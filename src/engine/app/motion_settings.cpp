#include "engine/app/motion_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/app/settings_file.hpp"

namespace engine {

using nlohmann::json;

bool parse_less_motion(std::string_view text) {
    const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return false;
    const auto it = doc.find(LESS_MOTION_KEY);
    return it != doc.end() && it->is_boolean() && it->get<bool>();
}

std::string format_less_motion(bool less, std::string_view document) {
    json doc = json::parse(document.begin(), document.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) doc = json::object();
    doc[std::string(LESS_MOTION_KEY)] = less;
    return doc.dump(2) + "\n";
}

bool read_less_motion(const std::filesystem::path& file) {
    const std::optional<std::string> text = read_settings_text(file);
    return text && parse_less_motion(*text);
}

bool write_less_motion(const std::filesystem::path& file, bool less) {
    if (file.empty()) return false;
    return replace_settings_text(file, format_less_motion(less, read_settings_text(file).value_or("")));
}

}  // namespace engine
