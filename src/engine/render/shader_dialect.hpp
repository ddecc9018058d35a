// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The renderer's shaders are written once, in GLSL 3.30 core. A context that speaks GLSL ES 3.00
// (WebGL 2) gets the same text under an ES version line with the precisions ES asks for.
#include <string>
#include <string_view>

namespace engine::gl {

// `source` with its "#version 330 core" line (the first line) made the ES 3.00 header; a source
// that does not start with that line comes back unchanged.
std::string es_form(std::string_view source);

// The form the programs built from now on compile: the ES form in the browser, or where asked for
// (a desktop context that also takes ES shaders can check them), else `source` itself.
std::string for_context(std::string_view source);
void use_es_form(bool on);

}  // namespace engine::gl
