#pragma once
// The interface as last drawn, kept in an offscreen texture: premultiplied colour and coverage over
// transparent, so one blend of it over the 3D picture gives what drawing every shape there would
// (within the 8-bit rounding of the texture). While the HUD stands still a frame composites this
// texture, only where the interface has content, instead of shading its shapes again.
#include <cstdint>
#include <vector>

#include "engine/render/canvas_cover.hpp"
#include "engine/render/canvas_list.hpp"

namespace engine {

class CanvasCache {
  public:
    // Screen tiles of this size make up the composited part.
    static constexpr int TILE = 32;

    // Whether the texture holds this list as drawn at this size: the same vertex bytes, the same
    // batches, their images at the same versions.
    bool holds(const CanvasList& list, glm::ivec2 drawable) const;

    // Binds the texture's framebuffer (remade when the size changed), clears it where `list` will
    // draw and forgets what it held. False when there is no texture to be had: the caller draws
    // the list directly. Changes the clear colour and the scissor box.
    bool begin(const CanvasList& list, glm::ivec2 drawable);
    // The list that was just drawn into the texture.
    void remember(const CanvasList& list, glm::ivec2 drawable);

    // Blends the texture over the draw framebuffer bound now (same size), only on the cover of the
    // list it holds. Expects the premultiplied blend set, the viewport the whole drawable.
    void composite();

    // Frees the GL objects now (context current); a later `begin` makes them again.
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
    static std::vector<BatchKey> keys_of(const CanvasList& list);
    bool ensure_objects(glm::ivec2 drawable);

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
