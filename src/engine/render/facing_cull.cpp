// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/facing_cull.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine::facing {

namespace {

// How clearly a triangle must face away to be left out, as the cosine between its normal and
// the viewer's direction in the mesh's space: one almost edge-on is left to the rasterizer,
// whose rounding could find it facing the other way.
constexpr float MARGIN = 0.02f;
constexpr int CELLS = 4;  // per side of each cube face

// The viewer's direction in the mesh's own space: a triangle faces the viewer when its normal
// points along it (mirroring included, since the winding the rasterizer keeps turns with it).
// False for a transform that flattens the mesh.
bool direction_in_mesh(const glm::mat4& model, glm::vec3 to_viewer, glm::vec3& out) {
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    const glm::vec3 w = glm::inverse(linear) * to_viewer;
    const float length = glm::length(w);
    if (!std::isfinite(length) || length <= 0.0f) return false;
    out = w / length;
    return true;
}

}  // namespace

uint8_t group_of(const glm::mat4& model, glm::vec3 to_viewer) {
    glm::vec3 w;
    if (!direction_in_mesh(model, to_viewer, w)) return NO_GROUP;
    const glm::vec3 a = glm::abs(w);
    const int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    const int u_axis = axis == 0 ? 1 : 0, v_axis = axis == 2 ? 1 : 2;
    auto cell = [&](int along) {
        const float t = (w[along] / a[axis] + 1.0f) * 0.5f;  // 0..1 across the face
        return std::min(CELLS - 1, std::max(0, static_cast<int>(t * CELLS)));
    };
    const int face = axis * 2 + (w[axis] > 0.0f ? 1 : 0);
    return static_cast<uint8_t>((face * CELLS + cell(u_axis)) * CELLS + cell(v_axis));
}

bool keep_facing(const DrawItem* items, size_t count, glm::vec3 to_viewer, std::vector<glm::vec3>& directions,
                 std::vector<uint32_t>& kept) {
    if (count == 0 || !items[0].mesh) return false;
    const DrawItem& first = items[0];
    if (first.joint_offset >= 0 || first.first_index % 3 != 0 || first.index_count % 3 != 0) return false;
    const Mesh& mesh = *first.mesh;
    if (size_t(first.first_index) + first.index_count > mesh.indices.size()) return false;
    directions.clear();
    for (size_t k = 0; k < count; ++k) {
        glm::vec3 w;
        if (!direction_in_mesh(items[k].data.model, to_viewer, w)) return false;
        directions.push_back(w);
    }
    const std::vector<glm::vec3>& normals = mesh.face_normals();
    const size_t start = kept.size();
    const uint32_t first_face = first.first_index / 3, faces = first.index_count / 3;
    for (uint32_t f = first_face; f < first_face + faces; ++f) {
        const glm::vec3 n = normals[f];
        bool may_face = false;
        for (const glm::vec3& w : directions)
            if (glm::dot(n, w) > -MARGIN) {
                may_face = true;
                break;
            }
        if (!may_face) continue;
        kept.insert(kept.end(), mesh.indices.begin() + 3 * f, mesh.indices.begin() + 3 * f + 3);
    }
    if (kept.size() - start == first.index_count) {
        kept.resize(start);
        return false;
    }
    return true;
}

}  // namespace engine::facing
