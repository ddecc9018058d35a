// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/detail_levels.hpp"

#include <meshoptimizer.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// A level must drop at least this share of the triangles of the one before it to be worth a
// choice of its own.
constexpr float LEAST_SAVING = 0.1f;
// A part this small is kept whole: its few triangles are already about as few as its shape
// takes, and a thin one (a whisker) drawn across a pixel or two shows every change of them.
constexpr uint32_t SMALLEST_SIMPLIFIED = 128;

}  // namespace

void add_detail_levels(Mesh& mesh, std::span<const float> errors) {
    if (mesh.gpu || mesh.positions.empty() || mesh.indices.empty()) return;
    std::vector<IndexRange> full;
    if (mesh.surfaces.empty())
        full.push_back({0, static_cast<uint32_t>(mesh.indices.size())});
    else
        for (const Surface& s : mesh.surfaces) full.push_back({s.first_index, s.index_count});
    for (const IndexRange& r : full)
        if (size_t(r.first_index) + r.index_count > mesh.indices.size() || r.index_count % 3 != 0) return;

    const float* positions = &mesh.positions[0].x;
    const size_t vertex_count = mesh.positions.size();
    // meshoptimizer measures its error as a fraction of the mesh's size.
    const float scale = meshopt_simplifyScale(positions, vertex_count, sizeof(glm::vec3));
    size_t last_triangles = mesh.indices.size() / 3;
    if (!mesh.detail_levels.empty()) {
        last_triangles = 0;
        for (const IndexRange& r : mesh.detail_levels.back().surfaces) last_triangles += r.index_count / 3;
    }
    std::vector<uint32_t> simplified;
    for (const float error : errors) {
        DetailLevel level;
        std::vector<uint32_t> indices;
        float worst = 0.0f;
        for (const IndexRange& r : full) {
            if (r.index_count / 3 < SMALLEST_SIMPLIFIED) {
                level.surfaces.push_back(r);  // drawn from its full triangles
                continue;
            }
            simplified.resize(r.index_count);
            float reached = 0.0f;
            const size_t count = meshopt_simplify(simplified.data(), &mesh.indices[r.first_index],
                                                  r.index_count, positions, vertex_count, sizeof(glm::vec3),
                                                  0, error, meshopt_SimplifyLockBorder, &reached);
            worst = std::max(worst, reached);
            level.surfaces.push_back(
                {static_cast<uint32_t>(mesh.indices.size() + indices.size()), static_cast<uint32_t>(count)});
            indices.insert(indices.end(), simplified.begin(), simplified.begin() + static_cast<long>(count));
        }
        size_t triangles = 0;
        for (const IndexRange& r : level.surfaces) triangles += r.index_count / 3;
        if (static_cast<float>(triangles) > static_cast<float>(last_triangles) * (1.0f - LEAST_SAVING))
            continue;
        last_triangles = triangles;
        level.error = worst * scale;
        mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
        mesh.detail_levels.push_back(std::move(level));
    }
}

}  // namespace engine
