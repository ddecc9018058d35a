// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window opens as the player left it: the size and full screen kept in the data folder's
// settings.json, fitted to the display it opens on.
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "engine/app/window_settings.hpp"

struct SDL_Window;

namespace engine {

// `settings.json` in the per-user data folder `folder_name`; empty when there is no such folder.
std::filesystem::path window_settings_file(std::string_view folder_name);

// What the window opens with on a display whose usable area is `usable`: the kept settings fitted
// into it; without them, the first window's size for a picture made for `asked`.
WindowSettings window_to_open(const std::optional<WindowSettings>& kept, glm::ivec2 asked, glm::ivec2 usable);

// What the window should open with on the usable area of the first display: the settings kept in
// `folder_name`, or a first window made for `asked`; with no folder, `asked` fitted into the display.
// Needs SDL's video started.
WindowSettings opening_window(glm::ivec2 asked, std::string_view folder_name);

// Once `window` is shown: where a window manager framed it, the frame is made to lie within the
// display's usable area (the title bar and borders counted), shrinking the window in its shape if
// need be. A full-screen window, or one with no frame, is left alone.
void fit_frame_in_usable_area(SDL_Window* window);

// Keeps the window's current size and full-screen flag for the next start. False when not written.
bool remember_window(SDL_Window* window, std::string_view folder_name);

}  // namespace engine
