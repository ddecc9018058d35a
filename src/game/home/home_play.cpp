// SPDX-License-Identifier: GPL-3.0-or-later
// Nuvi's own life in home play: its timed actions, its walks along the house's routes, the rooms it
// visits, the flowers it finds, and the choices it makes by itself.
#include "game/home/home_play.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/scene/camera.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/text/text_format.hpp"
#include "engine/text/translation.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/home/home_services.hpp"
#include "game/interface/effects.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/pet/pet_state.hpp"
#include "game/screens/tuning.hpp"
#include "game/world/connected_house.hpp"

namespace {

// The angle `weight` of the way from `from` to `to`, along the shorter arc.
double turn_towards(double from, double to, double weight) {
    const double two_pi = 2.0 * std::numbers::pi;
    // The remainder keeps the sign of the difference, so one correction by a full turn brings it
    // within half a turn. From 3.0 to -3.0 the difference is -6.0, which becomes about 0.28: a
    // small turn onwards past pi instead of nearly a full one back.
    double difference = std::fmod(to - from, two_pi);
    if (difference > std::numbers::pi) difference -= two_pi;
    if (difference < -std::numbers::pi) difference += two_pi;
    return from + difference * weight;
}

}  // namespace

void HomePlay::update(double dt) {
    services_->state().tick(dt);
    update_pet(dt);
    save_clock_ += dt;
    if (save_clock_ >= tuning::AUTOSAVE_SECONDS) {
        save_clock_ = 0.0;
        services_->save();
    }
}

void HomePlay::update_marker(double dt, bool shown) {
    // The time runs down even while the marker is hidden, so a marker left behind for another
    // screen does not come back with its full time.
    life_.marker_time -= dt;
    services_->walk_marker().visible = life_.marker_time > 0.0 && shown;
}

void HomePlay::begin_in(int64_t room) {
    life_.pet_room = room;
    services_->state().visit(room);
}

void HomePlay::come_home() {
    clear_care_prop();
    life_.stop_walk();
    // Zeroing the time here skips the ending that update_pet gives an action, so neither the
    // closing mood nor the hop follows.
    care_.action_time = 0.0;
    life_.decision_clock = 5.0;
}

void HomePlay::fade_effect(double dt) {
    care_.effect_time = std::max(0.0, care_.effect_time - dt);
}

void HomePlay::stop_walk() {
    life_.stop_walk();
    services_->pet().moving = false;
}

void HomePlay::walk_to(glm::vec3 destination) {
    ZuliAnimatedKitten& pet = services_->pet();
    std::vector<glm::vec3> found = services_->house().path_to(pet.position, destination);
    // With no route nothing is touched: a walk or an action already under way goes on.
    if (found.empty()) return;
    clear_care_prop();
    life_.follow(std::move(found));
    life_.player_walk = true;
    pet.mood = Mood::Idle;
    // update_pet serves an action before a walk, so leftover action time would hold the pet in
    // place.
    care_.action_time = 0.0;
    // The clock stands still during the walk, so these seconds are counted from the arrival.
    life_.decision_clock = 12.0;
    services_->walk_marker().position = life_.route.back() + glm::vec3(0.0f, 0.1f, 0.0f);
    life_.marker_time = tuning::MARKER_SECONDS;
}

void HomePlay::find_flower(int64_t index) {
    const ZuliConnectedHouse& house = services_->house();
    const ZuliPetState& state = services_->state();
    if (index < 0 || index >= static_cast<int64_t>(house.treasure_positions.size())) return;
    if (std::find(state.discoveries.begin(), state.discoveries.end(), index) != state.discoveries.end())
        return;
    // Set before the walk and kept by it, since PetLife::follow leaves the pending flower alone.
    // If no route is found, update_pet still settles it once the pet is neither acting nor
    // walking.
    life_.pending_discovery = index;
    walk_to(house.treasure_positions[static_cast<size_t>(index)]);
}

// One step of the pet, by priority: a running action, then the route, then a pending flower, then
// a new choice. The first two return early, which freezes the decision clock while they last.
void HomePlay::update_pet(double dt) {
    ZuliPetState& state = services_->state();
    ZuliAnimatedKitten& pet = services_->pet();
    const ZuliConnectedHouse& house = services_->house();
    if (care_.action_time > 0.0) {
        care_.action_time -= dt;
        if (pet.mood == Mood::Sleep)
            state.energy = std::min(100.0, state.energy + tuning::SLEEP_ENERGY_PER_SECOND * dt);
        if (care_.action_time <= 0.0) {
            clear_care_prop();
            // Sleep ends in a stretch, which stays until something else sets the mood, as no
            // action time is left to end it.
            pet.mood = pet.mood == Mood::Sleep ? Mood::Stretch : Mood::Idle;
            life_.decision_clock = 5.0;
            hop();
        } else if (pet.mood == Mood::Sleep) {
            // A few "z" now and then over the sleeping kitten.
            care_.snooze_clock -= dt;
            if (care_.snooze_clock <= 0.0) {
                care_.snooze_clock = tuning::SNOOZE_SECONDS;
                ZuliEffects::snooze(services_->ui(), services_->pet_anchor(), {30.0f, -20.0f});
            }
        }
        // The ball of a game of play bounces beside the kitten.
        if (care_.care_prop && pet.mood == Mood::Happy) {
            care_.care_prop->position.y =
                static_cast<float>(0.23 + std::abs(std::sin(5.0 * services_->clock())) * 0.25);
        }
        return;
    }

    if (life_.walking()) {
        glm::vec3 direction = life_.route[static_cast<size_t>(life_.route_index)] - pet.position;
        direction.y = 0.0f;
        pet.moving = true;
        const double step = tuning::WALK_SPEED * dt;
        const double length = glm::length(direction);
        // A step that would reach or pass the point lands on it exactly, so the pet does not
        // overshoot and turn back. In the other branch the length is above the step, hence above
        // zero, and can be divided by.
        if (length <= step) {
            pet.position = life_.route[static_cast<size_t>(life_.route_index)];
            ++life_.route_index;
        } else {
            pet.position += direction / static_cast<float>(length) * static_cast<float>(step);
        }
        // On the point itself there is no direction to face, so the old heading stays.
        if (length > 1e-9) {
            const double heading = std::atan2(direction.x, direction.z);
            pet.rotation.y =
                static_cast<float>(turn_towards(pet.rotation.y, heading, tuning::TURN_RATE * dt));
        }
        life_.pet_room = ZuliConnectedHouse::room_at(pet.position);
        state.room = life_.pet_room;
        state.visit(life_.pet_room);
        return;
    }

    pet.moving = false;
    if (life_.pending_discovery >= 0) {
        const auto index = static_cast<size_t>(life_.pending_discovery);
        const glm::vec3 flower = house.treasure_positions[index];
        // The reach is tested first, so discover is asked only when the pet stands close enough.
        if (glm::length(pet.position - flower) < tuning::FLOWER_REACH &&
            state.discover(life_.pending_discovery)) {
            pet.mood = Mood::Happy;
            care_.action_time = 2.0;
            care_.show_effect("spark", 3.0);
            services_->set_status(engine::format_text(engine::tr("Uma flor para o álbum!    {1} / {2}"),
                                                      state.discoveries.size(),
                                                      house.treasure_positions.size()));
            services_->play_note(1047);
            ZuliEffects::burst(services_->ui(), services_->effects(), "spark",
                               services_->camera().project(flower + glm::vec3(0.0f, 0.5f, 0.0f)), 5);
            hop();
        }
        // Cleared even when the pet stopped too far away, so one request gives one try.
        life_.pending_discovery = -1;
    }

    life_.decision_clock -= dt;
    if (life_.decision_clock > 0.0) return;
    // This pause holds only when the choice starts neither a walk nor an action: walk_to replaces
    // it with 12 seconds, and the end of an action with 5.
    life_.decision_clock = services_->random_real(5.0, 9.0);
    const std::string activity = state.choose_activity(services_->random_real(0.0, 1.0));
    if (activity == "sleep") {
        pet.mood = Mood::Sleep;
        care_.action_time = 14.0;
    } else if (activity == "hungry") {
        care_.show_effect("bowl", 5.0);
    } else if (activity == "explore") {
        const int64_t room = services_->random_int(0, 3);
        // Separate statements fix the order of the two draws, as C++ leaves the order of
        // evaluating a call's arguments open.
        const double dx = services_->random_real(-1.4, 1.4);
        const double dz = services_->random_real(-0.25, 0.9);
        walk_to(ZuliConnectedHouse::room_spawn(room) +
                glm::vec3(static_cast<float>(dx), 0.0f, static_cast<float>(dz)));
        // walk_to marks its walk as the player's, so this has to come after it.
        life_.player_walk = false;  // a stroll of its own is part of its calm life
    } else if (activity == "attention") {
        pet.face_camera();
        pet.mood = Mood::Groom;
        care_.action_time = 2.5;
        care_.show_effect("heart", 3.0);
    } else {
        pet.mood = Mood::Happy;
        care_.action_time = 2.0;
    }
}
