// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the player asked for less motion: the interface's little animations and the game's extra
// movement left out. Kept as the member "less_motion" of settings.json, beside the window's.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view LESS_MOTION_KEY = "less_motion";

// The flag in a settings document; false when the text is broken or the member is missing or not
// a boolean.
bool parse_less_motion(std::string_view text);
// `document` (maybe empty or broken) with the flag set; the other members of a valid one are kept.
std::string format_less_motion(bool less, std::string_view document = {});

// False when the file is missing, unreadable or says nothing about it.
bool read_less_motion(const std::filesystem::path& file);
// Sets the flag in the file, keeping whatever else it holds. False when it cannot be written.
bool write_less_motion(const std::filesystem::path& file, bool less);

}  // namespace engine
