// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/shader_dialect.hpp"

namespace engine::gl {

namespace {

constexpr std::string_view DESKTOP_VERSION = "#version 330 core";
// ES has no default precision for floats in fragment shaders nor for shadow samplers anywhere.
constexpr std::string_view ES_HEADER =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;";

#if defined(__EMSCRIPTEN__)
bool es_wanted = true;
#else
bool es_wanted = false;
#endif

}  // namespace

std::string es_form(std::string_view source) {
    if (!source.starts_with(DESKTOP_VERSION)) return std::string(source);
    const std::string_view rest = source.substr(DESKTOP_VERSION.size());
    // Only a whole first line: "#version 330 compatibility" or "330 core2" are other texts.
    if (!rest.empty() && rest.front() != '\n' && rest.front() != '\r') return std::string(source);
    std::string out(ES_HEADER);
    out += rest;
    return out;
}

std::string for_context(std::string_view source) {
    return es_wanted ? es_form(source) : std::string(source);
}

void use_es_form(bool on) {
#if !defined(__EMSCRIPTEN__)
    es_wanted = on;
#else
    (void)on;  // WebGL 2 compiles nothing else
#endif
}

}  // namespace engine::gl
