// SPDX-License-Identifier: GPL-3.0-or-later
// The coarser forms a model gets when loaded with detail errors, made from the shipped kitten: each
// surface's coarser triangles use only that surface's own vertices (so every kept vertex keeps its
// joints and weights), each level is coarser than the last and strays further, and all the model's
// meshes share one group.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/model/gltf_loader.hpp"
#include "engine/scene/mesh_instance.hpp"

namespace {

// Loads one model with and without detail errors and compares the index ranges of the meshes that
// result. A walk over the node tree gathers the nodes that hold a mesh, and triangle counts come
// from index counts divided by three. Detail levels are ranges in the same index buffer as the
// full surfaces, so a level can be checked against its surface by looking up the vertex numbers in
// both.
const std::string KITTEN = std::string(ZULI_SOURCE_DIR) + "/assets/models/nuvi.glb";

// The pointers refer to nodes of the tree passed in, so they are good only while that tree lives.
// Nodes without a mesh are left out, which lets callers dereference mesh unchecked.
std::vector<const engine::MeshInstance*> mesh_nodes(const engine::Node3D& root) {
    std::vector<const engine::MeshInstance*> found;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const engine::Node3D&)> walk = [&](const engine::Node3D& node) {
        if (auto* instance = dynamic_cast<const engine::MeshInstance*>(&node); instance && instance->mesh)
            found.push_back(instance);
        for (const auto& child : node.children()) walk(*child);
    };
    walk(root);
    return found;
}

size_t triangles(const std::vector<engine::IndexRange>& ranges) {
    size_t n = 0;
    for (const engine::IndexRange& r : ranges) n += r.index_count / 3;
    return n;
}

TEST(DetailLevels, CoarserFormsKeepEachSurfacesOwnVertices) {
    const engine::ModelLoadResult loaded = engine::load_gltf_model(KITTEN, {{0.002f, 0.005f, 0.01f}});
    ASSERT_TRUE(loaded) << loaded.error;
    const std::vector<const engine::MeshInstance*> nodes = mesh_nodes(*loaded.root);
    ASSERT_FALSE(nodes.empty());
    for (const engine::MeshInstance* node : nodes) {
        SCOPED_TRACE(node->name);
        EXPECT_TRUE(node->detail_group);
        EXPECT_EQ(node->detail_group, nodes.front()->detail_group);
        const engine::Mesh& mesh = *node->mesh;
        ASSERT_FALSE(mesh.detail_levels.empty());
        EXPECT_TRUE(mesh.skinned());
        // Starts from the full mesh, so the first level must already have fewer triangles than the
        // surfaces it stands for.
        size_t last = 0;
        for (const engine::Surface& s : mesh.surfaces) last += s.index_count / 3;
        // Starts at zero, so the first level must report some error and each later one more than
        // the level before.
        float last_error = 0.0f;
        for (const engine::DetailLevel& level : mesh.detail_levels) {
            // The loop below uses a surface's number to index the level's ranges, so the two lists
            // must be equally long.
            ASSERT_EQ(level.surfaces.size(), mesh.surfaces.size());
            EXPECT_LT(triangles(level.surfaces), last);
            EXPECT_GT(level.error, last_error);
            last = triangles(level.surfaces);
            last_error = level.error;
            for (size_t s = 0; s < mesh.surfaces.size(); ++s) {
                const engine::Surface& full = mesh.surfaces[s];
                // The vertex numbers the surface uses in full detail; a coarser range may leave
                // some out but not bring in others.
                const std::set<uint32_t> own(mesh.indices.begin() + full.first_index,
                                             mesh.indices.begin() + full.first_index + full.index_count);
                const engine::IndexRange& r = level.surfaces[s];
                // Widened before adding so the sum cannot wrap in 32 bits. It must stop the test
                // on failure, since the loop below reads mesh.indices over this range.
                ASSERT_LE(size_t(r.first_index) + r.index_count, mesh.indices.size());
                EXPECT_EQ(r.index_count % 3, 0u);
                for (uint32_t i = r.first_index; i < r.first_index + r.index_count; ++i)
                    ASSERT_TRUE(own.count(mesh.indices[i])) << "surface " << s << " index " << i;
            }
        }
    }
}

TEST(DetailLevels, WithoutDetailErrorsMeshesStayWhole) {
    const engine::ModelLoadResult loaded = engine::load_gltf_model(KITTEN);
    ASSERT_TRUE(loaded) << loaded.error;
    for (const engine::MeshInstance* node : mesh_nodes(*loaded.root)) {
        EXPECT_TRUE(node->mesh->detail_levels.empty());
        EXPECT_FALSE(node->detail_group);
        size_t full = 0;
        for (const engine::Surface& s : node->mesh->surfaces) full += s.index_count;
        // The index buffer is no longer than its full surfaces together, so no coarser triangles
        // were appended to it.
        EXPECT_EQ(node->mesh->indices.size(), full);
    }
}

}  // namespace
