#pragma once
// The settings file's text, read and replaced whole. Several parts of the program keep their own
// member of the same JSON document, so each reads the current text and writes it back changed.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's text, or nothing when it is missing, not a plain file (a link included), too large or
// unreadable.
std::optional<std::string> read_settings_text(const std::filesystem::path& file);

// Replaces the file with `text` all at once (a temporary file beside it, then a rename), so a crash
// mid-write leaves the old file whole. False when it cannot be written.
bool replace_settings_text(const std::filesystem::path& file, const std::string& text);

}  // namespace engine
