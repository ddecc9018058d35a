// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// glTF models (binary .glb or text .gltf) made into a node tree. Loading needs no OpenGL context:
// meshes reach the GPU when first drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node3d.hpp"

namespace engine {

struct ModelLoadResult {
    // A node named after the file holding the scene's nodes, each with its name, in file order;
    // mesh nodes are MeshInstances (one surface per primitive, each with its own named material,
    // and a Skin when skinned), and when the file holds animations, a last child AnimationPlayer
    // named "AnimationPlayer" with one clip per animation, in file order.
    std::unique_ptr<Node3D> root;
    std::string error;  // why nothing was loaded; empty on success

    explicit operator bool() const { return root != nullptr; }
};

struct ModelLoadOptions {
    // Each mesh also gets coarser forms within these errors (fractions of its size, growing; see
    // detail_levels.hpp), and all the model's mesh nodes share one DetailGroup, so the renderer
    // shows the whole model at one level. Empty: meshes are kept whole.
    std::vector<float> detail_errors;
};

ModelLoadResult load_gltf_model(const std::string& path, const ModelLoadOptions& options = {});

}  // namespace engine
