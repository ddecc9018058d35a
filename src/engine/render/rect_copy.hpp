#pragma once
// Copies rectangles of a texture to the same places in the bound framebuffer with one draw. On a
// software rasterizer each blit is a draw of its own with its own set-up; a frame that shows a
// dozen changed rectangles copies them all in one go instead.
#include <vector>

#include "engine/render/frame_damage.hpp"

namespace engine {

class RectCopy {
  public:
    // `texture` is as large as `size`; the rectangles are device pixels, GL's way up. Leaves
    // blending, depth and scissor tests as it found them off; binds program, VAO and texture 0.
    void draw(unsigned texture, glm::ivec2 size, const std::vector<ScreenRect>& rects);
    // Needs the context current; a later draw makes the objects again.
    void release();

  private:
    bool ensure_objects();
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int viewport_uniform_ = -1;
    size_t capacity_ = 0;  // bytes in vbo_
    bool failed_ = false;
    std::vector<float> corners_;
};

}  // namespace engine
