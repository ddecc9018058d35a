// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GLSL sources of the 3D passes. `skinned` adds four-weight skinning from a block of joint matrices.
#include <string>

namespace engine::shaders {

constexpr int MAX_JOINTS = 128;
constexpr int MAX_LIGHTS = 4;

std::string lit_vertex(bool skinned);
std::string lit_fragment();
std::string depth_vertex(bool skinned);
std::string depth_fragment();
// A full-screen pass that smooths the stair-steps of edges by blending along them: the cheap
// stand-in for multisampling on a software rasterizer.
std::string smooth_vertex();
std::string smooth_fragment();

}  // namespace engine::shaders
