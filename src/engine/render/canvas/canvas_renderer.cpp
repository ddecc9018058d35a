// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/canvas/canvas_renderer.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/gl_api.hpp"
#include "engine/render/gl_program.hpp"

namespace engine {

namespace {

const char* VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec4 a_shape;
layout(location = 3) in vec4 a_extra;
layout(location = 4) in vec4 a_fill;
layout(location = 5) in vec4 a_edge;
uniform vec2 u_viewport;
uniform sampler2D u_mask;
uniform bool u_texels;  // texture coordinates in texels of u_mask
out vec2 v_local;
flat out vec4 v_shape;
out vec4 v_extra;
flat out vec4 v_fill;
flat out vec4 v_edge;
void main() {
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    v_local = a_local;
    v_shape = a_shape;
    v_extra = a_extra;
    if (u_texels) v_extra.zw /= vec2(textureSize(u_mask, 0));
    v_fill = a_fill;
    v_edge = a_edge;
}
)";

// Each kind of shape has a program of its own: the software rasteriser runs every branch of a
// shader for every pixel, so one shader for all kinds would make a glyph pay for a rounded box
// and a box for two texture reads. Every shape is a rounded box measured by its signed distance,
// so edges are antialiased over one device pixel whatever the size, and a shadow is the same
// distance faded over the blur width.
const char* FRAGMENT_HEADER = R"(#version 330 core
in vec2 v_local;
flat in vec4 v_shape;
in vec4 v_extra;
flat in vec4 v_fill;
flat in vec4 v_edge;
uniform sampler2D u_image;
uniform sampler2D u_mask;
out vec4 o_color;
float rounded_box(vec2 p, vec2 half_size, float r) {
    vec2 q = abs(p) - half_size + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
)";

const char* FRAGMENT_BODIES[5] = {
    // BOX
    R"(void main() {
    float d = rounded_box(v_local, v_shape.xy, v_shape.z);
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    float into_border = clamp(0.5 + d + v_shape.w, 0.0, 1.0);
    vec4 color = v_shape.w > 0.0 ? mix(v_fill, v_edge, into_border) : v_fill;
    o_color = color * coverage;
}
)",
    // SHADOW
    R"(void main() {
    float blur = max(v_extra.x, 0.5);
    float d = rounded_box(v_local, v_shape.xy, v_shape.z);
    float t = clamp((d + blur * 0.5) / (blur * 1.5), 0.0, 1.0);
    float fade = 1.0 - t * t * (3.0 - 2.0 * t);
    o_color = v_fill * fade;
}
)",
    // IMAGE
    R"(void main() {
    o_color = texture(u_image, v_extra.zw) * v_fill;
}
)",
    // MASK: texel coordinates were normalised in the vertex shader.
    R"(void main() {
    o_color = v_fill * texture(u_mask, v_extra.zw).r;
}
)",
    // FILL: a box with square corners and no border (shades, swatches, confetti), whose distance
    // needs no square root; only the few pixels beyond a corner come out a shade different.
    R"(void main() {
    vec2 q = abs(v_local) - v_shape.xy;
    o_color = v_fill * clamp(0.5 - max(q.x, q.y), 0.0, 1.0);
}
)",
};

}  // namespace

void CanvasRenderer::release() {
    cache_.release();
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.name);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (Program& p : programs_) {
        if (p.name) glDeleteProgram(p.name);
        p = Program{};
    }
    vao_ = vbo_ = ibo_ = white_ = 0;
    index_capacity_quads_ = 0;
    vertex_capacity_ = 0;
}

bool CanvasRenderer::ensure_objects() {
    if (programs_[0].name) return true;
    if (failed_) return false;
    for (int mode = 0; mode < MODES; ++mode) {
        gl::ProgramResult built =
            gl::build_program(VERTEX_SOURCE, std::string(FRAGMENT_HEADER) + FRAGMENT_BODIES[mode]);
        if (!built.program) {
            std::fprintf(stderr, "canvas shader: %s\n", built.log.c_str());
            for (Program& p : programs_) {
                if (p.name) glDeleteProgram(p.name);
                p = Program{};
            }
            failed_ = true;
            return false;
        }
        Program& p = programs_[mode];
        p.name = built.program;
        p.viewport = glGetUniformLocation(p.name, "u_viewport");
        glUseProgram(p.name);
        glUniform1i(glGetUniformLocation(p.name, "u_image"), 0);
        glUniform1i(glGetUniformLocation(p.name, "u_mask"), 1);
        glUniform1i(glGetUniformLocation(p.name, "u_texels"), mode == CanvasList::MASK ? 1 : 0);
    }

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(CanvasVertex);
    struct Attribute {
        int size;
        size_t offset;
    };
    const Attribute attributes[] = {
        {2, offsetof(CanvasVertex, position)}, {2, offsetof(CanvasVertex, local)},
        {4, offsetof(CanvasVertex, shape)},    {4, offsetof(CanvasVertex, extra)},
        {4, offsetof(CanvasVertex, fill)},     {4, offsetof(CanvasVertex, edge)},
    };
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

unsigned CanvasRenderer::texture_for(const CanvasImage& image) {
    Texture& texture = textures_[image.id];
    texture.last_frame = frame_;
    if (texture.name && texture.version == image.version) return texture.name;
    if (!texture.name) glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool mask = image.format == CanvasImage::Format::Alpha8;
    glTexImage2D(GL_TEXTURE_2D, 0, mask ? GL_R8 : GL_RGBA8, image.size.x, image.size.y, 0,
                 mask ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // Glyphs and icons are rasterised at the size they are drawn, so texels map to pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.version = image.version;
    return texture.name;
}

void CanvasRenderer::drop_unused_textures() {
    // Images that no list has needed for a while (an icon size from before a resize) give back
    // their GPU memory; one that comes back is simply uploaded again. The while counts lists whose
    // shapes were drawn, so a still interface, composited from the cache, keeps its images.
    const uint64_t KEEP_FRAMES = 300;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.last_frame > KEEP_FRAMES) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// The GL state a draw changes and puts back.
struct SavedState {
    GLboolean blend, depth, cull, scissor, srgb, depth_mask;
    GLint blend_src_rgb, blend_dst_rgb, blend_src_a, blend_dst_a, equation_rgb, equation_alpha;
    GLint draw_framebuffer, read_framebuffer;
    GLint viewport[4], scissor_box[4];
    GLfloat clear_color[4];

    SavedState() {
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        srgb = GL_HAS_SRGB_SWITCH && glIsEnabled(GL_FRAMEBUFFER_SRGB);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend_src_rgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend_dst_rgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_src_a);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_dst_a);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation_rgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equation_alpha);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_framebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor_box);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_color);
    }

    void restore() const {
        glBlendFuncSeparate(blend_src_rgb, blend_dst_rgb, blend_src_a, blend_dst_a);
        glBlendEquationSeparate(equation_rgb, equation_alpha);
        if (!blend) glDisable(GL_BLEND);
        if (depth) glEnable(GL_DEPTH_TEST);
        glDepthMask(depth_mask);
        if (cull) glEnable(GL_CULL_FACE);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        else glDisable(GL_SCISSOR_TEST);
        if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_framebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissor_box[0], scissor_box[1], scissor_box[2], scissor_box[3]);
        glClearColor(clear_color[0], clear_color[1], clear_color[2], clear_color[3]);
    }
};

}  // namespace

void CanvasRenderer::draw(const CanvasList& list, glm::ivec2 drawable) {
    draw_over(list, drawable, nullptr);
}

void CanvasRenderer::draw(const CanvasList& list, glm::ivec2 drawable, const std::vector<PixelRect>& clip) {
    draw_over(list, drawable, &clip);
}

namespace {

PixelRect overlap(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The parts of `regions` inside `clip`; all of `regions` without a clip.
std::vector<PixelRect> within(const std::vector<PixelRect>& regions, const std::vector<PixelRect>* clip) {
    if (!clip) return regions;
    std::vector<PixelRect> parts;
    for (const PixelRect& r : regions)
        for (const PixelRect& c : *clip)
            if (PixelRect part = overlap(r, c); !part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

void CanvasRenderer::draw_over(const CanvasList& list, glm::ivec2 drawable, const std::vector<PixelRect>* clip) {
    if (list.batches().empty() || drawable.x <= 0 || drawable.y <= 0) return;
    if (clip && clip->empty()) return;
    if (!ensure_objects()) return;
    const SavedState saved;

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Interface colours are sRGB already and blend like every other 2D toolkit's, in sRGB.
    if (GL_HAS_SRGB_SWITCH) glDisable(GL_FRAMEBUFFER_SRGB);
    glViewport(0, 0, drawable.x, drawable.y);

    // Every shape straight over the target, inside the clip if there is one.
    auto all_shapes = [&] {
        if (!clip) return draw_shapes(list, drawable, {});
        const std::vector<PixelRect> parts = within({PixelRect{0, 0, drawable.x, drawable.y}}, clip);
        if (!parts.empty()) draw_shapes(list, drawable, parts);
    };
    ++stats_.draws;
    if (!cached_) {
        all_shapes();
    } else if (CanvasCache::Update update = cache_.update(list, drawable); update.available) {
        if (update.whole || !update.redraw.empty()) {
            draw_shapes(list, drawable, update.redraw);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved.draw_framebuffer));
        }
        if (clip) {
            glEnable(GL_SCISSOR_TEST);
            for (const PixelRect& c : *clip) {
                glScissor(c.x0, drawable.y - c.y1, c.x1 - c.x0, c.y1 - c.y0);
                cache_.composite();
            }
            glDisable(GL_SCISSOR_TEST);
        } else {
            cache_.composite();
        }
        if (!update.direct.empty()) {
            const std::vector<PixelRect> direct = within(update.direct, clip);
            if (!direct.empty()) draw_shapes(list, drawable, direct);
        }
        count(update, drawable);
    } else {
        // No texture to be had: the slow way still shows the interface.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved.draw_framebuffer));
        all_shapes();
    }
    glUseProgram(0);
    saved.restore();
}

void CanvasRenderer::count(const CanvasCache::Update& update, glm::ivec2 drawable) {
    const uint64_t whole = static_cast<uint64_t>(drawable.x) * static_cast<uint64_t>(drawable.y);
    auto area = [](const std::vector<PixelRect>& rects) {
        uint64_t sum = 0;
        for (const PixelRect& r : rects) sum += static_cast<uint64_t>(r.area());
        return sum;
    };
    if (update.whole || !update.redraw.empty()) {
        ++stats_.redraws;
        stats_.redrawn_pixels += update.whole ? whole : area(update.redraw);
    }
    if (!update.direct.empty()) {
        ++stats_.direct_draws;
        stats_.direct_pixels += area(update.direct);
    }
    stats_.composited_rects = cache_.composited().size();
    stats_.composited_fraction = static_cast<double>(area(cache_.composited())) / static_cast<double>(whole);
}

void CanvasRenderer::draw_shapes(const CanvasList& list, glm::ivec2 drawable,
                                 const std::vector<PixelRect>& clips) {
    ++frame_;
    for (const Program& p : programs_) {
        glUseProgram(p.name);
        glUniform2f(p.viewport, static_cast<float>(drawable.x), static_cast<float>(drawable.y));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto& vertices = list.vertices();
    // The store grows only; each frame's vertices are written into it (the last frame's draws
    // are finished by then), so the driver allocates nothing per frame.
    size_t bytes = vertices.size() * sizeof(CanvasVertex);
    if (bytes > vertex_capacity_) {
        vertex_capacity_ = std::max(bytes, vertex_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertex_capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    size_t quads = list.quad_count();
    if (quads > index_capacity_quads_) {
        size_t capacity = std::max<size_t>(quads, index_capacity_quads_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(capacity * 6);
        for (uint32_t q = 0; q < capacity; ++q) {
            uint32_t v = q * 4;
            for (uint32_t i : {v, v + 1, v + 2, v, v + 2, v + 3}) indices.push_back(i);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        index_capacity_quads_ = capacity;
    }

    auto mode_of = [&](uint32_t quad) {
        const CanvasVertex& v = vertices[static_cast<size_t>(quad) * 4];
        int mode = std::clamp(static_cast<int>(v.extra.y + 0.5f), 0, int{CanvasList::MASK});
        if (mode == CanvasList::BOX && v.shape.z <= 0.0f && v.shape.w <= 0.0f) return FILL;
        return mode;
    };
    // Every image the list uses is current on the GPU, and stays there, whether or not a clipped
    // pass draws its batch.
    batch_textures_.clear();
    for (const CanvasBatch& batch : list.batches())
        batch_textures_.push_back({batch.image ? texture_for(*batch.image) : white_,
                                   batch.mask ? texture_for(*batch.mask) : white_});
    auto touches = [&](uint32_t quad, const PixelRect& clip) {
        const PixelRect p = quad_pixels(&vertices[static_cast<size_t>(quad) * 4], drawable);
        return !p.empty() && p.x0 < clip.x1 && clip.x0 < p.x1 && p.y0 < clip.y1 && clip.y0 < p.y1;
    };
    // A pass draws the list's runs of one kind of shape, each with its program, in the list's
    // order. Clipped, it draws of each run only the stretch from its first to its last quad that
    // reaches into the clip: the driver's cost is mostly per draw call, and a still HUD's many
    // runs elsewhere need none.
    auto pass = [&](const PixelRect* clip) {
        int bound = -1;
        size_t textured = batch_textures_.size();
        for (size_t b = 0; b < list.batches().size(); ++b) {
            const CanvasBatch& batch = list.batches()[b];
            const uint32_t end = batch.first_quad + batch.quad_count;
            for (uint32_t first = batch.first_quad; first < end;) {
                const int mode = mode_of(first);
                uint32_t last = first + 1;
                while (last < end && mode_of(last) == mode) ++last;
                uint32_t from = first, to = last;
                if (clip) {
                    while (from < to && !touches(from, *clip)) ++from;
                    while (to > from && !touches(to - 1, *clip)) --to;
                }
                first = last;
                if (from == to) continue;
                if (textured != b) {
                    glActiveTexture(GL_TEXTURE0);
                    glBindTexture(GL_TEXTURE_2D, batch_textures_[b].first);
                    glActiveTexture(GL_TEXTURE1);
                    glBindTexture(GL_TEXTURE_2D, batch_textures_[b].second);
                    textured = b;
                }
                if (mode != bound) {
                    glUseProgram(programs_[mode].name);
                    bound = mode;
                }
                const size_t offset = static_cast<size_t>(from) * 6 * sizeof(uint32_t);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((to - from) * 6), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(offset));
            }
        }
    };
    if (clips.empty()) {
        pass(nullptr);
    } else {
        // Each pass is clipped to one changed region, cleared before: there the shapes paint
        // exactly what drawing them all would.
        glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& r : clips) {
            glScissor(r.x0, drawable.y - r.y1, r.x1 - r.x0, r.y1 - r.y0);
            pass(&r);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    drop_unused_textures();
}

}  // namespace engine
