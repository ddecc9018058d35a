// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Photos the player takes of the house: PNG files in the user's pictures folder, in a folder of
// the game's own, each named by the moment it was taken and never written over another.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// XDG_PICTURES_DIR as `user-dirs.dirs` gives it: "$HOME/…" or an absolute path in double quotes,
// with backslash escapes. Nothing else is expanded; a line that is not of that form, a relative
// path, or the home folder itself (the desktop's way of saying "no pictures folder") give nothing.
std::optional<std::filesystem::path> pictures_dir_from_user_dirs(std::string_view text,
                                                                 const std::filesystem::path& home);

// The pictures folder: from `<config>/user-dirs.dirs` (config: $XDG_CONFIG_HOME when absolute,
// else <home>/.config), else <home>/Pictures. Nothing without an absolute home. Arguments may be null.
std::optional<std::filesystem::path> pictures_dir(const char* home, const char* xdg_config_home);

// The file name of a photo taken at `when` (local time): `name` and the moment, as in
// "<name> 2026-12-30 19-40-05.png", with " (n)" before the extension for the n-th one within the
// same second (n from 2).
std::string photo_file_name(std::string_view name, const std::tm& when, int n = 1);

struct PhotoResult {
    bool ok = false;
    std::filesystem::path file;  // where it landed
    std::string error;           // why not, for the program's own message (English)
};

// Writes 8-bit RGBA pixels (rows from the top) as a new PNG in `folder` (made when missing), named
// `name` and `when`. A name already taken is never replaced: the next free number is used instead.
// Neither `folder` nor the folder holding it is entered through a symbolic link. The photo is
// written whole under a hidden name beside its own and only then given its name, so a photo cut
// short (a kill, a full disk) never shows under it.
PhotoResult save_photo(const std::filesystem::path& folder, std::string_view name, const std::tm& when,
                       int width, int height, const unsigned char* rgba);

// Removes the hidden files of photos whose writing was cut short in `folder` (by processes that
// have ended); the count removed.
int remove_unfinished_photos(const std::filesystem::path& folder);

// A plain file in a photo folder (links and anything else are left out).
struct PhotoFile {
    std::string name;
    std::int64_t modified_ns = 0;  // since the epoch
    std::uint64_t bytes = 0;
};
// The plain files in `folder`, the folder entered as `save_photo` enters it; none when it cannot be.
std::vector<PhotoFile> list_photo_files(const std::filesystem::path& folder);
// The whole of the plain file `name` in `folder` when it is at most `max_bytes`, opened without
// following a link or waiting on a pipe; nothing otherwise.
std::optional<std::string> read_photo_file(const std::filesystem::path& folder, const std::string& name,
                                           std::uint64_t max_bytes);

}  // namespace engine
