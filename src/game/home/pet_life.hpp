// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Nuvi's walk and its own life in home play: the route it follows, the flower it walks to, the room
// it stands in and when it next decides something by itself.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

struct PetLife {
    std::vector<glm::vec3> route;
    int64_t route_index = 0;         // the next point of the route
    int64_t pending_discovery = -1;  // the flower walked to, or -1
    int64_t pet_room = 0;
    double decision_clock = 5.0;
    double marker_time = 0.0;  // the walk marker shows while it runs
    bool player_walk = false;  // the player sent Nuvi on this walk: it is drawn at the full rate

    bool walking() const { return route_index < static_cast<int64_t>(route.size()); }
    // Follow `found` from its second point (the first is where the pet stands).
    void follow(std::vector<glm::vec3> found);
    // No route and no flower to find.
    void stop_walk();
};
