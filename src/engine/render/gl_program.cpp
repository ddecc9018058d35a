// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/gl_program.hpp"

#include <vector>

#include "engine/render/shader_dialect.hpp"

namespace engine::gl {

namespace {

// Turns two GLSL sources into a linked program, or into program 0 with the driver's messages. Each
// source passes through for_context before compiling, and the second stage is compiled even when
// the first fails, so one log can carry both complaints. The failing paths delete the GL objects
// made on the way. A context must be current.
GLuint compile(GLenum kind, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    const std::string form = for_context(source);
    const char* text = form.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // One zero-filled char more than GL reports, so the string is terminated even when the length
    // is 0.
    std::vector<char> text_log(static_cast<size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text_log.data());
    log +=
        (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + std::string(text_log.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ProgramResult build_program(const std::string& vertex_source, const std::string& fragment_source) {
    ProgramResult result;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, result.log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, result.log);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return result;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Still attached, the shaders are only marked for deletion; GL frees them with the program,
    // leaving the caller one name to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text_log(static_cast<size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, text_log.data());
        result.log = "link: " + std::string(text_log.data());
        glDeleteProgram(program);
        return result;
    }
    result.program = program;
    return result;
}

}  // namespace engine::gl
