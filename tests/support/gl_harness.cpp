// SPDX-License-Identifier: GPL-3.0-or-later
#define SDL_MAIN_HANDLED
#include "support/gl_harness.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/app/png_writer.hpp"

#include <algorithm>
#include <filesystem>

namespace render_test {

// Opens a hidden window with a GL context, draws into an RGBA8 renderbuffer and copies its pixels
// into an image that can be sampled, averaged or saved as PNG. A failed setup step throws nothing:
// it stores SDL's message and leaves the context null, which is what ok() tests. An
// OffscreenTarget makes GL calls when built, read and destroyed, so the context must exist first
// and outlive it.
GlContext::GlContext() {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) error_ = SDL_GetError();
}

// The context goes before its window. The null checks cover a constructor that returned early.
GlContext::~GlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

glm::ivec3 Image::at(int x, int y) const {
    x = std::clamp(x, 0, size.x - 1);
    y = std::clamp(y, 0, size.y - 1);
    // Four bytes per pixel, row by row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * size.x + x) * 4];
    return {p[0], p[1], p[2]};
}

// Samples past the border repeat the edge pixel, so the divisor stays (2r+1)², 25 for r = 2.
glm::vec3 Image::mean(glm::vec2 centre, int r) const {
    glm::vec3 sum(0.0f);
    int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) sum += glm::vec3(at(cx + dx, cy + dy));
    return sum / static_cast<float>((2 * r + 1) * (2 * r + 1));
}

bool Image::write_png(const std::string& path) const {
    return engine::write_png(path, size.x, size.y, rgba.data());
}

OffscreenTarget::OffscreenTarget(glm::ivec2 size) : size_(size) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // Leaves the default framebuffer bound, so callers bind framebuffer() before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
}

Image OffscreenTarget::read() const {
    Image image;
    image.size = size_;
    std::vector<uint8_t> rows(static_cast<size_t>(size_.x) * size_.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    image.rgba.resize(rows.size());
    size_t stride = static_cast<size_t>(size_.x) * 4;
    // With 4 rows, image row 0 comes from GL row 3.
    for (int y = 0; y < size_.y; ++y)  // GL rows come bottom-up
        std::copy_n(&rows[(size_.y - 1 - y) * stride], stride, &image.rgba[y * stride]);
    return image;
}

// At 1600x1200 the scale is 1.5, so canvas (740, 400) lands on (800 + 100 * 1.5, 600) = (950,
// 600).
glm::vec2 canvas_to_pixel(glm::vec2 canvas, glm::ivec2 size) {
    float scale = static_cast<float>(size.y) / 800.0f;
    return {size.x * 0.5f + (canvas.x - 640.0f) * scale, canvas.y * scale};
}

// Rec. 709 weights, which sum to 1, so the result keeps the input's range.
float luminance(glm::vec3 rgb) {
    return 0.2126f * rgb.r + 0.7152f * rgb.g + 0.0722f * rgb.b;
}

}  // namespace render_test
