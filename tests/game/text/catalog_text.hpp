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

// Whether `shown` is `pattern` with a whole number (maybe negative) in the place of each "{N}", or
// with `words` any text at all there (a name, a letter's code).
inline bool shows(std::string_view pattern, std::string_view shown, bool words = false) {
    size_t p = 0, s = 0;
    while (p < pattern.size()) {
        if (value_at(pattern, p)) {
            const std::string_view rest = pattern.substr(p + 3);
            size_t digits = s;
            if (digits < shown.size() && shown[digits] == '-') ++digits;
            const size_t first = digits;
            while (digits < shown.size() && std::isdigit(static_cast<unsigned char>(shown[digits]))) ++digits;
            if (digits > first && shows(rest, shown.substr(digits), words)) return true;
            // Words: each way of ending the value, shortest first.
            for (size_t end = s + 1; words && end <= shown.size(); ++end)
                if (shows(rest, shown.substr(end), words)) return true;
            return false;
        }
        if (s >= shown.size() || shown[s] != pattern[p]) return false;
        ++p;
        ++s;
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
