#pragma once
// Showing only what changed in a window. With a software rasterizer under X11 the window's back
// buffer is the rasterizer's own memory, kept from frame to frame, and GLX_MESA_copy_sub_buffer puts
// rectangles of it on screen. There a frame need only paint what changed into the back buffer and
// copy that out, instead of painting the whole picture and copying the whole window each frame.
#include <vector>

#include "engine/render/frame_damage.hpp"

struct SDL_Window;

namespace engine {

class PartialPresenter {
  public:
    // For `window`, whose GL context is current; unavailable (every frame shown whole) on a
    // hardware GL, on other window systems, or without the extension.
    static PartialPresenter for_window(SDL_Window* window);
    bool available() const { return copy_ != nullptr; }
    // Puts these rectangles of the back buffer on screen (device pixels, GL's way up).
    void show(const std::vector<ScreenRect>& rects) const;

  private:
    using Copy = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    Copy copy_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

// Whether the GL of the current context is a software rasterizer (from its renderer string).
bool software_gl();

}  // namespace engine
