// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/home/pet_life.hpp"

void PetLife::follow(std::vector<glm::vec3> found) {
    route = std::move(found);
    // A route of one point starts at that point; an empty one leaves walking() false.
    route_index = route.size() > 1 ? 1 : 0;
}

void PetLife::stop_walk() {
    route.clear();
    route_index = 0;
    pending_discovery = -1;
    player_walk = false;
}
