// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kitten's coats: how each tints the fur of the rigged body, and the colour its portrait takes in
// the interface. The ids are the record's (ZuliPetState::COATS), in the same order. Cream is the
// model's own colours, untouched.
#include <array>
#include <optional>
#include <string_view>

struct ZuliCoat {
    std::string_view id;
    // sRGB colours of the body's fur, tail and outer ears; empty: the model's own colour.
    std::string_view fur;
    std::string_view tail;
    std::string_view ears;
    std::string_view portrait;  // the fur's colour for a picture of the kitten
};

inline constexpr std::array<ZuliCoat, 5> ZULI_COATS{{
    {"cream", "", "", "", "f7d9b6"},
    {"ginger", "f2b27a", "e89a62", "eaa486", "f2b27a"},
    {"grey", "c9c6cf", "aca8b8", "bfaecd", "c9c6cf"},
    {"cocoa", "b98b6e", "9d7159", "c99c8c", "b98b6e"},
    {"snow", "fbf8f3", "ece5ef", "e7d6ea", "fbf8f3"},
}};

// The coat of `id`; cream for an id that is none of them.
inline const ZuliCoat& zuli_coat(std::string_view id) {
    for (const ZuliCoat& coat : ZULI_COATS)
        if (coat.id == id) return coat;
    return ZULI_COATS[0];
}
