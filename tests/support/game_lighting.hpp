// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The surroundings and the two lights the game sets up when it starts, for the tests, captures and
// benchmarks that must see the house as a player does. The numbers are the game's own.
#include "game/setup/game_setup.hpp"

namespace zuli_support {

using GameLights = zuli_setup::Lights;

inline void set_game_environment(engine::Environment& env) { zuli_setup::set_environment(env); }
inline GameLights add_game_lights(engine::Node3D& root) { return zuli_setup::add_lights(root); }

}  // namespace zuli_support
