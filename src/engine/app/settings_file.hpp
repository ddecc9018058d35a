// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file's text, read and replaced whole. Several parts of the program keep their own
// member of the same JSON document, so each reads the current text and writes it back changed.
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's text, or nothing when it is missing, not a plain file (a link included), too large or
// unreadable.
std::optional<std::string> read_settings_text(const std::filesystem::path& file);

// Replaces the file with `text` all at once (a temporary file beside it, then a rename), so a crash
// mid-write leaves the old file whole. False when it cannot be written.
bool replace_settings_text(const std::filesystem::path& file, const std::string& text);

// Replaces the file with what `change` makes of its current text ("" when there is none), so the
// members other parts keep stay as they are. False when it cannot be written.
bool update_settings_text(const std::filesystem::path& file,
                          const std::function<std::string(std::string_view)>& change);

// The document in `text` as a JSON object: an empty one when it is missing, broken or another kind.
// A member nested too deep (`MAX_JSON_DEPTH`) is left out.
nlohmann::json settings_object(std::string_view text);
// A settings document as the file's text: compact, and never larger than the file may be to be
// read again (the largest members are left out until it fits).
std::string settings_text(const nlohmann::json& document);

}  // namespace engine
