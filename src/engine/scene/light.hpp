// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/scene/color.hpp"
#include "engine/scene/node3d.hpp"

namespace engine {

// Sunlight shining along the node's -z axis.
class DirectionalLight : public Node3D {
public:
    using Node3D::Node3D;

    Color color;
    float energy = 1.0f;
    bool shadow = false;
    float shadow_max_distance = 100.0f;

    glm::vec3 direction() const;  // unit, world space, the way the light travels
};

}  // namespace engine
