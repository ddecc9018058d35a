// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame's scene flattened for drawing: every visible mesh surface with its world transform and
// material, the lights, and the joint matrices of skinned meshes. Needs no GL context.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/scene/light.hpp"
#include "engine/scene/mesh_instance.hpp"

namespace engine {

// What the shaders read per drawn surface, laid out as the instance buffer holds it.
struct InstanceData {
    glm::mat4 model;
    glm::mat3 normal_matrix;
    glm::vec4 albedo;    // linear rgb, alpha
    glm::vec4 material;  // roughness, specular, unshaded (0 or 1), unshadowed (0 or 1)
};

struct DrawItem {
    const MeshInstance* node = nullptr;
    const Mesh* mesh = nullptr;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    uint32_t surface = UINT32_MAX;  // which of the mesh's surfaces (a stretched primitive: none)
    // What the shadow maps draw: the mesh's shadow proxy when it has one, else the same as above.
    const Mesh* shadow_mesh = nullptr;
    uint32_t shadow_first_index = 0;
    uint32_t shadow_index_count = 0;
    bool mirrored = false;  // a negative scale turns the triangles' winding round
    bool casts_shadow = true;
    bool shadow_only = false;  // drawn into the shadow maps only
    int joint_offset = -1;     // into DrawList::joint_matrices, -1 when not skinned
    int joint_count = 0;
    uint64_t pose = 0;                           // a hash of its joint matrices, 0 when not skinned
    glm::vec3 world_min{0.0f}, world_max{0.0f};  // a box around the drawn surface in the world
    float view_depth = 0.0f;     // of the box's far side along the camera's view, for the draw order
    float group_depth = 0.0f;    // where its facing group comes among the batch's groups
    uint8_t facing_group = 255;  // instances that see the mesh from much the same side (facing_cull.hpp)
    InstanceData data;
};

struct LightItem {
    const DirectionalLight* light = nullptr;
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 color{1.0f};                   // linear, × energy
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<LightItem> lights;
    std::vector<glm::mat4> joint_matrices;
    glm::vec3 bounds_min{0.0f}, bounds_max{0.0f};  // world box around every item
    bool empty() const { return items.empty(); }
};

// Walks the visible tree under `root` (nothing when root itself is hidden in its tree).
void collect_draw_list(const Node3D& root, DrawList& out);

// Items that can share one instanced draw: same mesh, same index range, same winding, not skinned.
bool same_batch(const DrawItem& a, const DrawItem& b);
// An order that puts items of one batch next to each other.
bool batch_order(const DrawItem& a, const DrawItem& b);

}  // namespace engine
