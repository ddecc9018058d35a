// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game reads its own files from and where it keeps the player's.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The folder that holds `assets/`: next to the executable after a build, <prefix>/share/<installed_folder>
// beside an installed <prefix>/bin (the game names that folder; empty: no install is looked for),
// otherwise the nearest folder above the executable or the working directory that has one. Needs no
// window.
std::filesystem::path resource_dir(std::string_view installed_folder);
// The same search from the two given starting folders (the executable's first).
std::filesystem::path find_resource_dir(const std::filesystem::path& executable_dir,
                                        const std::filesystem::path& working_dir,
                                        std::string_view installed_folder);

// The per-user data folder `folder_name`, created when missing; an empty path when no absolute
// per-user place is known or the folder cannot be made, never a path relative to the working folder.
// Linux: $XDG_DATA_HOME/<folder_name>/, else <home>/.local/share/<folder_name>/ with the home from
// $HOME or, without it, the user's account entry. Elsewhere: SDL's preference folder.
std::filesystem::path data_dir(std::string_view folder_name);

// The Linux rule above as a pure function of the two variables (either may be null); nothing when
// neither gives an absolute folder.
std::optional<std::filesystem::path> xdg_data_dir(const char* xdg_data_home, const char* home,
                                                  std::string_view folder_name);

// The per-user cache folder `folder_name`, for files that can be made again: made when missing (private,
// as above); an empty path when there is none. Linux: $XDG_CACHE_HOME/<folder_name>/, else
// <home>/.cache/<folder_name>/. Elsewhere: a "cache" folder in SDL's preference folder.
std::filesystem::path cache_dir(std::string_view folder_name);
// The Linux rule for the cache as a pure function of the two variables.
std::optional<std::filesystem::path> xdg_cache_dir(const char* xdg_cache_home, const char* home,
                                                   std::string_view folder_name);

}  // namespace engine
