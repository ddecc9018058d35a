// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/gpu_mesh.hpp"

#include <cstddef>
#include <cstring>

#include "engine/render/gl_objects.hpp"

namespace engine {

namespace {

// Interleaved, so a vertex costs one fetch stream on the software rasterizer.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    // The attribute set-up names this type as GL_UNSIGNED_SHORT and keeps it integer for the
    // shader; change both together.
    glm::u16vec4 joints;
    glm::vec4 weights;
};

}  // namespace

// Only queues the names. A copy that never got any holds zeros, which the queue ignores.
GpuMesh::~GpuMesh() {
    gl::defer_delete_vertex_array(vertex_array, generation);
    gl::defer_delete_buffer(vertices, generation);
    gl::defer_delete_buffer(indices, generation);
}

GpuMesh& GpuMesh::of(const Mesh& mesh) {
    auto* ready = dynamic_cast<GpuMesh*>(mesh.gpu.get());
    // A copy made in generation 1 fails this test in generation 2 and is replaced below.
    if (ready && ready->generation == gl::context_generation()) return *ready;
    auto gpu = std::make_unique<GpuMesh>();
    gpu->generation = gl::context_generation();
    std::vector<Vertex> data(mesh.positions.size());
    // Without one weight per position, every vertex falls back to joint 0 at full weight.
    bool skinned = mesh.skinned() && mesh.weights.size() == mesh.positions.size();
    for (size_t i = 0; i < data.size(); ++i) {
        data[i].position = mesh.positions[i];
        data[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        data[i].joints = skinned ? mesh.joints[i] : glm::u16vec4(0);
        data[i].weights = skinned ? mesh.weights[i] : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    }
    glGenVertexArrays(1, &gpu->vertex_array);
    glGenBuffers(1, &gpu->vertices);
    glGenBuffers(1, &gpu->indices);
    // Bound before the index buffer, because the element binding is stored in the vertex array.
    // The array buffer is instead captured by each glVertexAttribPointer call.
    glBindVertexArray(gpu->vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // With a buffer bound, GL takes the pointer argument as a byte offset into it.
    auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(attrib::POSITION);
    glVertexAttribPointer(attrib::POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(attrib::NORMAL);
    glVertexAttribPointer(attrib::NORMAL, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(attrib::JOINTS);
    glVertexAttribIPointer(attrib::JOINTS, 4, GL_UNSIGNED_SHORT, sizeof(Vertex),
                           offset(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(attrib::WEIGHTS);
    glVertexAttribPointer(attrib::WEIGHTS, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          offset(offsetof(Vertex, weights)));
    // Unbound so that a later element buffer binding can't replace this mesh's indices.
    glBindVertexArray(0);
    // Taken before the move, which leaves gpu null; the object itself stays where it is, now held
    // by the mesh.
    GpuMesh& out = *gpu;
    mesh.gpu = std::move(gpu);
    return out;
}

}  // namespace engine
