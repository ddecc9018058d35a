// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_icon.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/icons/icon_cache.hpp"

namespace engine {

void unpremultiply(std::vector<std::uint8_t>& rgba) {
    // Testing `i + 3` keeps an empty buffer or a cut-off last pixel from being read past its end.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Alpha 0 would divide by zero, and at 255 both forms are equal.
        if (a == 0 || a == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            // Adding `a / 2` rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            // The cap stops a channel above its alpha from wrapping in the cast.
            rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
        }
    }
}

std::optional<IconPixels> load_app_icon(const std::filesystem::path& assets_dir, int pixels) {
    if (pixels <= 0) return std::nullopt;
    IconCache icons(assets_dir);
    if (!icons.available(APP_ICON_ID)) return std::nullopt;
    const CanvasImage& image = icons.raster(APP_ICON_ID, glm::ivec2(pixels));
    IconPixels icon{image.size, image.pixels};
    unpremultiply(icon.rgba);
    return icon;
}

bool set_window_icon(SDL_Window* window, const std::filesystem::path& assets_dir) {
    if (!window) return false;
    std::optional<IconPixels> icon = load_app_icon(assets_dir, WINDOW_ICON_PIXELS);
    if (!icon) return false;
    // The surface borrows these pixels without copying them, so `icon` must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba.data(), icon->size.x, icon->size.y,
                                                              32, icon->size.x * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace engine
