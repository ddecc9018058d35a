// SPDX-License-Identifier: GPL-3.0-or-later
// Nuvi's own life in home play: its timed actions, its walks along the house's routes, the rooms it
// visits, the flowers it finds, and the choices it makes by itself.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/interface/effects.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"

namespace {

constexpr double WALK_SPEED = 1.75;
// The share of the remaining turn made per second: a step of 1/60 s closes 9 / 60 = 0.15 of it, so
// a turn starts fast and eases out.
constexpr double TURN_RATE = 9.0;
constexpr double SLEEP_ENERGY_PER_SECOND = 2.2;
constexpr double FLOWER_REACH = 1.8;
constexpr double MARKER_SECONDS = 1.1;
// How often a sleeping kitten breathes out a few "z".
constexpr double SNOOZE_SECONDS = 1.8;

// The angle `weight` of the way from `from` to `to`, along the shorter arc.
double turn_towards(double from, double to, double weight) {
    // From 3.0 to -3.0 the plain difference is -6.0; adding a full turn makes it 0.283, so half
    // way is about 3.14 and not 0. The result is not wrapped back into one turn.
    const double two_pi = 2.0 * std::numbers::pi;
    double difference = std::fmod(to - from, two_pi);
    if (difference > std::numbers::pi) difference -= two_pi;
    if (difference < -std::numbers::pi) difference += two_pi;
    return from + difference * weight;
}

}  // namespace

// A route of several points begins where the kitten stands, so the walk heads for point 1. A route
// of a single point is walked from index 0.
void PetLife::follow(std::vector<glm::vec3> found) {
    route = std::move(found);
    route_index = route.size() > 1 ? 1 : 0;
}

// Drops the flower being walked to as well, so a cancelled walk cannot end in a discovery. The
// action and decision clocks keep their values.
void PetLife::stop_walk() {
    route.clear();
    route_index = 0;
    pending_discovery = -1;
    player_walk = false;
}

void ZuliMain::stop_walk() {
    life_.stop_walk();
    pet_->moving = false;
}

// With no path, nothing changes and a walk already under way goes on. pending_discovery is left
// alone on purpose of find_flower, which sets it just before calling; other callers must clear an
// old one themselves.
void ZuliMain::walk_to(glm::vec3 destination) {
    std::vector<glm::vec3> found = house_->path_to(pet_->position, destination);
    if (found.empty()) return;
    clear_care_prop();
    life_.follow(std::move(found));
    life_.player_walk = true;
    pet_->mood = "idle";
    // update_pet does not walk while an action runs, so a nap or a game has to end here for the
    // walk to begin.
    care_.action_time = 0.0;
    // This clock stands still during a walk, so the 12 seconds of calm count from the arrival.
    life_.decision_clock = 12.0;
    walk_marker_->position = life_.route.back() + glm::vec3(0.0f, 0.1f, 0.0f);
    life_.marker_time = MARKER_SECONDS;
}

// Ignores a flower that does not exist or is already in the album. The discovery itself waits
// until update_pet sees the walk end near it.
void ZuliMain::find_flower(int64_t index) {
    if (mode_ != Mode::Home || index < 0 || index >= static_cast<int64_t>(house_->treasure_positions.size()))
        return;
    if (std::find(state_.discoveries.begin(), state_.discoveries.end(), index) != state_.discoveries.end())
        return;
    life_.pending_discovery = index;
    walk_to(house_->treasure_positions[static_cast<size_t>(index)]);
}

// One step does one of three things, in this order: carry on a timed action, carry on a walk, or
// settle an arrival and count down to the next choice. The first two return early, so the kitten
// decides nothing while busy.
void ZuliMain::update_pet(double dt) {
    if (care_.action_time > 0.0) {
        care_.action_time -= dt;
        if (pet_->mood == "sleep")
            state_.energy = std::min(100.0, state_.energy + SLEEP_ENERGY_PER_SECOND * dt);
        if (care_.action_time <= 0.0) {
            clear_care_prop();
            pet_->mood = pet_->mood == "sleep" ? "stretch" : "idle";
            life_.decision_clock = 5.0;
            hop();
        } else if (pet_->mood == "sleep") {
            // A few "z" now and then over the sleeping kitten.
            care_.snooze_clock -= dt;
            if (care_.snooze_clock <= 0.0) {
                care_.snooze_clock = SNOOZE_SECONDS;
                ZuliEffects::snooze(*ui_, *pet_anchor_, {30.0f, -20.0f});
            }
        }
        // The ball of a game of play bounces beside the kitten.
        if (care_.care_prop && pet_->mood == "happy") {
            // The height swings between 0.23 and 0.48; the absolute sine gives sharp bounces off
            // the floor.
            care_.care_prop->position.y = static_cast<float>(0.23 + std::abs(std::sin(5.0 * clock_)) * 0.25);
        }
        return;
    }

    if (life_.walking()) {
        glm::vec3 direction = life_.route[static_cast<size_t>(life_.route_index)] - pet_->position;
        direction.y = 0.0f;
        pet_->moving = true;
        const double step = WALK_SPEED * dt;
        const double length = glm::length(direction);
        // A point closer than this step is taken exactly, so the kitten cannot overshoot it and
        // turn back. What is left of the step is not spent on the next stretch.
        if (length <= step) {
            pet_->position = life_.route[static_cast<size_t>(life_.route_index)];
            ++life_.route_index;
        } else {
            pet_->position += direction / static_cast<float>(length) * static_cast<float>(step);
        }
        // On top of the point there is no direction, so the kitten keeps its heading. atan2(x, z)
        // makes 0 face along +z.
        if (length > 1e-9) {
            const double heading = std::atan2(direction.x, direction.z);
            pet_->rotation.y = static_cast<float>(turn_towards(pet_->rotation.y, heading, TURN_RATE * dt));
        }
        life_.pet_room = ZuliConnectedHouse::room_at(pet_->position);
        state_.room = life_.pet_room;
        state_.visit(life_.pet_room);
        return;
    }

    pet_->moving = false;
    if (life_.pending_discovery >= 0) {
        const auto index = static_cast<size_t>(life_.pending_discovery);
        const glm::vec3 flower = house_->treasure_positions[index];
        // The walk may have ended elsewhere, so the distance is checked first and discover is not
        // called for a flower out of reach.
        if (glm::length(pet_->position - flower) < FLOWER_REACH && state_.discover(life_.pending_discovery)) {
            pet_->mood = "happy";
            care_.action_time = 2.0;
            care_.show_effect("spark", 3.0);
            set_status(engine::format_text(engine::tr("Uma flor para o álbum!    {1} / {2}"),
                                           state_.discoveries.size(), house_->treasure_positions.size()));
            play_note(1047);
            ZuliEffects::burst(*ui_, *effects_, "spark",
                               camera_->project(flower + glm::vec3(0.0f, 0.5f, 0.0f)), 5);
            hop();
        }
        // Cleared whether or not the flower was found, so each arrival is tried once.
        life_.pending_discovery = -1;
    }

    life_.decision_clock -= dt;
    if (life_.decision_clock > 0.0) return;
    life_.decision_clock = random_real(5.0, 9.0);
    const std::string activity = state_.choose_activity(random_real(0.0, 1.0));
    if (activity == "sleep") {
        pet_->mood = "sleep";
        // At 2.2 a second, this nap restores about 31 points of energy.
        care_.action_time = 14.0;
    } else if (activity == "hungry") {
        care_.show_effect("bowl", 5.0);
    } else if (activity == "explore") {
        const int64_t room = random_int(0, 3);
        // Drawn in separate statements because C++ leaves the order of evaluation of one call's
        // arguments open.
        const double dx = random_real(-1.4, 1.4);
        const double dz = random_real(-0.25, 0.9);
        walk_to(ZuliConnectedHouse::room_spawn(room) +
                glm::vec3(static_cast<float>(dx), 0.0f, static_cast<float>(dz)));
        // Has to follow walk_to, which marks every walk as the player's.
        life_.player_walk = false;  // a stroll of its own is part of its calm life
    } else if (activity == "attention") {
        pet_->face_camera();
        pet_->mood = "groom";
        care_.action_time = 2.5;
        care_.show_effect("heart", 3.0);
    } else {
        pet_->mood = "happy";
        care_.action_time = 2.0;
    }
}
