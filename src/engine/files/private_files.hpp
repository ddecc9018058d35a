// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing the player's files so that nobody else who can write in the folder can turn
// them against the player: a symbolic link planted at one of the names is never followed, a file
// written is always a new one, and a pipe or a device at a name is never waited on or read.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole of `path` when it is a regular file of at most `max_bytes`; nothing when it is missing,
// unreadable, larger, or anything else. It is opened without waiting (a pipe would wait for ever
// for a writer) and, unless `follow_links`, only when the name itself is not a symbolic link.
std::optional<std::string> read_regular_file(const std::filesystem::path& path, size_t max_bytes,
                                             bool follow_links = false);

// Writes `text` to `path` as a new file only the user may read (0600): whatever has the name (a
// file left by an interrupted write, or a link someone planted) is removed first, and the file is
// then made exclusively, never through a link. With `durable`, the text reaches the disk before
// this returns. False when anything fails; a file that was made is removed again.
bool write_new_file(const std::filesystem::path& path, std::string_view text, bool durable);

// Gives the file (or link) `from` the name `to`, only while nothing has that name: whatever is at
// `to` is never replaced. False when `from` is missing, `to` is taken, or the rename fails.
bool rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the folder `dir` (its parents as usual) only the user may enter (0700) when it is missing.
// True when it is there as a folder afterwards.
bool make_private_folder(const std::filesystem::path& dir);

}  // namespace engine
