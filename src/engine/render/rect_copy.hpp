// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copies rectangles of a texture (colour, depth or both) to the same places in the bound
// framebuffer with one draw. On a software rasterizer each blit is a draw of its own with its own
// set-up; a frame that copies a dozen changed rectangles copies them all in one go instead. Depth
// is copied through a float, so it arrives exact from and into float depth buffers.
#include <vector>

#include "engine/render/frame_damage.hpp"

namespace engine {

class RectCopy {
  public:
    // `colour` and `depth` (either may be 0) are textures as large as `size`; the rectangles are
    // device pixels, GL's way up. Blends and clips as the caller has set; with depth, turns the
    // depth test on to always pass and write, and leaves it so. Binds program, VAO, textures 0 and 1
    // and a sampler on 1 that reads depth as a number, not as a comparison.
    void draw(unsigned colour, unsigned depth, glm::ivec2 size, const std::vector<ScreenRect>& rects);
    // The rectangles drawn with the caller's program, bound and set up already: its vertex shader
    // takes pixel positions at location 0 and the target's size in `viewport_uniform`
    // (vertex_source() is such a shader).
    void draw_with(unsigned program, int viewport_uniform, glm::ivec2 size, const std::vector<ScreenRect>& rects);
    static const char* vertex_source();
    // Needs the context current; a later draw makes the objects again.
    void release();

  private:
    bool ensure_objects();
    void draw_rects(const std::vector<ScreenRect>& rects);
    // By what it copies: colour, depth, both.
    struct Program {
        unsigned name = 0;
        int viewport = -1;
    } programs_[3];
    unsigned vao_ = 0, vbo_ = 0, depth_sampler_ = 0;
    size_t capacity_ = 0;  // bytes in vbo_
    bool failed_ = false;
    std::vector<float> corners_;
};

}  // namespace engine
