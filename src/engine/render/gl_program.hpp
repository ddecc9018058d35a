// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compiling and linking GLSL programs; failures come back as an empty program and a message.
#include <string>

#include "engine/render/gl_api.hpp"

namespace engine::gl {

struct ProgramResult {
    GLuint program = 0;
    std::string log;  // the compiler's or linker's complaint when program is 0
};

ProgramResult build_program(const std::string& vertex_source, const std::string& fragment_source);

}  // namespace engine::gl
