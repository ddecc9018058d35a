// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_memory.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/app/paths.hpp"
#include "engine/app/window_fit.hpp"
#include "engine/app/window_manager.hpp"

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

namespace {

// The frame round a shown window. A window manager may frame it a moment after it is mapped: while
// one runs and the frame is still unknown, the window's events are read again for a short while.
FrameExtents frame_of(SDL_Window* window) {
    FrameExtents frame;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
            (frame.top | frame.left | frame.bottom | frame.right) != 0)
            return frame;
        if (!fullscreen_honoured(window)) break;  // no window manager: no frame will come
        SDL_PumpEvents();
        SDL_Delay(20);
    }
    return {};
}

}  // namespace

void fit_frame_in_usable_area(SDL_Window* window) {
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) return;
    const FrameExtents frame = frame_of(window);
    if ((frame.top | frame.left | frame.bottom | frame.right) == 0) return;
    SDL_Rect bounds{0, 0, 0, 0};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) return;
    WindowPlace place;
    SDL_GetWindowPosition(window, &place.position.x, &place.position.y);
    SDL_GetWindowSize(window, &place.size.x, &place.size.y);
    const WindowPlace fitted = fit_with_frame(place, frame, {bounds.x, bounds.y}, {bounds.w, bounds.h});
    if (fitted.size != place.size) SDL_SetWindowSize(window, fitted.size.x, fitted.size.y);
    if (fitted.position != place.position) SDL_SetWindowPosition(window, fitted.position.x, fitted.position.y);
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
