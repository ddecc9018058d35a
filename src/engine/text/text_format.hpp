// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts with numbers or names in them, written so that a translation may put the parts in its own
// order: "{1}" stands for the first value, "{2}" for the second, and so on up to "{9}".
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// `pattern` with each "{N}" replaced by the N-th of `values`; a "{N}" with no value stays as written.
std::string fill_text(std::string_view pattern, std::span<const std::string> values);

inline std::string as_text(std::string_view text) {
    return std::string(text);
}
inline std::string as_text(std::integral auto number) {
    return std::to_string(number);
}

// fill_text with each value written out: numbers in digits, texts as they are.
template <typename... Values>
std::string format_text(std::string_view pattern, const Values&... values) {
    const std::array<std::string, sizeof...(Values)> texts{as_text(values)...};
    return fill_text(pattern, texts);
}

}  // namespace engine
