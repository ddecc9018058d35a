// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lit, opaque surface. Shared by pointer: one material may colour many meshes.
#include "engine/scene/color.hpp"

#include <memory>
#include <string>

namespace engine {

struct Material {
    std::string name;       // the name it had in a model file, empty for made ones
    Color albedo;           // sRGB
    float roughness = 1.0f; // 0 mirror-smooth .. 1 fully matte
    float specular = 0.5f;  // strength of the highlight, 0..1
    bool unshaded = false;  // drawn in its albedo alone, without light (markers, glows)

    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
