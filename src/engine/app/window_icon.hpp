// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon on its window (title bar, task switcher), drawn from the same SVG as the
// launcher's so the two always match.
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace engine {

// `<assets>/app_icon.svg`, the icon every program on this engine ships.
inline constexpr std::string_view APP_ICON_ID = "app_icon";
// Window managers scale this down for title bars and up (a little) for switchers.
inline constexpr int WINDOW_ICON_PIXELS = 128;

struct IconPixels {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;  // straight (not premultiplied) alpha, rows from the top
};

// The app icon rasterised at `pixels` × `pixels`; nothing when the file is missing or broken.
std::optional<IconPixels> load_app_icon(const std::filesystem::path& assets_dir, int pixels);

// Premultiplied RGBA, as the icon rasteriser gives it, to the straight alpha SDL's icons take.
void unpremultiply(std::vector<std::uint8_t>& rgba);

// Shows the app icon on the window; false (and the platform's default icon) when it cannot be loaded.
bool set_window_icon(SDL_Window* window, const std::filesystem::path& assets_dir);

}  // namespace engine
