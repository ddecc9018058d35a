// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own settings, what a grown-up chose for the player: how loud the game is, and whether a gentle
// reminder comes after a while of play. Kept as the members "volume" and "play_reminder_minutes" of
// settings.json, beside the window's; a value that is not one the game offers is ignored, and the default
// stays.
#include <filesystem>
#include <string>
#include <string_view>

namespace zuli_settings {

inline constexpr std::string_view VOLUME_KEY = "volume";
inline constexpr std::string_view REMINDER_KEY = "play_reminder_minutes";
// The reminder's choices in minutes; 0 is off.
inline constexpr int REMINDER_CHOICES[] = {0, 20, 40, 60};
// The volume goes in whole steps of this many percent, from 0 to 100.
inline constexpr int VOLUME_STEP = 10;

struct PlaySettings {
    int volume = 100;          // percent of the game's full loudness
    int reminder_minutes = 0;  // one of REMINDER_CHOICES
    bool operator==(const PlaySettings&) const = default;
};

// The settings in a settings document; each member that is missing, of the wrong kind or not a value
// the game offers keeps its default.
PlaySettings parse_play_settings(std::string_view text);
// `document` (maybe empty or broken) with both members set; the other members of a valid one are kept.
std::string format_play_settings(const PlaySettings& settings, std::string_view document = {});

// The defaults when the file is missing, unreadable or says nothing about them.
PlaySettings read_play_settings(const std::filesystem::path& file);
// Sets both members in the file, keeping whatever else it holds. False when it cannot be written.
bool write_play_settings(const std::filesystem::path& file, const PlaySettings& settings);

// Whether `minutes` is one of the reminder's choices.
bool is_reminder_choice(int minutes);
// The next reminder choice after `minutes` (off after the longest; the first for a value not offered).
int next_reminder_choice(int minutes);
// A volume moved by `steps` whole steps, kept within 0 to 100.
int stepped_volume(int volume, int steps);

}  // namespace zuli_settings
