// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as the game writes them: "rrggbb" or "rrggbbaa" hexadecimal text, in sRGB.
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;  // sRGB-encoded components, 0..1

    // Six or eight hexadecimal digits (an optional leading '#'); nothing for any other text.
    static std::optional<Color> from_hex(std::string_view text);
    // Like from_hex, but magenta for bad text so a typo shows at once instead of vanishing.
    static Color hex(std::string_view text);
    // Six lowercase digits (eight when alpha is not 1), each channel rounded to the nearest step.
    std::string to_hex() const;
    // The colour in linear light, for lighting; alpha unchanged.
    glm::vec4 linear() const;

    bool operator==(const Color&) const = default;
};

}  // namespace engine
