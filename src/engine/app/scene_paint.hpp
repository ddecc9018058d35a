// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 3D part of a window's frame, the same on every platform that draws.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/app/picture.hpp"
#include "engine/render/frame_damage.hpp"

namespace engine {

class Node3D;
class OrthographicCamera;
class Renderer;
struct Environment;

// Paints the scene into the window's framebuffer (only where it changed, and `also`, when the
// renderer's target keeps its pixels), or the plain background without a scene; returns where it
// painted. `photo`, when given, gets the 3D view before anything is drawn over it.
std::vector<ScreenRect> paint_scene(Renderer& renderer, Node3D* root, OrthographicCamera* camera,
                                    Environment* environment, glm::ivec2 size,
                                    const std::vector<ScreenRect>& also, Picture* photo);

}  // namespace engine
