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
    if (const char* whole = std::getenv("ZULI_WHOLE_FRAMES"); whole && *whole && *whole != '0') return presenter;
    if (!window || !software_gl()) return presenter;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return presenter;
    Display* display = info.info.x11.display;
    // Zero when SDL made the context through EGL rather than GLX.
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable || !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return presenter;
    presenter.display_ = display;
    presenter.drawable_ = drawable;
    presenter.copy_ = [](void* d, unsigned long w, int x, int y, int width, int height) {
        glXCopySubBufferMESA(static_cast<Display*>(d), static_cast<GLXDrawable>(w), x, y, width, height);
    };
    return presenter;
}

void PartialPresenter::show(const std::vector<ScreenRect>& rects) const {
    if (!copy_) return;
    // The copies read the back buffer: what was drawn into it must be there first.
    glFlush();
    for (const ScreenRect& r : rects)
        if (!r.empty()) copy_(display_, drawable_, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

}  // namespace engine
