// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window as the player left it, kept in `settings.json` in the per-user data folder beside the
// save. The file is a courtesy, not a record: when it is missing, broken or strange the window simply
// opens as it would the first time.
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WindowSettings {
    glm::ivec2 size{1280, 800};  // of the window when it is not full screen
    bool fullscreen = false;
    bool operator==(const WindowSettings&) const = default;
};

inline constexpr std::string_view SETTINGS_FILE_NAME = "settings.json";
// Sizes outside these are clamped to them: smaller is unusable, larger is no display's.
inline constexpr glm::ivec2 MIN_WINDOW_SIZE{320, 200};
inline constexpr glm::ivec2 MAX_WINDOW_SIZE{16384, 16384};
// A settings file is a few dozen bytes; anything much larger is not ours and is not read.
inline constexpr std::uintmax_t MAX_SETTINGS_FILE_BYTES = 64 * 1024;

// The settings in `text`, each value that is missing or of the wrong kind taken from `fallback` and
// sizes clamped; nothing when the text is not a JSON object with a "window" object in it.
std::optional<WindowSettings> parse_window_settings(std::string_view text,
                                                    const WindowSettings& fallback = {});

// `document` (the file's current text, maybe empty or broken) with its "window" member set to
// `settings`; any other members of a valid document are kept for whoever wrote them.
std::string format_window_settings(const WindowSettings& settings, std::string_view document = {});

// Nothing when the file is missing, too large, unreadable or not settings.
std::optional<WindowSettings> read_window_settings(const std::filesystem::path& file);

// Replaces the file's window settings all at once (a temporary file beside it, then a rename), so a
// crash mid-write leaves the old file whole. False when it cannot be written.
bool write_window_settings(const std::filesystem::path& file, const WindowSettings& settings);

// What to keep when the window closes or changes: the size only while it is a plain window (a full
// screen, maximised or minimised window's size is not the one to come back to), and the full-screen flag.
WindowSettings kept_window_settings(const WindowSettings& before, glm::ivec2 window_size, bool fullscreen,
                                    bool maximised_or_minimised);

}  // namespace engine
