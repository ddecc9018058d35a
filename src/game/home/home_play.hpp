// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Home play's own life, which lasts the whole run under every other screen: the needs running down,
// the autosave, Nuvi's walks along the house's routes, the rooms it visits, the flowers it finds, the
// choices it makes by itself, and the care actions with their props and its happy hop.
#include <cstdint>
#include <glm/vec3.hpp>

#include "game/home/care_state.hpp"
#include "game/home/pet_life.hpp"

class HomeServices;
struct CareAction;

class HomePlay {
  public:
    explicit HomePlay(HomeServices& services) : services_(&services) {}

    // A frame of home play: the needs, Nuvi's own step, the autosave.
    void update(double dt);
    // Every unpaused frame, in any screen: the hop, the walk marker (shown only in home play).
    void update_hop(double dt);
    void update_marker(double dt, bool shown);

    void walk_to(glm::vec3 destination);
    void find_flower(int64_t index);  // a golden flower not found yet
    void stop_walk();
    // Nuvi stands in room `room` at the start of the run.
    void begin_in(int64_t room);
    // Back home from another screen: no walk, no action; Nuvi decides again in a while.
    void come_home();
    void care(const CareAction& action);
    void clear_care_prop();
    void hop();
    void settle_hop();            // under less motion: it stands at once
    void fade_effect(double dt);  // the bubble's picture of what just happened, running out

    const PetLife& life() const { return life_; }
    const CareState& care_state() const { return care_; }
    // The flower a tap on the floor no longer walks to.
    void forget_flower() { life_.pending_discovery = -1; }

  private:
    void update_pet(double dt);
    void celebrate(const CareAction& action);

    HomeServices* services_;
    PetLife life_;
    CareState care_;
    double save_clock_ = 0.0;  // home time since the last autosave
};
