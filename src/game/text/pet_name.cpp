// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/text/pet_name.hpp"

#include <vector>

#include "engine/text/utf8.hpp"

namespace zuli_text {

namespace {

bool control(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

// Characters that only steer the direction of what follows, or mark the byte order: left in a name
// cut short they would turn the rest of a line around, and alone they would look like a name.
bool invisible_format(char32_t c) {
    return (c >= 0x200e && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0x061c || c == 0xfeff;
}

bool blank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x0b || c == 0x0c || c == 0x85 ||
           c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 ||
           c == 0x202f || c == 0x205f || c == 0x3000;
}

// A joiner or a variation selector belongs to the letter before it and to nothing alone.
bool clings(char32_t c) {
    return c == 0x200c || c == 0x200d || (c >= 0xfe00 && c <= 0xfe0f);
}

}  // namespace

TidyName tidy_pet_name(std::string_view typed) {
    TidyName out;
    std::vector<char32_t> letters;
    bool pending_space = false;
    for (size_t at = 0; at < typed.size();) {
        const engine::CodePoint point = engine::read_code_point(typed, at);
        at += point.bytes;
        const char32_t c = point.value;
        if (point.valid && blank(c)) {
            pending_space = !letters.empty();
            continue;
        }
        if (!point.valid || control(c) || invisible_format(c)) {
            out.dropped = true;
            continue;
        }
        if (pending_space) letters.push_back(' ');
        pending_space = false;
        letters.push_back(c);
    }
    if (letters.size() > NAME_LIMIT) {
        letters.resize(NAME_LIMIT);
        out.shortened = true;
        while (!letters.empty() && (letters.back() == ' ' || clings(letters.back()))) letters.pop_back();
    }
    for (char32_t c : letters) engine::append_code_point(out.text, c);
    out.blank = out.text.empty();
    return out;
}

}  // namespace zuli_text
