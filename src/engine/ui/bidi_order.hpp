// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order a line's letters are drawn in, left to right, when some are of a right-to-left script
// (Hebrew, Arabic and their neighbours): a name typed in such a script is kept in the order it was
// typed and shown the way its readers read it. A plain form of the Unicode bidirectional rules for
// one line without embeddings: the line takes the direction of its first letter that has one;
// letters of the other direction nest inside it, digits read left to right, and spaces and marks
// between two letters of one direction take theirs. Joining forms (Arabic's shapes by position) are
// not made here.
#include <string>
#include <string_view>

namespace engine {

// A letter of a script written right to left.
bool right_to_left_letter(char32_t cp);
// Whether the first letter with a direction in `line` is written right to left.
bool starts_right_to_left(std::u32string_view line);
// `line` (no line breaks) in the order it is drawn from left to right; unchanged when it has no
// right-to-left letter.
std::u32string visual_order(std::u32string_view line);

}  // namespace engine
