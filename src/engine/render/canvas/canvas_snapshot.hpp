// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A canvas list as drawn once, kept to compare a later list with: which pixels can the later one
// paint differently? A quad can change only the pixels under it, where it was and where it is now;
// an unchanged quad paints the same pixels as before, in the same order among the others.
#include <cstdint>
#include <vector>

#include "engine/render/canvas/canvas_cover.hpp"
#include "engine/render/canvas/canvas_list.hpp"

namespace engine {

class CanvasSnapshot {
  public:
    void take(const CanvasList& list);
    void forget() { *this = {}; }
    // Equal vertex bytes, batches and image versions.
    bool same(const CanvasList& list) const;
    // Marks in `changed` every tile where `list` may paint differently from the snapshot, when both
    // have the same batches and quad count (true); false when their make-up differs.
    bool differences(const CanvasList& list, glm::ivec2 drawable, TileCover& changed) const;
    // Marks every tile the snapshot's quads touch.
    void mark_cover(glm::ivec2 drawable, TileCover& cover) const;
    // Where `list` paints differently from the snapshot, in tiles of `tile` pixels: the changed
    // quads' old and new places, or, when the two are made up differently, wherever either paints.
    std::vector<PixelRect> changed_by(const CanvasList& list, glm::ivec2 drawable, int tile) const;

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

    std::vector<CanvasVertex> vertices_;
    std::vector<BatchKey> batches_;
};

}  // namespace engine
