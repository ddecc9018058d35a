/*
 * Keeps the picture of one canvas list in a texture and lays it over the frame. An update compares
 * the new list with the one the texture holds, then composites the texture as it is, leaves some
 * regions for the caller to draw straight into the frame, or clears part or all of the texture for
 * redrawing. It only clears, so the caller has to draw the list into the bound framebuffer before
 * compositing. The rectangles last uploaded decide which tiles the composite pass draws.
 */
#include "engine/render/canvas_cache.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/render/gl_program.hpp"

namespace engine {

namespace {

// Canvas pixels count down from the top left while clip space counts up, hence the negated y: in
// an 800 x 600 viewport (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec2 a_position;
uniform vec2 u_viewport;
void main() {
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// The texture is as large as the target and drawn the same way up, so a pixel reads its own texel:
// no filtering, no coordinates to interpolate.
const char* FRAGMENT_SOURCE = R"(#version 330 core
uniform sampler2D u_cache;
out vec4 o_color;
void main() {
    o_color = texelFetch(u_cache, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace

// The tiles are laid over the held size, so the caller first checks that the drawable still has
// it. True with no regions means that nothing paints differently.
bool CanvasCache::changes(const CanvasList& list, std::vector<PixelRect>& regions) const {
    regions.clear();
    TileCover changed(held_size_, CHANGE_TILE);
    if (!held_list_.differences(list, held_size_, changed)) return false;
    regions = changed.rects();
    // Every pass goes through the list again: past a few, one larger pass costs less.
    if (regions.size() > MAX_REGIONS) {
        PixelRect all;
        for (const PixelRect& r : regions) all = bounds(all, r);
        regions.assign(1, all);
    }
    return true;
}

// A failure sticks, even through release, so the objects are not tried and the error not printed
// again on every update.
bool CanvasCache::ensure_objects(glm::ivec2 drawable) {
    if (failed_) return false;
    if (!program_) {
        gl::ProgramResult built = gl::build_program(VERTEX_SOURCE, FRAGMENT_SOURCE);
        if (!built.program) {
            std::fprintf(stderr, "canvas cache shader: %s\n", built.log.c_str());
            failed_ = true;
            return false;
        }
        program_ = built.program;
        viewport_uniform_ = glGetUniformLocation(program_, "u_viewport");
        glUseProgram(program_);
        glUniform1i(glGetUniformLocation(program_, "u_cache"), 0);
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        // The vertex array remembers the buffer's name, not its storage, so set_composited can
        // reallocate the buffer later without setting this up again.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        glBindVertexArray(0);
    }
    if (texture_ && texture_size_ == drawable) return true;
    // New storage has undefined contents, so the held list no longer describes the texture and the
    // next step must be a whole redraw.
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
    // The order of the tests matters: the lists are compared only once the texture is known to
    // hold something of this size.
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
    // A list still in motion is drawn directly, and the held list stays what the texture really
    // contains. Once the same list comes twice it goes into the texture: a bar that changes in
    // frame 2 is drawn directly, frame 3 with the same list redraws its tiles in the texture, and
    // from frame 4 on nothing differs.
    if (same_layout && !still &&
        changed_area <= DIRECT_LIMIT * static_cast<double>(drawable.x) * static_cast<double>(drawable.y)) {
        update.direct = std::move(regions);
        set_composited(update.direct);
        return update;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Comes before the clearing, which needs the new held size to flip y and, for a whole redraw,
    // the new cover.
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
    upload_composited_ = true;
}

// Direct regions are cut out of the composited tiles, or the texture's older pixels would be
// blended there along with the new shapes. An empty list brings back tiles left out by an earlier
// update.
void CanvasCache::set_composited(const std::vector<PixelRect>& direct) {
    TileCover cover = held_cover_;
    for (const PixelRect& r : direct) cover.unmark(r);
    std::vector<PixelRect> rects = cover.rects();
    if (!upload_composited_ && rects == composited_) return;
    upload_composited_ = false;
    composited_ = std::move(rects);
    std::vector<glm::vec2> corners;
    corners.reserve(composited_.size() * 6);
    for (const PixelRect& r : composited_) {
        // Two triangles for each rectangle; composite counts on the same six corners.
        const glm::vec2 a(r.x0, r.y0), b(r.x1, r.y0), c(r.x1, r.y1), d(r.x0, r.y1);
        corners.insert(corners.end(), {a, b, c, a, c, d});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = corners.size() * sizeof(glm::vec2);
    // Grows at least twofold, so slow growth does not reallocate each time: with room for two
    // rectangles (96 bytes), a third needs 144 and gets 192.
    if (bytes > vertex_capacity_) {
        vertex_capacity_ = std::max(bytes, vertex_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners.data());
}

void CanvasCache::clear(const std::vector<PixelRect>& rects) const {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : rects) {
        // The scissor box counts y from the bottom: in a target 1080 high, rows 0 to 32 from the
        // top start at 1048.
        glScissor(r.x0, held_size_.y - r.y1, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void CanvasCache::composite() {
    if (!held_ || composited_.empty()) return;
    glUseProgram(program_);
    glUniform2f(viewport_uniform_, static_cast<float>(held_size_.x), static_cast<float>(held_size_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(composited_.size() * 6));
    glBindVertexArray(0);
}

void CanvasCache::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    // Zero names make ensure_objects build everything anew.
    framebuffer_ = texture_ = vbo_ = vao_ = program_ = 0;
    texture_size_ = glm::ivec2(0);
    vertex_capacity_ = 0;
    viewport_uniform_ = -1;
    held_ = false;
    held_list_ = {};
    last_list_ = {};
    composited_.clear();
    upload_composited_ = true;
}

}  // namespace engine
