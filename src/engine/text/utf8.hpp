// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 for text that comes from outside the program (the environment, a catalog, what a player
// types or pastes): whether bytes are well formed, and text read and written one code point at a
// time, so that a cut or a caret never falls inside a letter.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

struct CodePoint {
    char32_t value = 0;
    size_t bytes = 1;    // how much of the text it takes, at least 1
    bool valid = false;  // false for a byte that starts no well-formed sequence (then `bytes` is 1)
};

// The code point that starts at byte `at` of `text` (`at` below its size). Overlong forms,
// surrogates, values past U+10FFFF and cut sequences are not valid.
CodePoint read_code_point(std::string_view text, size_t at);
// `value` written as UTF-8 at the end of `out` (nothing for a surrogate or a value past U+10FFFF).
void append_code_point(std::string& out, char32_t value);
// How many code points `text` holds (each malformed byte counts as one).
size_t code_point_count(std::string_view text);
// Where the code point before byte `at` starts (0 at the start), stepping over continuation bytes.
size_t previous_code_point(std::string_view text, size_t at);

}  // namespace engine
