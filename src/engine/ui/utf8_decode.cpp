// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 to code points, for every way the interface lays out text.
#include "engine/ui/fonts.hpp"

namespace engine {

// Each failed lead byte costs one byte and yields one U+FFFD, so decoding resumes at the very next
// byte and bad input never stops it. A string ending in E2 82 gives two U+FFFD: the cut-off lead,
// then its stray continuation byte. Empty text gives an empty string.
std::u32string decode_utf8(std::string_view text) {
    static const char32_t MIN_FOR_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last byte needed is at i + extra, so a sequence cut off by the end of the text fails
        // before anything past it is read.
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char next = s[i + k];
            ok = (next & 0xC0) == 0x80;
            // Six payload bits join per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && (cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
