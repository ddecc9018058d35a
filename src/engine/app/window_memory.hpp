#pragma once
// The window opens as the player left it: the size and full screen kept in the data folder's
// settings.json, fitted to the display it opens on.
#include <filesystem>
#include <glm/vec2.hpp>

#include "engine/app/window_settings.hpp"

struct SDL_Window;

namespace engine {

// `<data folder>/settings.json`; empty when there is no data folder.
std::filesystem::path window_settings_file();

// What the window should open with: `asked` (or, when `remember`, the kept settings) fitted to the
// usable area of the first display. Needs SDL's video started.
WindowSettings opening_window(glm::ivec2 asked, bool remember);

// Keeps the window's current size and full-screen flag for the next start. False when not written.
bool remember_window(SDL_Window* window);

}  // namespace engine
