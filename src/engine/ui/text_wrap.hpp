// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines broken between words so each fits a width: the text as given, with a newline in place of the
// space before each word that would run past `width` (device pixels at `pixel_size`). A word wider
// than the width stays whole on a line of its own; the text's own newlines are kept.
#include <string>
#include <string_view>

#include "engine/ui/fonts.hpp"

namespace engine {

std::string wrap_text(Fonts& fonts, std::string_view text, int pixel_size, float width);

}  // namespace engine
