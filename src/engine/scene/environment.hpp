// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/scene/color.hpp"

namespace engine {

// What lies behind and around the scene: a plain background, ambient light, linear tone mapping.
struct Environment {
    Color background{0.95f, 0.93f, 0.9f, 1.0f};
    Color ambient{1.0f, 1.0f, 1.0f, 1.0f};
    float ambient_energy = 0.3f;
    float exposure = 1.0f;  // linear tone mapping: colour × exposure, clamped
};

}  // namespace engine
