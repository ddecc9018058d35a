// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/rect_copy.hpp"

#include <cstdio>
#include <string>

#include "engine/render/gl_api.hpp"
#include "engine/render/gl_program.hpp"

namespace engine {

namespace {

// Draws pixel rectangles as pairs of triangles, either copying texels or running a caller's
// program over them. Both ways in make the GL objects on first use and end in draw_rects, which
// packs the corners into one reused vertex buffer for a single draw call. A failed shader build is
// remembered, so later draws return early instead of compiling again.
const char* VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec2 a_position;
uniform vec2 u_viewport;
void main() {
    gl_Position = vec4(a_position / u_viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and target are the same size and way up: each pixel reads its own texel.
std::string fragment_source(bool colour, bool depth) {
    std::string source = "#version 330 core\nuniform sampler2D u_picture;\nuniform sampler2D u_depth;\n";
    if (colour) source += "out vec4 o_color;\n";
    source += "void main() {\n    ivec2 p = ivec2(gl_FragCoord.xy);\n";
    if (colour) source += "    o_color = texelFetch(u_picture, p, 0);\n";
    if (depth) source += "    gl_FragDepth = texelFetch(u_depth, p, 0).r;\n";
    return source + "}\n";
}

}  // namespace

bool RectCopy::ensure_objects() {
    if (failed_) return false;
    if (vao_) return true;
    // Kinds 0, 1 and 2 ask for (colour, depth) as (true, false), (false, true) and (true, true);
    // draw() picks by the same numbers.
    for (int kind = 0; kind < 3; ++kind) {
        gl::ProgramResult built = gl::build_program(VERTEX_SOURCE, fragment_source(kind != 1, kind != 0));
        if (!built.program) {
            std::fprintf(stderr, "renderer: %s\n", built.log.c_str());
            failed_ = true;
            return false;
        }
        Program& p = programs_[kind];
        p.name = built.program;
        p.viewport = glGetUniformLocation(p.name, "u_viewport");
        glUseProgram(p.name);
        // A variant that doesn't read a sampler may have location -1 for it, which glUniform1i
        // ignores.
        glUniform1i(glGetUniformLocation(p.name, "u_picture"), 0);
        glUniform1i(glGetUniformLocation(p.name, "u_depth"), 1);
    }
    glGenSamplers(1, &depth_sampler_);
    glSamplerParameteri(depth_sampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glSamplerParameteri(depth_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(depth_sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer's name, not its store, so draw_rects can reallocate
    // the store without setting this again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

const char* RectCopy::vertex_source() {
    return VERTEX_SOURCE;
}

void RectCopy::draw_with(unsigned program, int viewport_uniform, glm::ivec2 size,
                         const std::vector<ScreenRect>& rects) {
    if (rects.empty() || !ensure_objects()) return;
    glUseProgram(program);
    glUniform2f(viewport_uniform, float(size.x), float(size.y));
    draw_rects(rects);
}

void RectCopy::draw(unsigned colour, unsigned depth, glm::ivec2 size, const std::vector<ScreenRect>& rects) {
    if (rects.empty() || (!colour && !depth) || !ensure_objects()) return;
    const Program& p = programs_[colour && depth ? 2 : depth ? 1 : 0];
    glUseProgram(p.name);
    // The shader divides by this size: at a width of 800, x = 200 becomes 200 / 800 * 2 - 1 =
    // -0.5.
    glUniform2f(p.viewport, float(size.x), float(size.y));
    if (depth) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, depth);
        glBindSampler(1, depth_sampler_);
        // GL writes no depth while the test is off, so it is enabled with a comparison that passes
        // everything.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour);
    draw_rects(rects);
    if (depth) {
        // A sampler left bound would override the parameters of the next texture used on unit 1.
        glBindSampler(1, 0);
        glDepthFunc(GL_LESS);
    }
}

void RectCopy::draw_rects(const std::vector<ScreenRect>& rects) {
    corners_.clear();
    for (const ScreenRect& r : rects) {
        if (r.empty()) continue;
        const float x0 = float(r.x0), y0 = float(r.y0), x1 = float(r.x1), y1 = float(r.y1);
        // Two triangles sharing a diagonal, 12 floats: a rectangle from (0, 0) to (10, 5) gives
        // (0,0) (10,0) (10,5) and (0,0) (10,5) (0,5).
        for (float v : {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1}) corners_.push_back(v);
    }
    if (corners_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = corners_.size() * sizeof(float);
    if (bytes > capacity_) {
        // Doubling leaves room to grow: 12 rectangles need 12 * 48 = 576 bytes, so a first store
        // of 1152 holds up to 24.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size() / 2));
    glBindVertexArray(0);
}

void RectCopy::release() {
    for (Program& p : programs_) {
        if (p.name) glDeleteProgram(p.name);
        p = {};
    }
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (depth_sampler_) glDeleteSamplers(1, &depth_sampler_);
    // A zero vao_ is what makes ensure_objects build everything again.
    vao_ = vbo_ = depth_sampler_ = 0;
    // The next buffer starts without a store, so the first upload must allocate one before
    // glBufferSubData.
    capacity_ = 0;
}

}  // namespace engine
