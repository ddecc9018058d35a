#pragma once
// Draws a CanvasList over whatever is in the bound framebuffer: premultiplied-alpha blending, no
// depth test, a small program for each kind of shape (signed-distance boxes and shadows, images,
// glyphs). GL objects are made on the first draw, so making a renderer needs no context.
#include <cstdint>
#include <unordered_map>

#include "engine/render/canvas_list.hpp"

namespace engine {

class CanvasRenderer {
  public:
    CanvasRenderer() = default;
    // Touches no GL: objects not freed by `release` are left to the context, which frees them
    // when it is destroyed (the renderer may well outlive it).
    ~CanvasRenderer() = default;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // `drawable` is the size of the target in device pixels. Leaves the GL state as it found it for
    // the blend, depth, cull, scissor and sRGB switches.
    void draw(const CanvasList& list, glm::ivec2 drawable);

    // Frees the GL objects now; needs the context current. A later draw makes them again.
    void release();

    size_t texture_count() const { return textures_.size(); }

  private:
    struct Texture {
        unsigned name = 0;
        uint64_t version = 0;
        uint64_t last_frame = 0;
    };

    bool ensure_objects();
    unsigned texture_for(const CanvasImage& image);
    void drop_unused_textures();

    struct Program {
        unsigned name = 0;
        int viewport = -1;
    };
    // One program per CanvasList::Mode, and one for boxes that are plain fills.
    static constexpr int FILL = CanvasList::MASK + 1;
    static constexpr int MODES = FILL + 1;

    Program programs_[MODES];
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned white_ = 0;  // bound when a batch has no image or no mask
    size_t index_capacity_quads_ = 0;
    size_t vertex_capacity_ = 0;  // bytes in vbo_
    bool failed_ = false;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, Texture> textures_;
};

}  // namespace engine
