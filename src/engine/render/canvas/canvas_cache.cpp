// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/canvas/canvas_cache.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/render/gl_api.hpp"

namespace engine {

namespace {

}  // namespace

// Decides for each frame how much of the interface can come from a texture and how much must be
// drawn again. `update` compares the new list with the held one, then reuses the texture, leaves
// small changed regions out of the composite, or binds the framebuffer and clears what is to be
// redrawn. The caller draws what the returned `Update` asks for, and `composite` blends the
// rectangles `set_composited` last chose. The held list, size and cover describe the same texture
// content, so `hold` replaces them together.
bool CanvasCache::changes(const CanvasList& list, std::vector<PixelRect>& regions) const {
    regions.clear();
    TileCover changed(held_size_, CHANGE_TILE);
    if (!held_list_.differences(list, held_size_, changed)) return false;
    regions = changed.rects();
    // Every pass goes through the list again: past a few, one larger pass costs less.
    if (regions.size() > MAX_REGIONS) {
        // `bounds` ignores an empty rectangle, so this default one does not stretch the result to
        // the corner at 0, 0.
        PixelRect all;
        for (const PixelRect& r : regions) all = bounds(all, r);
        regions.assign(1, all);
    }
    return true;
}

bool CanvasCache::ensure_objects(glm::ivec2 drawable) {
    if (failed_) return false;
    if (texture_ && texture_size_ == drawable) return true;
    // New storage has no defined content, so the held list no longer describes the texture and
    // `update` must ask for a whole redraw.
    held_ = false;
    if (!texture_) glGenTextures(1, &texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, drawable.x, drawable.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    texture_size_ = drawable;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        std::fprintf(stderr, "canvas cache: no framebuffer of %d x %d\n", drawable.x, drawable.y);
        release();
        // Remembered, so later calls return false at once and the list is drawn directly each
        // frame.
        failed_ = true;
        return false;
    }
    return true;
}

CanvasCache::Update CanvasCache::update(const CanvasList& list, glm::ivec2 drawable) {
    Update update;
    if (!ensure_objects(drawable)) return update;
    update.available = true;
    std::vector<PixelRect> regions;
    // False here means no held texture of this size or a different layout, and leads to a whole
    // redraw. True with no regions means the texture already shows this list.
    const bool same_layout = held_ && held_size_ == drawable && changes(list, regions);
    const bool still = last_list_.same(list);
    if (!still) last_list_.take(list);

    if (same_layout && regions.empty()) {
        // Nothing that paints differs: the held list stands for this one.
        set_composited({});
        return update;
    }
    int changed_area = 0;
    for (const PixelRect& r : regions) changed_area += r.area();
    // On a 1000 x 1000 drawable the limit is 150000 pixels: a 320 x 320 region (102400) is drawn
    // directly, a 480 x 320 one (153600) goes into the texture. A list equal to the last frame's
    // but not to the held one also goes there, so a finished change is paid for once.
    if (same_layout && !still &&
        changed_area <= DIRECT_LIMIT * static_cast<double>(drawable.x) * static_cast<double>(drawable.y)) {
        // The texture was not touched, so the held list stays and the next frame is compared with
        // it again.
        update.direct = std::move(regions);
        set_composited(update.direct);
        return update;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Must come before `clear` and `set_composited`, which read the held size and cover.
    hold(list, drawable);
    if (same_layout) {
        update.redraw = std::move(regions);
        clear(update.redraw);
    } else {
        // Only the cover is ever composited, and the list paints nowhere else, so the rest of
        // the texture may keep whatever an older list left there.
        update.whole = true;
        clear(held_cover_.rects());
    }
    set_composited({});
    return update;
}

void CanvasCache::hold(const CanvasList& list, glm::ivec2 drawable) {
    held_list_.take(list);
    held_size_ = drawable;
    held_ = true;
    held_cover_ = canvas_tiles(list, drawable, COVER_TILE);
}

void CanvasCache::set_composited(const std::vector<PixelRect>& direct) {
    // A copy, so that tiles left out for this frame return to the composite later.
    TileCover cover = held_cover_;
    for (const PixelRect& r : direct) cover.unmark(r);
    composited_ = cover.rects();
    // The same rectangles GL's way up, as the copy draws them.
    composited_up_.clear();
    // With a held height of 600, rows 0 to 8 from the top become 592 to 600 from the bottom.
    for (const PixelRect& r : composited_)
        composited_up_.push_back({r.x0, held_size_.y - r.y1, r.x1, held_size_.y - r.y0});
}

void CanvasCache::clear(const std::vector<PixelRect>& rects) const {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : rects) {
        glScissor(r.x0, held_size_.y - r.y1, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void CanvasCache::composite() {
    if (!held_ || composited_.empty()) return;
    copy_.draw(texture_, 0, held_size_, composited_up_);
}

void CanvasCache::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    copy_.release();
    framebuffer_ = texture_ = 0;
    texture_size_ = glm::ivec2(0);
    held_ = false;
    held_list_ = {};
    last_list_ = {};
    composited_.clear();
    composited_up_.clear();
}

}  // namespace engine
