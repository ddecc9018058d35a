// SPDX-License-Identifier: GPL-3.0-or-later
// The world boxes the draw list gives each surface: every vertex as drawn lies inside, and a
// skinned surface's box follows its own joints rather than spreading under all of them.
#include "engine/render/draw_list.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/scene/mesh_instance.hpp"

using namespace engine;

namespace {

// A strip 4 long and 0.2 high along +x in two surfaces: x < 2 moved by joint 0, x > 2 by joint 1
// (the elbow at x = 2); the vertices at the elbow are shared half and half.
std::shared_ptr<Mesh> arm_mesh() {
    auto mesh = std::make_shared<Mesh>();
    constexpr int COLUMNS = 8;
    for (int c = 0; c <= COLUMNS; ++c)
        for (int row = 0; row < 2; ++row) {
            const float x = 4.0f * static_cast<float>(c) / COLUMNS;
            mesh->positions.push_back({x, 0.2f * static_cast<float>(row), 0.0f});
            mesh->normals.push_back({0, 0, 1});
            if (x < 2.0f) {
                mesh->joints.push_back({0, 0, 0, 0});
                mesh->weights.push_back({1, 0, 0, 0});
            } else if (x > 2.0f) {
                mesh->joints.push_back({1, 0, 0, 0});
                mesh->weights.push_back({1, 0, 0, 0});
            } else {
                mesh->joints.push_back({0, 1, 0, 0});
                mesh->weights.push_back({0.5f, 0.5f, 0, 0});
            }
        }
    for (uint32_t c = 0; c < COLUMNS; ++c) {
        const uint32_t i = c * 2;
        mesh->indices.insert(mesh->indices.end(), {i, i + 2, i + 3, i, i + 3, i + 1});
    }
    const uint32_t half = static_cast<uint32_t>(mesh->indices.size() / 2);
    mesh->surfaces.push_back({0, half, nullptr});
    mesh->surfaces.push_back({half, half, nullptr});
    return mesh;
}

// Where the vertex shader puts vertex `v` of the item.
glm::vec3 drawn_at(const DrawList& list, const DrawItem& item, const Mesh& mesh, uint32_t v) {
    glm::mat4 skin(0.0f);
    for (int k = 0; k < 4; ++k)
        skin += mesh.weights[v][k] *
                list.joint_matrices[static_cast<size_t>(item.joint_offset) + mesh.joints[v][k]];
    return glm::vec3(item.data.model * skin * glm::vec4(mesh.positions[v], 1.0f));
}

}  // namespace

TEST(DrawListBoxes, ASkinnedSurfaceBoxHoldsItsPosedVerticesAndFollowsItsOwnJoints) {
    Node3D root;
    auto* arm = root.make_child<Node3D>("arm");
    arm->position = {1.0f, 0.5f, -2.0f};
    Node3D* shoulder = arm->make_child<Node3D>("shoulder");
    Node3D* elbow = shoulder->make_child<Node3D>("elbow");
    elbow->position = {2.0f, 0.0f, 0.0f};
    auto* body = arm->make_child<MeshInstance>("body");
    auto mesh = arm_mesh();
    body->mesh = mesh;
    body->skin = std::make_shared<Skin>();
    body->skin->joints = {shoulder, elbow};
    body->skin->inverse_bind = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(-2.0f, 0.0f, 0.0f))};

    for (float bend : {0.0f, 0.8f, 1.57f, 2.6f}) {
        SCOPED_TRACE("bend " + std::to_string(bend));
        elbow->rotation.z = bend;
        shoulder->rotation.y = 0.3f * bend;
        DrawList list;
        collect_draw_list(root, list);
        ASSERT_EQ(list.items.size(), 2u);
        for (const DrawItem& item : list.items) {
            ASSERT_GE(item.joint_offset, 0);
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (uint32_t i = item.first_index; i < item.first_index + item.index_count; ++i) {
                const glm::vec3 p = drawn_at(list, item, *mesh, mesh->indices[i]);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
                for (int a = 0; a < 3; ++a) {
                    EXPECT_GE(p[a], item.world_min[a] - 1e-4f) << "axis " << a;
                    EXPECT_LE(p[a], item.world_max[a] + 1e-4f) << "axis " << a;
                }
            }
            // Each joint's box is posed whole, so a box may be larger than the vertices' own
            // box, but only by what one joint's part of the surface sweeps: well under the
            // 4-unit arm that spreading the mesh's box under every joint reaches.
            const glm::vec3 slack = (item.world_max - item.world_min) - (hi - lo);
            EXPECT_LT(glm::max(slack.x, glm::max(slack.y, slack.z)), 0.6f);
        }
        // The upper arm never reaches beyond the elbow, however the forearm turns.
        const DrawItem& upper = list.items[0].first_index == 0 ? list.items[0] : list.items[1];
        EXPECT_LT(upper.world_max.y, 0.5f + 0.2f + 0.01f);
    }
}
