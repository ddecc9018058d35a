// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/motion_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/app/settings_file.hpp"

namespace engine {

using nlohmann::json;

// Keeps the less-motion flag as one boolean member of a shared JSON document, with text functions
// doing the work and file functions wrapping them.
bool parse_less_motion(std::string_view text) {
    const json doc = settings_object(text);
    const auto it = doc.find(LESS_MOTION_KEY);
    // The order matters, as get() throws on another type; a stored 1 or "true" therefore reads as
    // false.
    return it != doc.end() && it->is_boolean() && it->get<bool>();
}

std::string format_less_motion(bool less, std::string_view document) {
    json doc = settings_object(document);
    doc[std::string(LESS_MOTION_KEY)] = less;
    return settings_text(doc);
}

bool read_less_motion(const std::filesystem::path& file) {
    const std::optional<std::string> text = read_settings_text(file);
    // Missing text and a flag that is off both give false, so callers cannot tell them apart.
    return text && parse_less_motion(*text);
}

bool write_less_motion(const std::filesystem::path& file, bool less) {
    return update_settings_text(file, [less](std::string_view doc) { return format_less_motion(less, doc); });
}

}  // namespace engine
