// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/bidi_order.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Turns a line from typing order into drawing order. visual_order() sorts each code point into
// left, right or neutral, gives it a nesting level, and then reverses runs level by level.
// starts_right_to_left() sets the line's base level, 0 or 1, which neutrals fall back on when
// their neighbours disagree. Nothing is kept between calls.
enum class Kind { Left, Right, Neutral };

// ASCII digits are not neutral: they count as Left, which keeps "12" readable inside right-to-left
// text.
bool neutral(char32_t cp) {
    if (cp < 0x80) return !((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
    return (cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) || cp >= 0x1F000 || cp == 0xA0 ||
           (cp >= 0xA1 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7;
}

Kind kind_of(char32_t cp) {
    if (right_to_left_letter(cp)) return Kind::Right;
    if (neutral(cp)) return Kind::Neutral;
    return Kind::Left;
}

}  // namespace

bool right_to_left_letter(char32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) ||  // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan...
           (cp >= 0xFB1D && cp <= 0xFDFF) ||  // Hebrew and Arabic presentation forms
           (cp >= 0xFE70 && cp <= 0xFEFF && cp != 0xFEFF) || (cp >= 0x10800 && cp <= 0x10FFF) ||
           (cp >= 0x1E800 && cp <= 0x1EFFF);
}

bool starts_right_to_left(std::u32string_view line) {
    for (char32_t cp : line) {
        const Kind kind = kind_of(cp);
        if (kind != Kind::Neutral) return kind == Kind::Right;
    }
    // An empty line, or one of neutrals only, reads left to right.
    return false;
}

std::u32string visual_order(std::u32string_view line) {
    // This also returns for an empty line, so max_element below has at least one level to look at.
    if (std::none_of(line.begin(), line.end(), right_to_left_letter)) return std::u32string(line);
    const int paragraph = starts_right_to_left(line) ? 1 : 0;
    const size_t n = line.size();
    std::vector<Kind> kinds(n);
    for (size_t i = 0; i < n; ++i) kinds[i] = kind_of(line[i]);
    // Levels: right-to-left letters odd, the others even, nested in the line's own direction.
    const auto level_of = [paragraph](Kind kind) -> uint8_t {
        if (kind == Kind::Right) return 1;
        // Level 2 inside a right-to-left line gets a run reversed twice, which restores its own
        // reading order.
        return paragraph == 1 ? 2 : 0;
    };
    std::vector<uint8_t> levels(n, static_cast<uint8_t>(paragraph));
    for (size_t i = 0; i < n; ++i) {
        if (kinds[i] != Kind::Neutral) {
            levels[i] = level_of(kinds[i]);
            continue;
        }
        // A run of neutrals between two letters of one direction takes it; else the line's.
        size_t end = i;
        while (end < n && kinds[end] == Kind::Neutral) ++end;
        // The line's edges count as letters of its direction. Neutral runs are taken whole, so
        // kinds[i - 1] is never neutral.
        const Kind before = i == 0 ? (paragraph ? Kind::Right : Kind::Left) : kinds[i - 1];
        const Kind after = end == n ? (paragraph ? Kind::Right : Kind::Left) : kinds[end];
        const uint8_t level = before == after ? level_of(before) : static_cast<uint8_t>(paragraph);
        for (size_t j = i; j < end; ++j) levels[j] = level;
        // The loop's ++i then lands on the first letter after the run.
        i = end - 1;
    }
    // From the highest level down to 1, every run at that level or above is turned around.
    std::u32string out(line);
    const uint8_t highest = *std::max_element(levels.begin(), levels.end());
    // With A and B standing for right-to-left letters, "AB 12" has levels 1 1 1 2 2. Level 2 turns
    // it into "AB 21", level 1 then turns the whole into "12 BA".
    for (uint8_t level = highest; level >= 1; --level) {
        for (size_t i = 0; i < n;) {
            if (levels[i] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < n && levels[end] >= level) ++end;
            std::reverse(out.begin() + static_cast<std::ptrdiff_t>(i),
                         out.begin() + static_cast<std::ptrdiff_t>(end));
            // The levels move with their letters, so the next lower pass still finds the right
            // runs.
            std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(i),
                         levels.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    return out;
}

}  // namespace engine
