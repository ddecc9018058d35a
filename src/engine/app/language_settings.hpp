// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language a grown-up chose for the game, kept as the member "language" of settings.json, beside
// the window's. The value is a language tag or "auto" (follow the desktop); which tags mean anything
// is the game's to say, so a value it does not offer is read as "auto".
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view LANGUAGE_KEY = "language";
inline constexpr std::string_view AUTOMATIC_LANGUAGE = "auto";

// The member in a settings document if it is one of `offered`, else "auto" (also for broken text).
std::string parse_language_setting(std::string_view text, std::span<const std::string_view> offered);
// `document` (maybe empty or broken) with the member set; the other members of a valid one are kept.
std::string format_language_setting(std::string_view language, std::string_view document = {});

// "auto" when the file is missing, unreadable or holds no offered language.
std::string read_language_setting(const std::filesystem::path& file,
                                  std::span<const std::string_view> offered);
// Sets the member in the file, keeping whatever else it holds. False when it cannot be written.
bool write_language_setting(const std::filesystem::path& file, std::string_view language);

}  // namespace engine
