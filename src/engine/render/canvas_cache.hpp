#pragma once
// The interface as last drawn, kept in an offscreen texture: premultiplied colour and coverage over
// transparent, so one blend of it over the 3D picture gives what drawing every shape there would
// (within the 8-bit rounding of the texture). While the HUD stands still a frame composites this
// texture, only where the interface has content, instead of shading its shapes again; when a few
// shapes changed (a bar filling, the need bubble bobbing) only the tiles about them are redrawn.
#include <cstdint>
#include <vector>

#include "engine/render/canvas_cover.hpp"
#include "engine/render/canvas_list.hpp"

namespace engine {

class CanvasCache {
  public:
    // Screen tiles of this size make up the composited part...
    static constexpr int COVER_TILE = 8;
    // ...and these the redrawn part, coarser so that nearby changes share a pass.
    static constexpr int CHANGE_TILE = 32;
    // More changed regions than this are redrawn as one, their bounds.
    static constexpr size_t MAX_REGIONS = 4;

    // How to bring the texture up to date with a list.
    struct Update {
        bool available = false;  // false: there is no texture, draw the list directly
        bool whole = false;      // one pass of every shape, unclipped
        std::vector<PixelRect> regions;  // otherwise a pass of every shape clipped to each
    };

    // Compares `list` with the list the texture holds and takes it as the held one. When shapes
    // must be drawn again, binds the texture's framebuffer (remade when the size changed) with
    // what they will paint cleared to transparent. Changes the clear colour and the scissor box,
    // and leaves the scissor test off.
    Update update(const CanvasList& list, glm::ivec2 drawable);

    // Blends the texture over the draw framebuffer bound now (of the held size), only on the
    // cover of the held list. Expects the premultiplied blend set, the viewport the whole drawable.
    void composite();

    // Frees the GL objects now (context current); a later `update` makes them again.
    void release();

    const std::vector<PixelRect>& cover() const { return cover_; }

  private:
    struct ImageKey {
        uint64_t id = 0, version = 0;
        bool operator==(const ImageKey&) const = default;
    };
    struct BatchKey {
        ImageKey image, mask;
        uint32_t first_quad = 0, quad_count = 0;
        bool operator==(const BatchKey&) const = default;
    };
    static BatchKey key_of(const CanvasBatch& batch);
    bool ensure_objects(glm::ivec2 drawable);
    // Where `list` may paint differently from the held list, when both have the same batches and
    // quad count; false otherwise.
    bool changes(const CanvasList& list, std::vector<PixelRect>& regions) const;
    void hold(const CanvasList& list, glm::ivec2 drawable);
    void clear(const std::vector<PixelRect>& rects) const;

    // What the texture holds; `held_` is false until something was drawn into it.
    bool held_ = false;
    glm::ivec2 held_size_{0};
    std::vector<CanvasVertex> held_vertices_;
    std::vector<BatchKey> held_batches_;
    std::vector<PixelRect> cover_;

    unsigned texture_ = 0, framebuffer_ = 0;
    glm::ivec2 texture_size_{0};
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int viewport_uniform_ = -1;
    size_t vertex_capacity_ = 0;  // bytes in vbo_
    bool failed_ = false;
};

}  // namespace engine
