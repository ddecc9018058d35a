// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_memory.hpp"

#include <SDL.h>

#include "engine/app/paths.hpp"
#include "engine/app/window_fit.hpp"

namespace engine {

std::filesystem::path window_settings_file(std::string_view folder_name) {
    if (folder_name.empty()) return {};
    const std::filesystem::path dir = data_dir(folder_name);
    return dir.empty() ? dir : dir / SETTINGS_FILE_NAME;
}

WindowSettings window_to_open(const std::optional<WindowSettings>& kept, glm::ivec2 asked,
                              glm::ivec2 usable) {
    if (kept) return {initial_window_size(kept->size, usable), kept->fullscreen};
    return {first_window_size(asked, usable), false};
}

WindowSettings opening_window(glm::ivec2 asked, std::string_view folder_name) {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) bounds = {0, 0, 0, 0};
    const glm::ivec2 usable{bounds.w, bounds.h};
    // A window that keeps nothing (a test's) opens at the size asked, only fitted.
    if (folder_name.empty()) return {initial_window_size(asked, usable), false};
    return window_to_open(read_window_settings(window_settings_file(folder_name)), asked, usable);
}

bool remember_window(SDL_Window* window, std::string_view folder_name) {
    if (!window) return false;
    const std::filesystem::path file = window_settings_file(folder_name);
    if (file.empty()) return false;
    const Uint32 flags = SDL_GetWindowFlags(window);
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    const WindowSettings kept = kept_window_settings(
        read_window_settings(file).value_or(WindowSettings{}), size, (flags & SDL_WINDOW_FULLSCREEN) != 0,
        (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0);
    return write_window_settings(file, kept);
}

}  // namespace engine
