#include "engine/render/canvas_cache.hpp"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

#include "engine/render/gl_program.hpp"

namespace engine {

namespace {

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

std::vector<CanvasCache::BatchKey> CanvasCache::keys_of(const CanvasList& list) {
    std::vector<BatchKey> keys;
    keys.reserve(list.batches().size());
    for (const CanvasBatch& b : list.batches()) {
        BatchKey key;
        if (b.image) key.image = {b.image->id, b.image->version};
        if (b.mask) key.mask = {b.mask->id, b.mask->version};
        key.first_quad = b.first_quad;
        key.quad_count = b.quad_count;
        keys.push_back(key);
    }
    return keys;
}

bool CanvasCache::holds(const CanvasList& list, glm::ivec2 drawable) const {
    if (!held_ || drawable != held_size_) return false;
    const std::vector<CanvasVertex>& vertices = list.vertices();
    if (vertices.size() != held_vertices_.size() || list.batches().size() != held_batches_.size())
        return false;
    if (std::memcmp(vertices.data(), held_vertices_.data(), vertices.size() * sizeof(CanvasVertex)) != 0)
        return false;
    for (size_t i = 0; i < held_batches_.size(); ++i) {
        const CanvasBatch& b = list.batches()[i];
        const BatchKey& k = held_batches_[i];
        if (b.first_quad != k.first_quad || b.quad_count != k.quad_count) return false;
        if (!(ImageKey{b.image ? b.image->id : 0, b.image ? b.image->version : 0} == k.image)) return false;
        if (!(ImageKey{b.mask ? b.mask->id : 0, b.mask ? b.mask->version : 0} == k.mask)) return false;
    }
    return true;
}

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
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        glBindVertexArray(0);
    }
    if (texture_ && texture_size_ == drawable) return true;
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

bool CanvasCache::begin(const CanvasList& list, glm::ivec2 drawable) {
    held_ = false;
    if (!ensure_objects(drawable)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    cover_ = canvas_cover(list, drawable, TILE);

    // Only the cover is ever composited, and the list draws nowhere else, so the rest of the
    // texture may keep whatever an older list left there.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_SCISSOR_TEST);
    std::vector<glm::vec2> corners;
    corners.reserve(cover_.size() * 6);
    for (const PixelRect& r : cover_) {
        glScissor(r.x0, drawable.y - r.y1, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_COLOR_BUFFER_BIT);
        const glm::vec2 a(r.x0, r.y0), b(r.x1, r.y0), c(r.x1, r.y1), d(r.x0, r.y1);
        corners.insert(corners.end(), {a, b, c, a, c, d});
    }
    glDisable(GL_SCISSOR_TEST);

    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = corners.size() * sizeof(glm::vec2);
    if (bytes > vertex_capacity_) {
        vertex_capacity_ = std::max(bytes, vertex_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_capacity_), nullptr, GL_STATIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners.data());
    return true;
}

void CanvasCache::remember(const CanvasList& list, glm::ivec2 drawable) {
    held_vertices_ = list.vertices();
    held_batches_ = keys_of(list);
    held_size_ = drawable;
    held_ = true;
}

void CanvasCache::composite() {
    if (!held_ || cover_.empty()) return;
    glUseProgram(program_);
    glUniform2f(viewport_uniform_, static_cast<float>(held_size_.x), static_cast<float>(held_size_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(cover_.size() * 6));
    glBindVertexArray(0);
}

void CanvasCache::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    framebuffer_ = texture_ = vbo_ = vao_ = program_ = 0;
    texture_size_ = glm::ivec2(0);
    vertex_capacity_ = 0;
    viewport_uniform_ = -1;
    held_ = false;
    cover_.clear();
}

}  // namespace engine
