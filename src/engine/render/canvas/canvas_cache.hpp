// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interface as last drawn, kept in an offscreen texture: premultiplied colour and coverage over
// transparent, so one blend of it over the 3D picture gives what drawing every shape there would
// (within the 8-bit rounding of the texture). While the HUD stands still a frame composites this
// texture, only where the interface has content, instead of shading its shapes again.
//
// When only a few shapes change from frame to frame (a bar draining, the need bubble bobbing),
// the tiles about them are left out of the composite and their shapes drawn straight over the
// picture: updating the texture would cost the software rasteriser a render pass of its own each
// frame. Once those changes stop, or spread too far, the texture is brought up to date there.
#include <cstdint>
#include <vector>

#include "engine/render/canvas/canvas_cover.hpp"
#include "engine/render/canvas/canvas_list.hpp"
#include "engine/render/canvas/canvas_snapshot.hpp"
#include "engine/render/rect_copy.hpp"

namespace engine {

class CanvasCache {
  public:
    // Screen tiles of this size make up the composited part...
    static constexpr int COVER_TILE = 8;
    // ...and these the changed part, coarser so that nearby changes share a pass. Whole cover
    // tiles, so that a changed region and the composite never share a pixel.
    static constexpr int CHANGE_TILE = 32;
    static_assert(CHANGE_TILE % COVER_TILE == 0);
    // More changed regions than this are handled as one, their bounds.
    static constexpr size_t MAX_REGIONS = 4;
    // Changed regions are drawn straight over the picture while they cover less of the drawable
    // than this; larger, the texture is updated.
    static constexpr double DIRECT_LIMIT = 0.15;

    // How to draw a list: bring the texture up to date, composite it, then draw over it.
    struct Update {
        bool available = false;         // false: there is no texture, draw the list directly
        bool whole = false;             // draw every shape into the texture, unclipped...
        std::vector<PixelRect> redraw;  // ...or every shape into it clipped to each of these
        std::vector<PixelRect> direct;  // after the composite, every shape clipped to each of these
    };

    // Compares `list` with the one the texture holds and with the last frame's. When shapes
    // must be drawn into the texture, binds its framebuffer (remade when the size changed) with
    // what they will paint cleared to transparent. Changes the clear colour and the scissor box,
    // and leaves the scissor test off.
    Update update(const CanvasList& list, glm::ivec2 drawable);

    // Blends the texture over the draw framebuffer bound now (of the held size), on the cover of
    // the held list less the regions drawn directly. Expects the premultiplied blend set, the
    // viewport the whole drawable.
    void composite();

    // Frees the GL objects now (context current); a later `update` makes them again.
    void release();

    // The rectangles composited each frame now.
    const std::vector<PixelRect>& composited() const { return composited_; }

  private:
    bool ensure_objects(glm::ivec2 drawable);
    // Where `list` may paint differently from the held list, when both have the same batches and
    // quad count; false otherwise.
    bool changes(const CanvasList& list, std::vector<PixelRect>& regions) const;
    void hold(const CanvasList& list, glm::ivec2 drawable);
    void clear(const std::vector<PixelRect>& rects) const;
    void set_composited(const std::vector<PixelRect>& direct);

    // What the texture holds; `held_` is false until something was drawn into it.
    bool held_ = false;
    glm::ivec2 held_size_{0};
    CanvasSnapshot held_list_;
    TileCover held_cover_{glm::ivec2(0), COVER_TILE};
    CanvasSnapshot last_list_;  // the last frame's
    std::vector<PixelRect> composited_;
    std::vector<ScreenRect> composited_up_;  // the same, GL's way up

    unsigned texture_ = 0, framebuffer_ = 0;
    glm::ivec2 texture_size_{0};
    RectCopy copy_;  // composites: a plain copy of the texture, under the blending set
    bool failed_ = false;
};

}  // namespace engine
