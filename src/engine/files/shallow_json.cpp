// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/files/shallow_json.hpp"

#include <algorithm>

namespace engine {

using nlohmann::json;

ShallowJson parse_shallow_json(std::string_view text, int max_depth) {
    ShallowJson out;
    // The top level and its members are always made, so the member holding a cut always ends.
    max_depth = std::max(max_depth, 2);
    // The parser's own loop keeps its place in an array, not on the stack; here each container
    // that would begin too deep is refused before it is made, and the top-level member holding it
    // is dropped when it ends.
    bool member_cut = false;
    const json::parser_callback_t keep = [&](int depth, json::parse_event_t event, json&) {
        using Event = json::parse_event_t;
        const bool opens = event == Event::object_start || event == Event::array_start;
        if (opens && depth >= max_depth) {
            out.cut = true;
            member_cut = true;
            return false;
        }
        const bool ends = event == Event::object_end || event == Event::array_end || event == Event::value;
        if (ends && depth == 1 && member_cut) {
            member_cut = false;
            return false;
        }
        return true;
    };
    try {
        out.value = json::parse(text.begin(), text.end(), keep, /*allow_exceptions=*/false);
    } catch (...) {
        // Only running out of memory throws here: nothing usable was read.
        out.value = json(json::value_t::discarded);
        return out;
    }
    // A dropped member of an object stays behind as a discarded value under its name.
    if (out.value.is_object()) {
        for (auto it = out.value.begin(); it != out.value.end();)
            it = it->is_discarded() ? out.value.erase(it) : std::next(it);
    }
    return out;
}

}  // namespace engine
