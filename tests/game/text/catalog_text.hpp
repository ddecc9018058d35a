// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the catalogs' texts in tests: their numbered values ("{1}"), and whether a text on the
// screen is a catalog text with numbers put in.
#include <cctype>
#include <set>
#include <string>
#include <string_view>

// Whether a value's place "{N}" (N from 1 to 9) starts at `at`.
inline bool value_at(std::string_view text, size_t at) {
    return at + 2 < text.size() && text[at] == '{' && text[at + 1] >= '1' && text[at + 1] <= '9' &&
           text[at + 2] == '}';
}

inline std::set<std::string> values_of(std::string_view text) {
    std::set<std::string> found;
    for (size_t i = 0; i < text.size(); ++i)
        if (value_at(text, i)) found.insert(std::string(text.substr(i, 3)));
    return found;
}

// Whether `shown` is `pattern` with a whole number (maybe negative) in the place of each "{N}".
inline bool shows(std::string_view pattern, std::string_view shown) {
    size_t s = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (value_at(pattern, p)) {
            if (s < shown.size() && shown[s] == '-') ++s;
            const size_t digits = s;
            while (s < shown.size() && std::isdigit(static_cast<unsigned char>(shown[s]))) ++s;
            if (s == digits) return false;
            p += 2;
        } else if (s >= shown.size() || shown[s++] != pattern[p]) {
            return false;
        }
    }
    return s == shown.size();
}

// The text with every run of blanks and line ends made one space.
inline std::string one_line(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c));
        if (!blank)
            out += c;
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
    return out;
}

// The text as a C++ literal writes it: each line end as "\n".
inline std::string as_in_code(std::string_view text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}
