// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Showing only what changed in a window. With a software rasterizer under X11 the window's back
// buffer is the rasterizer's own memory, kept from frame to frame, and GLX_MESA_copy_sub_buffer puts
// rectangles of it on screen. There a frame need only paint what changed into the back buffer and
// copy that out, instead of painting the whole picture and copying the whole window each frame.
#include <glm/vec2.hpp>
#include <optional>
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
    // Called before anything of a frame is drawn. After a swap the rasterizer takes up the window's
    // size at the frame's first drawing and keeps that back buffer until the next swap, whatever
    // happens to the window meanwhile: this notes the window's size as the X server has it then.
    void frame_begins(bool after_swap);
    // Puts these rectangles of the back buffer on screen (device pixels, GL's way up) when the
    // back buffer, the window on the X server and `drawn` (the size the frame was drawn for) are
    // all one size. False, showing nothing, otherwise: the frame must be swapped whole. The sizes
    // part when the window changes under the game, and SDL's size is not always the window's (a
    // full-screen request that was never carried out, or carried out late, which SDL does not
    // report); a copy past the back buffer's edge is an X error that ends the process.
    bool show(const std::vector<ScreenRect>& rects, glm::ivec2 drawn) const;

  private:
    using Copy = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    // The window's size on the X server; nothing when it cannot be asked.
    std::optional<glm::ivec2> window_size() const;

    Copy copy_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    std::optional<glm::ivec2> back_buffer_;  // as noted when the frame after the last swap began
};

// Whether the GL of the current context is a software rasterizer (from its renderer string).
bool software_gl();

}  // namespace engine
