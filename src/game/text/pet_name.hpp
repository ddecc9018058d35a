// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a typed or pasted name becomes before the kitten takes it: one line of at most NAME_LIMIT
// letters, without the invisible characters that could hide a blank name or turn the letters after
// them around.
#include <cstddef>
#include <string>
#include <string_view>

namespace zuli_text {

// The letters (code points) a kitten's name keeps, as the save keeps them.
inline constexpr size_t NAME_LIMIT = 24;

struct TidyName {
    std::string text;        // the name to keep
    bool blank = false;      // nothing left but blanks, or nothing typed: a name is still needed
    bool shortened = false;  // more than NAME_LIMIT letters were given; the first ones are kept
    bool dropped = false;    // control characters, broken bytes or direction marks were left out
};

// `typed` made into a name: broken UTF-8 and control characters (C0, DEL, C1), the invisible
// direction overrides, embeddings, isolates and marks, and byte-order marks are dropped; every run
// of blanks and line breaks becomes one space; the ends are trimmed; then it is cut to NAME_LIMIT
// code points (never inside one, and never ending on a joiner or a blank). Letters of any script,
// right-to-left ones and emoji included, are kept in the order they were typed.
TidyName tidy_pet_name(std::string_view typed);

}  // namespace zuli_text
