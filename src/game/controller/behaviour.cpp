// Nuvi's own life in home play: its timed actions, its walks along the house's routes, the rooms it
// visits, the flowers it finds, and the choices it makes by itself.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/scene/mesh_instance.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

constexpr double WALK_SPEED = 1.75;
constexpr double TURN_RATE = 9.0;
constexpr double SLEEP_ENERGY_PER_SECOND = 2.2;
constexpr double FLOWER_REACH = 1.8;
constexpr double MARKER_SECONDS = 1.1;

// The angle `weight` of the way from `from` to `to`, along the shorter arc.
double turn_towards(double from, double to, double weight) {
    const double two_pi = 2.0 * std::numbers::pi;
    double difference = std::fmod(to - from, two_pi);
    if (difference > std::numbers::pi) difference -= two_pi;
    if (difference < -std::numbers::pi) difference += two_pi;
    return from + difference * weight;
}

}  // namespace

void ZuliMain::walk_to(glm::vec3 destination) {
    std::vector<glm::vec3> found = house->path_to(pet->position, destination);
    if (found.empty()) return;
    clear_care_prop();
    route = std::move(found);
    route_index = route.size() > 1 ? 1 : 0;
    pet->mood = "idle";
    action_time = 0.0;
    decision_clock = 12.0;
    walk_marker->position = route.back() + glm::vec3(0.0f, 0.1f, 0.0f);
    marker_time = MARKER_SECONDS;
}

void ZuliMain::update_pet(double dt) {
    if (action_time > 0.0) {
        action_time -= dt;
        if (pet->mood == "sleep") state.energy = std::min(100.0, state.energy + SLEEP_ENERGY_PER_SECOND * dt);
        if (action_time <= 0.0) {
            clear_care_prop();
            pet->mood = pet->mood == "sleep" ? "stretch" : "idle";
            decision_clock = 5.0;
        }
        // The ball of a game of play bounces beside the kitten.
        if (care_prop && pet->mood == "happy") {
            care_prop->position.y = static_cast<float>(0.23 + std::abs(std::sin(5.0 * clock)) * 0.25);
        }
        return;
    }

    if (route_index < static_cast<int64_t>(route.size())) {
        glm::vec3 direction = route[static_cast<size_t>(route_index)] - pet->position;
        direction.y = 0.0f;
        pet->moving = true;
        const double step = WALK_SPEED * dt;
        const double length = glm::length(direction);
        if (length <= step) {
            pet->position = route[static_cast<size_t>(route_index)];
            ++route_index;
        } else {
            pet->position += direction / static_cast<float>(length) * static_cast<float>(step);
        }
        if (length > 1e-9) {
            const double heading = std::atan2(direction.x, direction.z);
            pet->rotation.y = static_cast<float>(turn_towards(pet->rotation.y, heading, TURN_RATE * dt));
        }
        pet_room = ZuliConnectedHouse::room_at(pet->position);
        state.room = pet_room;
        state.visit(pet_room);
        return;
    }

    pet->moving = false;
    if (pending_discovery >= 0) {
        const auto index = static_cast<size_t>(pending_discovery);
        const glm::vec3 flower = house->treasure_positions[index];
        if (glm::length(pet->position - flower) < FLOWER_REACH && state.discover(pending_discovery)) {
            pet->mood = "happy";
            action_time = 2.0;
            effect_icon = "spark";
            effect_time = 3.0;
            set_status("Uma flor para o álbum!    " + std::to_string(state.discoveries.size()) + " / 6");
            play_note(1047);
        }
        pending_discovery = -1;
    }

    decision_clock -= dt;
    if (decision_clock > 0.0) return;
    decision_clock = random_real(5.0, 9.0);
    const std::string activity = state.choose_activity(random_real(0.0, 1.0));
    if (activity == "sleep") {
        pet->mood = "sleep";
        action_time = 14.0;
    } else if (activity == "hungry") {
        effect_icon = "bowl";
        effect_time = 5.0;
    } else if (activity == "explore") {
        const int64_t room = random_int(0, 3);
        const double dx = random_real(-1.4, 1.4);
        const double dz = random_real(-0.25, 0.9);
        walk_to(ZuliConnectedHouse::room_spawn(room) + glm::vec3(static_cast<float>(dx), 0.0f, static_cast<float>(dz)));
    } else if (activity == "attention") {
        pet->face_camera();
        pet->mood = "groom";
        action_time = 2.5;
        effect_icon = "heart";
        effect_time = 3.0;
    } else {
        pet->mood = "happy";
        action_time = 2.0;
    }
}
