// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The size a window opens at: never larger than the part of the display it may use.
#include <glm/vec2.hpp>

namespace engine {

// `desired` when it fits in `usable` (the display without its panels and docks); otherwise the largest
// size of the same shape that does. An unknown usable area (zero or less) leaves `desired` as it is.
glm::ivec2 initial_window_size(glm::ivec2 desired, glm::ivec2 usable);

// The size of a window opened for the first time, made for `design` (its shape is the one the
// picture is drawn for) on a display whose usable area is `usable`:
// - a usable area narrower than `design` (a tall or square screen) is taken whole, since the picture
//   fills a taller window by showing more;
// - where four fifths of the usable area hold more than `design`, the window is the largest of
//   `design`'s shape within those four fifths (a large screen is not left three quarters empty);
// - otherwise `design`, fitted into the usable area.
// An unknown usable area leaves `design` as it is.
glm::ivec2 first_window_size(glm::ivec2 design, glm::ivec2 usable);

// The frame a window manager draws round a window: its title bar and borders, in window pixels.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Where a window goes and how large, in the desktop's coordinates of its client area.
struct WindowPlace {
    glm::ivec2 position{0};
    glm::ivec2 size{1};
};

// The window at `place` with its `frame` made to lie inside the `usable` area (its origin and size):
// a frame that sticks out is brought inside, and a window too large for the area once its frame is
// counted shrinks in its own shape, centred there. A window that already lies inside stays as it
// is, and so does any window when the usable area is unknown (zero or less).
WindowPlace fit_with_frame(WindowPlace place, FrameExtents frame, glm::ivec2 usable_origin, glm::ivec2 usable);

}  // namespace engine
