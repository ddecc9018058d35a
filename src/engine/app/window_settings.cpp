// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_settings.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/settings_file.hpp"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A JSON number as a length within [lo, hi]; nothing for any other kind of value.
std::optional<int> length(const json& value, int lo, int hi) {
    double v = 0.0;
    // An unsigned number also counts as an integer, so it is tested first: 2^63 read as int64_t
    // would turn negative and clamp to the low end instead of the high one.
    if (value.is_number_integer() && value.is_number_unsigned()) {
        v = static_cast<double>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        v = static_cast<double>(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        v = value.get<double>();
    } else {
        return std::nullopt;
    }
    // A NaN would pass through the clamp unchanged, and casting it to int is undefined.
    if (!std::isfinite(v)) return std::nullopt;
    // Clamping happens on the double, before the cast, because a double beyond int's range cannot
    // be converted. For a width, 799.6 gives 800, -5 gives 320 and 1e12 gives 16384.
    return static_cast<int>(std::clamp(std::round(v), static_cast<double>(lo), static_cast<double>(hi)));
}

}  // namespace

std::optional<WindowSettings> parse_window_settings(std::string_view text, const WindowSettings& fallback) {
    const json doc = settings_object(text);
    const auto window = doc.find("window");
    if (window == doc.end() || !window->is_object()) return std::nullopt;
    WindowSettings settings = fallback;
    // The caller's fallback is held to the limits too, so a value taken from it is as much in
    // range as one read from the text.
    settings.size = glm::clamp(settings.size, MIN_WINDOW_SIZE, MAX_WINDOW_SIZE);
    if (auto it = window->find("width"); it != window->end()) {
        // A number out of range is clamped, not replaced: 100 becomes 320. Only a value that is no
        // number leaves the fallback's width.
        settings.size.x = length(*it, MIN_WINDOW_SIZE.x, MAX_WINDOW_SIZE.x).value_or(settings.size.x);
    }
    if (auto it = window->find("height"); it != window->end()) {
        settings.size.y = length(*it, MIN_WINDOW_SIZE.y, MAX_WINDOW_SIZE.y).value_or(settings.size.y);
    }
    // Asking json for a bool throws on any other kind, so 1 or "true" leaves the fallback's flag.
    if (auto it = window->find("fullscreen"); it != window->end() && it->is_boolean()) {
        settings.fullscreen = it->get<bool>();
    }
    return settings;
}

std::string format_window_settings(const WindowSettings& settings, std::string_view document) {
    json doc = settings_object(document);
    const glm::ivec2 size = glm::clamp(settings.size, MIN_WINDOW_SIZE, MAX_WINDOW_SIZE);
    // The whole member is replaced: unknown keys inside the old "window" go, while the other
    // top-level members stay in doc.
    doc["window"] = {{"width", size.x}, {"height", size.y}, {"fullscreen", settings.fullscreen}};
    return settings_text(doc);
}

std::optional<WindowSettings> read_window_settings(const fs::path& file) {
    const std::optional<std::string> text = read_settings_text(file);
    if (!text) return std::nullopt;
    return parse_window_settings(*text);
}

bool write_window_settings(const fs::path& file, const WindowSettings& settings) {
    return update_settings_text(
        file, [&settings](std::string_view doc) { return format_window_settings(settings, doc); });
}

WindowSettings kept_window_settings(const WindowSettings& before, glm::ivec2 window_size, bool fullscreen,
                                    bool maximised_or_minimised) {
    WindowSettings kept = before;
    kept.fullscreen = fullscreen;
    // With 1280x800 kept, closing at a full-screen 1920x1080 keeps 1280x800 and sets the flag, so
    // leaving full screen later has a sensible size to return to.
    if (!fullscreen && !maximised_or_minimised) {
        kept.size = glm::clamp(window_size, MIN_WINDOW_SIZE, MAX_WINDOW_SIZE);
    }
    return kept;
}

}  // namespace engine
