// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The OpenGL entry points the renderer calls: OpenGL 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL 2) in the browser. The few calls ES spells differently get their desktop
// names here, so the renderer is written once.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>

// ES has no sRGB switch on framebuffers (the scene's last pass encodes sRGB itself): it is off.
#define GL_FRAMEBUFFER_SRGB 0x8DB9
constexpr bool GL_HAS_SRGB_SWITCH = false;

// WebGL names its renderer "WebKit WebGL"; the browser's own name for the device behind it (the
// page's part of the build answers it).
extern "C" const char* zuli_page_gl_renderer();
inline const char* gl_renderer_name() {
    return zuli_page_gl_renderer();
}

inline void glClearDepth(double depth) {
    glClearDepthf(static_cast<GLfloat>(depth));
}
inline void glDrawBuffer(GLenum buffer) {
    glDrawBuffers(1, &buffer);
}
#else
#include <epoxy/gl.h>
constexpr bool GL_HAS_SRGB_SWITCH = true;
inline const char* gl_renderer_name() {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}
#endif
