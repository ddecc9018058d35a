// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_manager.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

// The values of `window`'s 32-bit property `name` of `type`; none when it is missing or unreadable.
std::vector<unsigned long> property(Display* display, Window window, const char* name, Atom type) {
    std::vector<unsigned long> values;
    Atom actual_type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actual_type, &format, &count, &left, &data) == Success &&
        data && actual_type == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
}

// The window manager's check, as the desktop standard has it: the root names the manager's own
// window, which names itself (a manager that has quit leaves the root's name behind, pointing at
// a window that is gone or someone else's).
bool supports_fullscreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    const auto named = property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (named.size() != 1) return false;
    const auto own = property(display, named[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (own.size() != 1 || own[0] != named[0]) return false;
    const auto supported = property(display, root, "_NET_SUPPORTED", XA_ATOM);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    return std::find(supported.begin(), supported.end(), fullscreen) != supported.end();
}

}  // namespace

bool fullscreen_honoured(SDL_Window* window) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    if (!display) return false;
    // A stale manager window is a BadWindow error, which Xlib's own handler would end the game for.
    XSync(display, False);
    const auto previous = XSetErrorHandler(ignore_error);
    const bool supported = supports_fullscreen(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    return supported;
}

}  // namespace engine
