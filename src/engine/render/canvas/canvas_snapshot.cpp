// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/canvas/canvas_snapshot.hpp"

#include <cstring>

namespace engine {

// Keeps a copy of one list's vertices and batch keys so that a later list can be compared with it,
// either for exact equality or quad by quad to find the tiles whose pixels may differ. A key holds
// an image's id and version instead of its pointer, so repainted pixels count as a change and no
// image of the earlier list is read again. The comparisons read what the last take() stored.
CanvasSnapshot::BatchKey CanvasSnapshot::key_of(const CanvasBatch& b) {
    BatchKey key;
    if (b.image) key.image = {b.image->id, b.image->version};
    if (b.mask) key.mask = {b.mask->id, b.mask->version};
    key.first_quad = b.first_quad;
    key.quad_count = b.quad_count;
    return key;
}

void CanvasSnapshot::take(const CanvasList& list) {
    vertices_ = list.vertices();
    batches_.clear();
    for (const CanvasBatch& b : list.batches()) batches_.push_back(key_of(b));
}

bool CanvasSnapshot::same(const CanvasList& list) const {
    if (list.vertices().size() != vertices_.size() || list.batches().size() != batches_.size()) return false;
    for (size_t i = 0; i < batches_.size(); ++i)
        if (!(key_of(list.batches()[i]) == batches_[i])) return false;
    return std::memcmp(list.vertices().data(), vertices_.data(), vertices_.size() * sizeof(CanvasVertex)) == 0;
}

// False means the lists don't line up quad for quad; marks from earlier batches stay in `changed`,
// which is then incomplete.
bool CanvasSnapshot::differences(const CanvasList& list, glm::ivec2 drawable, TileCover& changed) const {
    const std::vector<CanvasVertex>& vertices = list.vertices();
    if (vertices.size() != vertices_.size() || list.batches().size() != batches_.size()) return false;
    for (size_t i = 0; i < batches_.size(); ++i) {
        const BatchKey now = key_of(list.batches()[i]);
        const BatchKey& was = batches_[i];
        if (now.first_quad != was.first_quad || now.quad_count != was.quad_count) return false;
        // Only images and glyphs read the batch's textures.
        const bool image_changed = !(now.image == was.image), mask_changed = !(now.mask == was.mask);
        for (size_t q = now.first_quad; q < size_t{now.first_quad} + now.quad_count; ++q) {
            const CanvasVertex* a = &vertices[q * 4];
            const CanvasVertex* b = &vertices_[q * 4];
            const int mode = static_cast<int>(a->extra.y + 0.5f);
            const bool reads_changed =
                (mode == CanvasList::IMAGE && image_changed) || (mode == CanvasList::MASK && mask_changed);
            // Bytes are compared, so 0.0 against -0.0 counts as a change and merely marks more.
            if (!reads_changed && std::memcmp(a, b, 4 * sizeof(CanvasVertex)) == 0) continue;
            // Both places are marked: a quad moved from x = 10 to x = 50 must vanish from the
            // first and appear at the second.
            changed.mark(quad_pixels(a, drawable));
            changed.mark(quad_pixels(b, drawable));
        }
    }
    return true;
}

void CanvasSnapshot::mark_cover(glm::ivec2 drawable, TileCover& cover) const {
    for (size_t q = 0; q + 3 < vertices_.size(); q += 4) cover.mark(quad_pixels(&vertices_[q], drawable));
}

std::vector<PixelRect> CanvasSnapshot::changed_by(const CanvasList& list, glm::ivec2 drawable, int tile) const {
    TileCover cover(drawable, tile);
    // Without a quad-by-quad match, everything either list covers counts as changed, added to any
    // marks already made.
    if (!differences(list, drawable, cover)) {
        mark_cover(drawable, cover);
        for (size_t q = 0; q + 3 < list.vertices().size(); q += 4)
            cover.mark(quad_pixels(&list.vertices()[q], drawable));
    }
    return cover.rects();
}

}  // namespace engine
