// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a CanvasList over whatever is in the bound framebuffer: premultiplied-alpha blending, no
// depth test, a small program for each kind of shape (signed-distance boxes and shadows, images,
// glyphs). GL objects are made on the first draw, so making a renderer needs no context.
//
// The shapes are drawn into a CanvasCache and the cache composited over the framebuffer; a list
// equal to the one drawn last is only composited again, and one with a few shapes changed has
// those drawn over the rest of the composite (see canvas_cache.hpp). The cache sits here rather
// than in the interface tree because the built list is the one thing that shows every change (a
// hover, a timer, an animation, a glyph added to the atlas) without each control having to report
// it, and because only here are the image versions and GL objects known.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/canvas/canvas_cache.hpp"
#include "engine/render/canvas/canvas_list.hpp"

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
    // the blend, depth, cull, scissor and sRGB switches, the bound framebuffers and the viewport.
    void draw(const CanvasList& list, glm::ivec2 drawable);
    // The same, painting the target only inside `clip` (device pixels, y down); the cache is
    // kept up to date as ever.
    void draw(const CanvasList& list, glm::ivec2 drawable, const std::vector<PixelRect>& clip);

    // Frees the GL objects now; needs the context current. A later draw makes them again.
    void release();

    // Off: every list is drawn straight into the framebuffer, shape by shape.
    void set_cached(bool cached) { cached_ = cached; }

    struct Stats {
        uint64_t draws = 0;                // lists drawn, from the cache or not
        uint64_t redraws = 0;              // lists for which shapes were drawn into the cache
        uint64_t redrawn_pixels = 0;       // how much of the cache those painted
        uint64_t direct_draws = 0;         // lists for which shapes were drawn over the composite
        uint64_t direct_pixels = 0;        // how much of the target those painted
        size_t composited_rects = 0;       // rectangles composited in the last draw
        double composited_fraction = 0.0;  // the part of the drawable they cover
    };
    const Stats& stats() const { return stats_; }

    size_t texture_count() const { return textures_.size(); }

  private:
    struct Texture {
        unsigned name = 0;
        uint64_t version = 0;
        uint64_t last_frame = 0;
    };

    bool ensure_objects();
    // Every shape of the list, once, or once in each of `clips` (device pixels, y down).
    void draw_over(const CanvasList& list, glm::ivec2 drawable, const std::vector<PixelRect>* clip);
    void draw_shapes(const CanvasList& list, glm::ivec2 drawable, const std::vector<PixelRect>& clips);
    void count(const CanvasCache::Update& update, glm::ivec2 drawable);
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
    uint64_t frame_ = 0;  // lists whose shapes were drawn
    std::unordered_map<uint64_t, Texture> textures_;
    std::vector<std::pair<unsigned, unsigned>> batch_textures_;  // image and mask of each batch
    CanvasCache cache_;
    bool cached_ = true;
    Stats stats_;
};

}  // namespace engine
