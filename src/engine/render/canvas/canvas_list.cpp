// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/canvas/canvas_list.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

namespace {

// Records interface shapes as quads of four vertices in paint order, along with batches that say
// which image and mask a run of quads needs. Each shape call rejects empty sizes, then pairs one
// call of `use`, which counts the quad in a batch, with four vertices from `quad` or
// `shadow_part`. That pairing must hold, or batch counts and vertices drift apart. Colours are
// premultiplied on the way in, and vertices carry their shape's measures, so `warp` can alter
// finished quads without touching the batches. Image ids start at 1 and come from an atomic
// counter, so images made on different threads get different ones.
uint64_t next_image_id() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

glm::vec4 premultiplied(glm::vec4 c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

}  // namespace

// Negative sizes count as zero. A 16 x 16 image gets 256 zero bytes as Alpha8 and 1024 otherwise.
CanvasImage::CanvasImage(Format format_, glm::ivec2 size_)
    : format(format_),
      size(size_),
      pixels(static_cast<size_t>(std::max(size_.x, 0)) * static_cast<size_t>(std::max(size_.y, 0)) *
                 (format_ == Format::Alpha8 ? 1u : 4u),
             0),
      id(next_image_id()) {}

void CanvasList::clear() {
    vertices_.clear();
    batches_.clear();
}

// Null means the quad does not need that texture, so it fits a batch with any. A box, image A,
// mask M and another box share one batch; image B then opens the next. Only the last batch is
// tried, since joining an earlier one would change the paint order. Batches keep bare pointers, so
// the images must outlive their use.
void CanvasList::use(const CanvasImage* image, const CanvasImage* mask) {
    if (!batches_.empty()) {
        CanvasBatch& last = batches_.back();
        bool image_fits = !image || !last.image || last.image == image;
        bool mask_fits = !mask || !last.mask || last.mask == mask;
        if (image_fits && mask_fits) {
            if (image) last.image = image;
            if (mask) last.mask = mask;
            ++last.quad_count;
            return;
        }
    }
    // The quad count is read before the new vertices go in, so it is the index of the quad about
    // to be added.
    batches_.push_back({image, mask, static_cast<uint32_t>(quad_count()), 1});
}

void CanvasList::quad(glm::vec2 position, glm::vec2 size, float margin, float rotation, glm::vec2 pivot,
                      glm::vec4 shape, float blur, Mode mode, glm::vec4 uv, glm::vec4 fill, glm::vec4 edge) {
    glm::vec2 centre = position + size * 0.5f;
    glm::vec2 half = size * 0.5f + glm::vec2(margin);
    float c = std::cos(rotation);
    float s = std::sin(rotation);
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& k : corners) {
        // Stays unturned and relative to the centre, so the shape's measures apply to it whatever
        // the rotation.
        glm::vec2 local = k * half;
        glm::vec2 point = centre + local - pivot;
        // The angle is in radians; with y down, a positive one turns clockwise about the pivot.
        glm::vec2 turned{point.x * c - point.y * s, point.x * s + point.y * c};
        // Texture coordinates follow the unexpanded quad, so a margin only matters to shapes.
        glm::vec2 t = (local + size * 0.5f) / glm::max(size, glm::vec2(1e-6f));
        glm::vec2 texel{uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
        vertices_.push_back(
            {pivot + turned, local, shape, {blur, static_cast<float>(mode), texel.x, texel.y}, fill, edge});
    }
}

void CanvasList::box(const CanvasBox& b) {
    // Returning before `use` matters: a quad counted without vertices would shift the batches
    // after it.
    if (b.size.x <= 0.0f || b.size.y <= 0.0f) return;
    // At most half the shorter side: a 100 x 20 box asking for 30 gets 10.
    float radius = std::clamp(b.radius, 0.0f, std::min(b.size.x, b.size.y) * 0.5f);
    glm::vec4 shape{b.size * 0.5f, radius, std::max(b.border, 0.0f)};
    use(nullptr, nullptr);
    quad(b.position, b.size, 1.0f, b.rotation, b.pivot, shape, 0.0f, BOX, {0, 0, 1, 1}, premultiplied(b.fill),
         premultiplied(b.border_color));
}

void CanvasList::shadow(glm::vec2 position, glm::vec2 size, float radius, float blur, glm::vec4 color,
                        glm::vec4 hole) {
    if (size.x <= 0.0f || size.y <= 0.0f || color.a <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    // Raised before the extents below are worked out, so that they include the blur really used.
    blur = std::max(blur, 0.5f);
    const glm::vec4 shape{size * 0.5f, radius, 0.0f};
    const glm::vec2 from = position - glm::vec2(blur + 1.0f);
    const glm::vec2 to = position + size + glm::vec2(blur + 1.0f);
    // Clamping makes a hole that is empty or wholly outside the shadow collapse to no width or
    // height, and the shadow is then one plain quad.
    const glm::vec2 hole_from = glm::clamp(glm::vec2(hole.x, hole.y), from, to);
    const glm::vec2 hole_to = glm::clamp(glm::vec2(hole.z, hole.w), from, to);
    if (hole_to.x <= hole_from.x || hole_to.y <= hole_from.y) {
        use(nullptr, nullptr);
        quad(position, size, blur + 1.0f, 0.0f, position, shape, blur, SHADOW, {0, 0, 1, 1},
             premultiplied(color), glm::vec4(0.0f));
        return;
    }
    // The frame around the hole: bands above and below, pieces left and right.
    const glm::vec2 centre = position + size * 0.5f;
    const glm::vec4 fill = premultiplied(color);
    // The parts do not overlap, so no piece of the shadow is blended twice. For a 100 x 50 shadow
    // at 0, 0 with blur 9 and a hole of the same size, the extents are -10, -10 to 110, 60: bands
    // 10 high above and below, and pieces 10 wide and 50 high at the sides.
    const glm::vec4 parts[4] = {{from.x, from.y, to.x, hole_from.y},
                                {from.x, hole_to.y, to.x, to.y},
                                {from.x, hole_from.y, hole_from.x, hole_to.y},
                                {hole_to.x, hole_from.y, to.x, hole_to.y}};
    for (const glm::vec4& part : parts) {
        if (part.z > part.x && part.w > part.y)
            shadow_part({part.x, part.y}, {part.z, part.w}, centre, shape, blur, fill);
    }
}

// Local positions are measured from the centre of the whole shadow, not of the part, so the fade
// runs on unbroken from one part to the next.
void CanvasList::shadow_part(glm::vec2 from, glm::vec2 to, glm::vec2 centre, glm::vec4 shape, float blur,
                             glm::vec4 fill) {
    use(nullptr, nullptr);
    const glm::vec2 corners[4] = {{from.x, from.y}, {to.x, from.y}, {to.x, to.y}, {from.x, to.y}};
    for (const glm::vec2& p : corners)
        vertices_.push_back(
            {p, p - centre, shape, {blur, static_cast<float>(SHADOW), 0.0f, 0.0f}, fill, glm::vec4(0.0f)});
}

void CanvasList::image(glm::vec2 position, glm::vec2 size, const CanvasImage& img, glm::vec4 uv,
                       glm::vec4 tint) {
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    use(&img, nullptr);
    quad(position, size, 0.0f, 0.0f, position, {size * 0.5f, 0.0f, 0.0f}, 0.0f, IMAGE, uv,
         premultiplied(tint), glm::vec4(0.0f));
}

void CanvasList::mask(glm::vec2 position, glm::vec2 size, const CanvasImage& m, glm::vec4 texels,
                      glm::vec4 color) {
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    use(nullptr, &m);
    quad(position, size, 0.0f, 0.0f, position, {size * 0.5f, 0.0f, 0.0f}, 0.0f, MASK, texels,
         premultiplied(color), glm::vec4(0.0f));
}

// `first` is a vertex index, and vertices from there to the end of the list change. With pivot
// 100, scale 2 and shift 5, a coordinate of 110 becomes 100 + 10 * 2 + 5 = 125.
void CanvasList::warp(size_t first, float scale, glm::vec2 pivot, glm::vec2 shift) {
    for (size_t i = first; i < vertices_.size(); ++i) {
        CanvasVertex& v = vertices_[i];
        v.position = pivot + (v.position - pivot) * scale + shift;
        // The shape's own measures grow with it, so its edges and corners stay as sharp.
        v.local *= scale;
        v.shape *= scale;
        // Only the blur is a length here; the mode and texture coordinates in the other parts must
        // keep their values.
        v.extra.x *= scale;
    }
}

}  // namespace engine
