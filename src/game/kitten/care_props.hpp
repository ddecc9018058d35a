// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The little things set beside the kitten while it is cared for: the food bowl, the ball and the
// bath's foam. Each is built into the given (empty) group and returned.
#include <array>
#include <string_view>

#include "engine/scene/node3d.hpp"

class ZuliCareProps {
  public:
    ZuliCareProps() = delete;

    // The foam's bubbles, white and sky blue by turns: both stand out from every scarf and from
    // the kitten's fur, so a bath shows even on a mint scarf.
    static constexpr std::array<std::string_view, 2> FOAM_COLORS{"ffffff", "8fc4f0"};

    static engine::Node3D* food_bowl(engine::Node3D* group);
    static engine::Node3D* ball(engine::Node3D* group);
    // Seven bubbles about the kitten, at three heights.
    static engine::Node3D* foam(engine::Node3D* group);
};
