// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/kitten/care_props.hpp"

#include <cmath>

#include "game/world/shapes.hpp"

// Builds small care props from the plain shapes of ZuliShapes. Each method adds its pieces to the
// group it is given and returns that same group, so a second call on one group would pile up
// pieces.
engine::Node3D* ZuliCareProps::food_bowl(engine::Node3D* group) {
    ZuliShapes::cylinder(group, {0.0f, 0.12f, 0.0f}, 0.28f, 0.22f, "f3c7a2");
    ZuliShapes::cylinder(group, {0.0f, 0.24f, 0.0f}, 0.23f, 0.025f, "b9906b");
    for (int i = 0; i < 5; ++i) {
        // Steps of 2 radians, about 115 degrees, scatter the orbs unevenly around the bowl.
        const float a = 2.0f * static_cast<float>(i);
        ZuliShapes::orb(group, {std::sin(a) * 0.14f, 0.27f, std::cos(a) * 0.14f}, {0.09f, 0.07f, 0.09f},
                        "cea372");
    }
    return group;
}

engine::Node3D* ZuliCareProps::ball(engine::Node3D* group) {
    ZuliShapes::orb(group, {0.0f, 0.0f, 0.0f}, glm::vec3(0.46f), "b8dcd1");
    ZuliShapes::ring(group, {0.0f, 0.0f, 0.0f}, 0.2f, 0.24f, "ffe4a1");
    return group;
}

engine::Node3D* ZuliCareProps::foam(engine::Node3D* group) {
    for (int i = 0; i < 7; ++i) {
        const float a = 2.0f * static_cast<float>(i);
        // Size and colour both follow the parity of `i`: even bubbles are small and white, odd
        // ones large and blue.
        const float size = 0.13f + static_cast<float>(i % 2) * 0.08f;
        ZuliShapes::orb(group,
                        {std::sin(a) * 0.65f, 0.7f + static_cast<float>(i % 3) * 0.3f, std::cos(a) * 0.5f},
                        glm::vec3(size), FOAM_COLORS[static_cast<size_t>(i) % FOAM_COLORS.size()]);
    }
    return group;
}
