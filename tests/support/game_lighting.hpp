#pragma once
// The surroundings and the two lights the game sets up when it starts, for the tests, captures and
// benchmarks that must see the house as a player does.
#include "engine/scene/environment.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/node3d.hpp"

#include <glm/trigonometric.hpp>

namespace zuli_support {

struct GameLights {
    engine::DirectionalLight* sun = nullptr;
    engine::DirectionalLight* fill = nullptr;
};

inline void set_game_environment(engine::Environment& env) {
    env.background = engine::Color::hex("f5eee5");
    env.ambient = engine::Color::hex("fff7ec");
    env.ambient_energy = 0.36f;
}

// A shadow-casting sun from the front left above and a cool fill light from behind on the right.
inline GameLights add_game_lights(engine::Node3D& root) {
    GameLights lights;
    lights.sun = root.make_child<engine::DirectionalLight>("sun");
    lights.sun->rotation = glm::radians(glm::vec3(-55.0f, -30.0f, 0.0f));
    lights.sun->color = engine::Color::hex("fff0db");
    lights.sun->energy = 0.22f;
    lights.sun->shadow = true;
    lights.sun->shadow_max_distance = 35.0f;
    lights.fill = root.make_child<engine::DirectionalLight>("fill");
    lights.fill->rotation = glm::radians(glm::vec3(-28.0f, 125.0f, 0.0f));
    lights.fill->color = engine::Color::hex("e1e9ff");
    lights.fill->energy = 0.07f;
    return lights;
}

}  // namespace zuli_support
