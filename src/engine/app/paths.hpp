#pragma once
// Where the game reads its own files from and where it keeps the player's.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The folder that holds `assets/`: next to the executable after a build, <prefix>/share/casa-da-zuli
// beside an installed <prefix>/bin, otherwise the nearest folder above the executable or the working
// directory that has one. Needs no window.
std::filesystem::path resource_dir();
// The same search from the two given starting folders (the executable's first).
std::filesystem::path find_resource_dir(const std::filesystem::path& executable_dir,
                                        const std::filesystem::path& working_dir);

// The per-user data folder, created when missing (empty path when it cannot be made).
// Linux: $XDG_DATA_HOME/casa-da-zuli/, or ~/.local/share/casa-da-zuli/ when that is unset or empty.
std::filesystem::path data_dir();

// The Linux rule above as a pure function of the two variables (either may be null); nothing when
// neither gives an absolute folder.
std::optional<std::filesystem::path> xdg_data_dir(const char* xdg_data_home, const char* home);

inline constexpr std::string_view DATA_FOLDER_NAME = "casa-da-zuli";

}  // namespace engine
