// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/text_format.hpp"

namespace engine {

// Copies the pattern in one pass from left to right; text put in from a value is not scanned
// again, so a "{2}" inside a value comes out as written.
std::string fill_text(std::string_view pattern, std::span<const std::string> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
                                 pattern[i + 1] <= '9' && pattern[i + 2] == '}';
        const size_t index = placeholder ? static_cast<size_t>(pattern[i + 1] - '1') : 0;
        if (placeholder && index < values.size()) {
            out += values[index];
            // With the loop's own ++i this steps over all three characters of "{1}".
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace engine
