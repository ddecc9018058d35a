// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The save file's text made into JSON. A number beyond the range of a double is valid JSON, yet the
// parser refuses the whole text for it; here such a number reads as the largest finite double of
// its sign, so the member's own clamping decides, as for any other number.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// The value of the whole text, or nothing when it is no JSON or nests deeper than
// `engine::MAX_JSON_DEPTH`.
std::optional<nlohmann::json> parse_save_text(std::string_view text);
