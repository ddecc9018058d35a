// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the desktop will carry out a request for full screen. On X11 that is a window manager's
// work; without one (a bare kiosk session) the request goes unanswered while SDL takes the window for
// the screen's size, and the game would draw for a window it does not have.
struct SDL_Window;

namespace engine {

// True when `window`'s desktop makes windows full screen on request: on X11, a running window
// manager that says it supports full-screen windows; on every other window system, always.
bool fullscreen_honoured(SDL_Window* window);

}  // namespace engine
