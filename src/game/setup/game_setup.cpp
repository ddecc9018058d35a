// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/setup/game_setup.hpp"

#include <glm/trigonometric.hpp>

#include "engine/scene/environment.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/node3d.hpp"

namespace zuli_setup {

// Sets only these three members; whatever else the environment holds stays as the caller had it.
void set_environment(engine::Environment& environment) {
    environment.background = engine::Color::hex("f5eee5");
    environment.ambient = engine::Color::hex("fff7ec");
    environment.ambient_energy = 0.36f;
}

// The nodes hang under `root`; the returned struct holds plain pointers to them, for use only
// while they exist.
Lights add_lights(engine::Node3D& root) {
    // A light that casts shadows gets 0.22, one that does not 0.07.
    Lights lights;
    lights.sun = root.make_child<engine::DirectionalLight>("sun");
    lights.sun->rotation = glm::radians(glm::vec3(-55.0f, -30.0f, 0.0f));
    lights.sun->color = engine::Color::hex("fff0db");
    lights.sun->shadow = true;
    lights.sun->shadow_max_distance = 35.0f;
    lights.sun->energy = 0.22f;
    lights.fill = root.make_child<engine::DirectionalLight>("fill");
    // Angles are written in degrees and turned to radians. A yaw of 125 is 155 away from the sun's
    // -30, so the fill comes from nearly the opposite side.
    lights.fill->rotation = glm::radians(glm::vec3(-28.0f, 125.0f, 0.0f));
    lights.fill->color = engine::Color::hex("e1e9ff");
    lights.fill->shadow = false;
    lights.fill->energy = 0.07f;
    return lights;
}

}  // namespace zuli_setup
