// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/draw_list.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <limits>
#include <tuple>

#include "engine/render/frame_damage.hpp"

namespace engine {

namespace {

// Flattens the visible part of a scene tree into lists of draw items, lights and joint matrices.
// The walk carries the world transform down from parent to child; each mesh instance adds one item
// per surface that has vertices, with its box in the world, and widens the bounds of the whole
// list. Items point at the nodes and meshes themselves, so the list is good only while those live.
// Sorting with batch_order brings items that same_batch accepts next to each other.
const Material& plain_white() {
    static const Material white;
    return white;
}

// A box in the world around one surface as posed now; false when it has no vertex.
bool world_box(const RangeExtent& extent, const glm::mat4& world, const DrawList& list, int joint_offset,
               int joint_count, glm::vec3& world_min, glm::vec3& world_max) {
    if (extent.empty) return false;
    world_min = glm::vec3(std::numeric_limits<float>::infinity());
    world_max = -world_min;
    auto add_box = [&](const Bounds& b, const glm::mat4& to_world) {
        // The bits of c pick the corner: 5 is max x, min y, max z. All eight are needed, since a
        // rotation can make any of them the outermost.
        for (int c = 0; c < 8; ++c) {
            glm::vec3 corner((c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y,
                             (c & 4) ? b.max.z : b.min.z);
            glm::vec3 p(to_world * glm::vec4(corner, 1.0f));
            world_min = glm::min(world_min, p);
            world_max = glm::max(world_max, p);
        }
    };
    // The stored matrices end in the mesh's own space, so the world transform still has to follow.
    auto joint = [&](int j) { return world * list.joint_matrices[static_cast<size_t>(joint_offset + j)]; };
    if (joint_offset < 0) {
        add_box(extent.box, world);
        return true;
    }
    // Each joint's posed box around the vertices it moves (see RangeExtent).
    bool all_joints_known = !extent.negative_weights;
    for (const RangeExtent::JointBox& jb : extent.joint_boxes) all_joints_known &= jb.joint < joint_count;
    if (all_joints_known && !extent.joint_boxes.empty()) {
        // With no negative weights a skinned vertex is a mean of the places its joints would put
        // it, so it stays inside the box around all their posed boxes.
        for (const RangeExtent::JointBox& jb : extent.joint_boxes) add_box(jb.box, joint(jb.joint));
    } else {
        // Weights the weighted-mean rule does not hold for: the whole box under every joint.
        for (int j = 0; j < joint_count; ++j) add_box(extent.box, joint(j));
    }
    return true;
}

void add_instance(const MeshInstance& node, const glm::mat4& node_world, DrawList& out) {
    // A stretched primitive is drawn as its base with the stretch, so all stretches share a batch.
    const Mesh& own = *node.mesh;
    bool stretched = own.stretched_from && !own.skinned();
    // From here on geometry comes from mesh, but surfaces and materials from own; a stretched
    // mesh's index ranges must therefore fit its base.
    const Mesh& mesh = stretched ? *own.stretched_from : own;
    glm::mat4 world = stretched ? glm::scale(node_world, own.stretch) : node_world;
    if (mesh.positions.empty() || mesh.indices.empty()) return;
    if (node.shadow_only && !node.cast_shadow) return;  // nothing to draw anywhere
    int joint_offset = -1, joint_count = 0;
    // A skinned mesh without joints to pose it keeps offset -1 and is drawn as a rigid one.
    if (mesh.skinned() && node.skin && !node.skin->joints.empty()) {
        // Joints in the mesh's own space: the vertex shader applies them before the node's world
        // transform, so inverse(world) cancels the world the joints already carry.
        glm::mat4 to_local = glm::inverse(world);
        joint_offset = static_cast<int>(out.joint_matrices.size());
        joint_count = static_cast<int>(node.skin->joints.size());
        for (size_t j = 0; j < node.skin->joints.size(); ++j) {
            const Node3D* joint = node.skin->joints[j];
            glm::mat4 bind =
                j < node.skin->inverse_bind.size() ? node.skin->inverse_bind[j] : glm::mat4(1.0f);
            // A missing joint stands at the mesh's own world transform, which to_local cancels, so
            // only the bind matrix is left.
            glm::mat4 pose = joint ? joint->global_transform() : world;
            out.joint_matrices.push_back(to_local * pose * bind);
        }
    }
    // Hashes this instance's matrices alone, so a change in its pose shows as a different number
    // without comparing matrices.
    const uint64_t pose = joint_offset < 0
                              ? 0
                              : hash_bytes(HASH_START, &out.joint_matrices[static_cast<size_t>(joint_offset)],
                                           static_cast<size_t>(joint_count) * sizeof(glm::mat4));
    glm::mat3 linear(world);
    // A negative determinant reverses the winding of triangles: scale (-1, 1, 1) mirrors, (-1, -1,
    // 1) is only a half turn.
    bool mirrored = glm::determinant(linear) < 0.0f;
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly: twice as
    // wide in x halves the normal's x.
    glm::mat3 normal_matrix = glm::transpose(glm::inverse(linear));

    // A mesh without surfaces is one surface of all its indices.
    const Surface whole{0, static_cast<uint32_t>(mesh.indices.size()), nullptr};
    const size_t surface_count = own.surfaces.empty() ? 1 : own.surfaces.size();
    for (size_t s = 0; s < surface_count; ++s) {
        const Surface& surface = own.surfaces.empty() ? whole : own.surfaces[s];
        if (surface.index_count == 0) continue;
        const MaterialRef& ref = node.active_material(s);
        // The node's material goes before the surface's own, and plain white stands in when
        // neither is set.
        const Material& m = ref ? *ref : (surface.material ? *surface.material : plain_white());
        glm::vec3 world_min, world_max;
        if (!world_box(mesh.extent(surface.first_index, surface.index_count), world, out, joint_offset,
                       joint_count, world_min, world_max))
            continue;  // no vertex to draw
        out.bounds_min = glm::min(out.bounds_min, world_min);
        out.bounds_max = glm::max(out.bounds_max, world_max);
        DrawItem item;
        item.node = &node;
        item.mesh = &mesh;
        item.first_index = surface.first_index;
        item.index_count = surface.index_count;
        // The largest index marks a stretched item as having no surface of its own in the base
        // mesh; the choice of detail levels passes such items over.
        item.surface = stretched ? UINT32_MAX : static_cast<uint32_t>(s);
        // A proxy stands in for a mesh of one surface (the primitives): it is all one range.
        const Mesh* proxy = surface_count == 1 ? mesh.shadow_proxy.get() : nullptr;
        item.shadow_mesh = proxy ? proxy : &mesh;
        item.shadow_first_index = proxy ? 0 : surface.first_index;
        item.shadow_index_count = proxy ? static_cast<uint32_t>(proxy->indices.size()) : surface.index_count;
        item.mirrored = mirrored;
        item.casts_shadow = node.cast_shadow;
        item.shadow_only = node.shadow_only;
        item.joint_offset = joint_offset;
        item.joint_count = joint_count;
        item.pose = pose;
        item.world_min = world_min;
        item.world_max = world_max;
        item.data.model = world;
        item.data.normal_matrix = normal_matrix;
        item.data.albedo = m.albedo.linear();
        item.data.material = {m.roughness, m.specular, m.unshaded ? 1.0f : 0.0f,
                              node.receive_shadow ? 0.0f : 1.0f};
        out.items.push_back(item);
    }
}

// A hidden node hides everything below it. An instance without a mesh adds nothing itself, but its
// children are still visited.
void walk(const Node3D& node, const glm::mat4& parent_world, DrawList& out) {
    if (!node.visible) return;
    glm::mat4 world = parent_world * node.local_transform();
    if (auto* instance = dynamic_cast<const MeshInstance*>(&node); instance && instance->mesh) {
        add_instance(*instance, world, out);
    } else if (auto* light = dynamic_cast<const DirectionalLight*>(&node)) {
        LightItem item;
        item.light = light;
        // A light shines along its node's negative z axis; normalizing takes out any scale, so an
        // unrotated light gives (0, 0, -1).
        item.direction = glm::normalize(-glm::vec3(world[2]));
        item.color = glm::vec3(light->color.linear()) * light->energy;
        out.lights.push_back(item);
    }
    for (const auto& child : node.children()) walk(*child, world, out);
}

}  // namespace

// Clearing keeps the vectors' storage, so reusing one list from frame to frame saves allocations.
void collect_draw_list(const Node3D& root, DrawList& out) {
    out.items.clear();
    out.lights.clear();
    out.joint_matrices.clear();
    float inf = std::numeric_limits<float>::infinity();
    out.bounds_min = glm::vec3(inf);
    out.bounds_max = glm::vec3(-inf);
    // The walk tests visibility only from the root down, so hidden ancestors have to be ruled out
    // here, and their transforms brought in below.
    if (root.is_visible_in_tree()) {
        glm::mat4 parent_world = root.parent() ? root.parent()->global_transform() : glm::mat4(1.0f);
        walk(root, parent_world, out);
    }
    // With no items the bounds would stay inside out at infinity; they become a point at the
    // origin.
    if (out.items.empty()) out.bounds_min = out.bounds_max = glm::vec3(0.0f);
}

// Skinned items never share a batch, as each has its own range of joint matrices. Material is not
// compared, because its values travel in each item's data.
bool same_batch(const DrawItem& a, const DrawItem& b) {
    if (a.joint_offset >= 0 || b.joint_offset >= 0) return false;
    return a.mesh == b.mesh && a.first_index == b.first_index && a.index_count == b.index_count &&
           a.mirrored == b.mirrored;
}

// Rigid items come first, then the same keys as in same_batch. Meshes are ordered by address, so
// their order may differ from run to run.
bool batch_order(const DrawItem& a, const DrawItem& b) {
    return std::tuple(a.joint_offset >= 0, a.mesh, a.first_index, a.index_count, a.mirrored, a.joint_offset) <
           std::tuple(b.joint_offset >= 0, b.mesh, b.first_index, b.index_count, b.mirrored, b.joint_offset);
}

}  // namespace engine
