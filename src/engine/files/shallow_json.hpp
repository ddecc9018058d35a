// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON read from files others could have written, with a bound on how deep it may nest. The
// program's own documents nest a few levels; one nested thousands deep costs memory and stack in
// every later copy, comparison and writing, so it is cut short while it is parsed.
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects read: far more than any document of ours.
inline constexpr int MAX_JSON_DEPTH = 64;

struct ShallowJson {
    nlohmann::json value;  // discarded when the text is no JSON
    bool cut = false;      // something nested deeper than the bound was left out
};

// Parses `text` without recursion. A member of the top-level object (or an element of the
// top-level array) that nests deeper than `max_depth` (at least 2) levels in all is left out whole,
// and is never built in memory.
ShallowJson parse_shallow_json(std::string_view text, int max_depth = MAX_JSON_DEPTH);

}  // namespace engine
