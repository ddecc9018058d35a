// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving the keyboard focus by direction: from one rectangle to the nearest of the others that lies
// that way, as a player expects the arrows and a pad's cross to move it across a screen.
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {

enum class FocusDirection { Left, Right, Up, Down };

// The index in `candidates` of the one nearest to `from` in `direction`, or -1 when none lies that
// way. A candidate lies that way when its centre is beyond `from`'s, within about 70 degrees of the
// direction (so overlapping rings still lead to each other); of those, the one nearest along the
// direction wins, a step aside counting double, so a row or column is followed before a diagonal jump.
int nearest_in_direction(const Rect& from, const std::vector<Rect>& candidates, FocusDirection direction);

// The index in `candidates` whose centre is nearest to `from`'s, or -1 when there is none.
int nearest_to(const Rect& from, const std::vector<Rect>& candidates);

}  // namespace engine
