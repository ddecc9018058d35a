// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/light.hpp"

namespace engine {

// Normalising drops any node scale, leaving a unit vector along -z.
glm::vec3 DirectionalLight::direction() const {
    return glm::normalize(-glm::vec3(global_transform()[2]));
}

}  // namespace engine
