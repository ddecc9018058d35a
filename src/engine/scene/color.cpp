// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/color.hpp"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Converts colours between hexadecimal text, sRGB floats and linear light. Parsing turns digit
// pairs into fractions of 255 and writing rounds them back, so parsed bytes survive the round
// trip. Linear values are computed on request and never stored.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

float to_linear(float c) {
    // The sRGB curve is a straight line near black and a power above it: 0.5 becomes about 0.214.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

int to_byte(float c) {
    // Clamping keeps every channel to two digits: 0.5 gives 128, 2.0 gives 255.
    long v = std::lround(static_cast<double>(c) * 255.0);
    return static_cast<int>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

std::optional<Color> Color::from_hex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Six digits fill three channels, so alpha keeps its 1.
    float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hex_digit(text[2 * i]);
        int lo = hex_digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

Color Color::hex(std::string_view text) {
    return from_hex(text).value_or(Color{1.0f, 0.0f, 1.0f, 1.0f});
}

std::string Color::to_hex() const {
    char buffer[10];
    // Tests the rounded byte, so an alpha of 0.999 also counts as opaque.
    if (to_byte(a) == 255)
        std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b));
    else
        std::snprintf(buffer, sizeof buffer, "%02x%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b),
                      to_byte(a));
    return buffer;
}

glm::vec4 Color::linear() const { return {to_linear(r), to_linear(g), to_linear(b), a}; }

}  // namespace engine
