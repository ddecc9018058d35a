// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/utf8.hpp"

namespace engine {

bool valid_utf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const CodePoint point = read_code_point(text, at);
        if (!point.valid) return false;
        at += point.bytes;
    }
    return true;
}

CodePoint read_code_point(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    // The continuation bytes a lead byte needs, and the range of the first of them, which rules out
    // overlong forms, surrogates and values past U+10FFFF.
    size_t more = 0;
    unsigned char low = 0x80, high = 0xbf;
    char32_t value = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        more = 1, value = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        more = 2, value = lead & 0x0f;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        more = 3, value = lead & 0x07;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return {};
    }
    if (text.size() - at - 1 < more) return {};
    for (size_t k = 1; k <= more; ++k) {
        const auto c = static_cast<unsigned char>(text[at + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xbf)) return {};
        value = (value << 6) | (c & 0x3f);
    }
    return {value, more + 1, true};
}

void append_code_point(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xc0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3f));
    } else if (value < 0x10000) {
        if (value >= 0xd800 && value <= 0xdfff) return;
        out += static_cast<char>(0xe0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (value & 0x3f));
    } else if (value <= 0x10ffff) {
        out += static_cast<char>(0xf0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (value & 0x3f));
    }
}

size_t code_point_count(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += read_code_point(text, at).bytes) ++count;
    return count;
}

size_t previous_code_point(std::string_view text, size_t at) {
    if (at == 0) return 0;
    // Back over at most three continuation bytes to a start that reads as a whole code point
    // ending exactly at `at`; a stray byte is a code point of its own.
    for (size_t back = 2; back <= 4 && back <= at; ++back) {
        const size_t start = at - back;
        const CodePoint point = read_code_point(text, start);
        if (point.valid && start + point.bytes == at) return start;
    }
    return at - 1;
}

}  // namespace engine
