// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/pet/save_text.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/files/shallow_json.hpp"

namespace {

// Written back for a number too large for a double; reads as exactly the largest finite one.
constexpr std::string_view LARGEST = "1.7976931348623157e308";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the JSON number at the start of `s`, or 0 when none starts there. The grammar is
// the parser's own, so the replaced token is exactly the one the parser would have read.
size_t number_length(std::string_view s) {
    size_t i = 0;
    auto digits = [&] {
        const size_t start = i;
        while (i < s.size() && is_digit(s[i])) ++i;
        return i - start;
    };
    if (i < s.size() && s[i] == '-') ++i;
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return 0;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits() == 0) return 0;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return 0;
    }
    return i;
}

// For a number outside the range of a double: whether it is too large rather than too close to 0.
// Only the decimal order of its first significant digit matters, which is above 300 or below -300.
bool too_large(std::string_view number) {
    size_t i = number[0] == '-' ? 1 : 0;
    long long order = -1;
    const size_t int_start = i;
    while (i < number.size() && is_digit(number[i])) ++i;
    if (number[int_start] != '0') {
        order = static_cast<long long>(i - int_start) - 1;
    } else if (i < number.size() && number[i] == '.') {
        size_t j = i + 1;
        while (j < number.size() && number[j] == '0') ++j;
        order = -static_cast<long long>(j - i);
    }
    const size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        size_t j = e + 1;
        const bool negative = number[j] == '-';
        if (number[j] == '+' || number[j] == '-') ++j;
        for (; j < number.size(); ++j) exponent = std::min(exponent * 10 + (number[j] - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    return order + exponent > 0;
}

bool overflows(std::string_view number) {
#if defined(__EMSCRIPTEN__)
    // The browser build's C++ library reads no floating-point numbers with from_chars; the
    // browser's C library always reads them in the "C" locale.
    const std::string text(number);
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    return errno == ERANGE && std::isinf(value) && too_large(number);
#else
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc::result_out_of_range && too_large(number);
#endif
}

// `text` with every number too large for a double written as the largest one of its sign; empty
// when there is none, which is nearly always.
std::string with_numbers_in_range(std::string_view text) {
    std::string out;
    size_t copied = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {  // a string: skipped whole, escapes included
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
            continue;
        }
        const size_t length = c == '-' || is_digit(c) ? number_length(text.substr(i)) : 0;
        if (length == 0) {
            ++i;
            continue;
        }
        if (overflows(text.substr(i, length))) {
            out.append(text.substr(copied, i - copied));
            if (c == '-') out += '-';
            out.append(LARGEST);
            copied = i + length;
        }
        i += length;
    }
    if (!out.empty()) out.append(text.substr(copied));
    return out;
}

}  // namespace

std::optional<nlohmann::json> parse_save_text(std::string_view text) {
    const std::string in_range = with_numbers_in_range(text);
    engine::ShallowJson parsed = engine::parse_shallow_json(in_range.empty() ? text : in_range);
    // Our saves nest two levels; one nested past the bound is no save of ours.
    if (parsed.value.is_discarded() || parsed.cut) return std::nullopt;
    return std::move(parsed.value);
}
