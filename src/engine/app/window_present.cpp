// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/window_present.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <cstdlib>
#include <string>

namespace engine {

bool software_gl() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

PartialPresenter PartialPresenter::for_window(SDL_Window* window) {
    PartialPresenter presenter;
    // ZULI_WHOLE_FRAMES=1 shows every frame whole, to compare or to rule this out.
    if (const char* whole = std::getenv("ZULI_WHOLE_FRAMES"); whole && *whole && *whole != '0')
        return presenter;
    if (!window || !software_gl()) return presenter;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return presenter;
    Display* display = info.info.x11.display;
    // Zero when SDL made the context through EGL rather than GLX.
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return presenter;
    presenter.display_ = display;
    presenter.drawable_ = drawable;
    presenter.copy_ = [](void* d, unsigned long w, int x, int y, int width, int height) {
        glXCopySubBufferMESA(static_cast<Display*>(d), static_cast<GLXDrawable>(w), x, y, width, height);
    };
    return presenter;
}

std::optional<glm::ivec2> PartialPresenter::window_size() const {
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(static_cast<Display*>(display_), drawable_, &root, &x, &y, &width, &height, &border,
                      &depth))
        return std::nullopt;
    return glm::ivec2(static_cast<int>(width), static_cast<int>(height));
}

void PartialPresenter::frame_begins(bool after_swap) {
    if (copy_ && (after_swap || !back_buffer_)) back_buffer_ = window_size();
}

bool PartialPresenter::show(const std::vector<ScreenRect>& rects, glm::ivec2 drawn) const {
    if (!copy_ || !back_buffer_ || *back_buffer_ != drawn) return false;
    // Asked again once the frame is drawn: a window that changed since the frame began may have
    // done so before the back buffer took up its size, which is then not known.
    if (window_size() != drawn) return false;
    // The copies read the back buffer: what was drawn into it must be there first.
    glFlush();
    for (const ScreenRect& rect : rects) {
        const ScreenRect r = rect.clipped(drawn);
        if (!r.empty()) copy_(display_, drawable_, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    }
    return true;
}

}  // namespace engine
