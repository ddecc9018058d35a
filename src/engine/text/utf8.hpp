#pragma once
// Whether bytes are well-formed UTF-8, for text that comes from outside the program (the
// environment, a catalog) and reaches libraries that trust it.
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

}  // namespace engine
