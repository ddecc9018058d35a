#include "engine/render/rect_copy.hpp"

#include <epoxy/gl.h>

#include <cstdio>

#include "engine/render/gl_program.hpp"

namespace engine {

namespace {

const char* VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec2 a_position;
uniform vec2 u_viewport;
void main() {
    gl_Position = vec4(a_position / u_viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and target are the same size and way up: each pixel reads its own texel.
const char* FRAGMENT_SOURCE = R"(#version 330 core
uniform sampler2D u_picture;
out vec4 o_color;
void main() {
    o_color = texelFetch(u_picture, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace

bool RectCopy::ensure_objects() {
    if (failed_) return false;
    if (program_) return true;
    gl::ProgramResult built = gl::build_program(VERTEX_SOURCE, FRAGMENT_SOURCE);
    if (!built.program) {
        std::fprintf(stderr, "renderer: %s\n", built.log.c_str());
        failed_ = true;
        return false;
    }
    program_ = built.program;
    viewport_uniform_ = glGetUniformLocation(program_, "u_viewport");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_picture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void RectCopy::draw(unsigned texture, glm::ivec2 size, const std::vector<ScreenRect>& rects) {
    if (rects.empty() || !ensure_objects()) return;
    corners_.clear();
    for (const ScreenRect& r : rects) {
        if (r.empty()) continue;
        const float x0 = float(r.x0), y0 = float(r.y0), x1 = float(r.x1), y1 = float(r.y1);
        for (float v : {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1}) corners_.push_back(v);
    }
    if (corners_.empty()) return;
    glUseProgram(program_);
    glUniform2f(viewport_uniform_, float(size.x), float(size.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = corners_.size() * sizeof(float);
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), corners_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size() / 2));
    glBindVertexArray(0);
}

void RectCopy::release() {
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    program_ = vao_ = vbo_ = 0;
    capacity_ = 0;
    viewport_uniform_ = -1;
}

}  // namespace engine
