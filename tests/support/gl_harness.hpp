// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hidden SDL window with an OpenGL 3.3 core context, and an offscreen colour target to render
// into and read back, for the renderer's tests and captures.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

struct SDL_Window;

namespace render_test {

class GlContext {
  public:
    GlContext();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

// Pixels read back top row first, RGBA.
struct Image {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba;
    glm::ivec3 at(int x, int y) const;
    // The mean over a (2r+1)² square, clamped to the image.
    glm::vec3 mean(glm::vec2 centre, int r = 2) const;
    bool write_png(const std::string& path) const;
};

class OffscreenTarget {
  public:
    explicit OffscreenTarget(glm::ivec2 size);
    ~OffscreenTarget();
    unsigned framebuffer() const { return framebuffer_; }
    glm::ivec2 size() const { return size_; }
    Image read() const;

  private:
    glm::ivec2 size_;
    unsigned framebuffer_ = 0, color_ = 0;
};

// Device pixel of a design-canvas point in a target of `size` (canvas 800 high, x = 640 centred).
glm::vec2 canvas_to_pixel(glm::vec2 canvas, glm::ivec2 size);
float luminance(glm::vec3 rgb);

}  // namespace render_test
