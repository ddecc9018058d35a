// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mesh's copy on the GPU: one vertex array with the mesh's own attributes and an index buffer.
// The per-instance attributes are pointed at the renderer's instance buffer before each draw.
#include "engine/render/gl_api.hpp"
#include "engine/scene/mesh.hpp"

namespace engine {

// Attribute locations shared by the renderer's shaders.
namespace attrib {
constexpr GLuint POSITION = 0;
constexpr GLuint NORMAL = 1;
constexpr GLuint JOINTS = 2;
constexpr GLuint WEIGHTS = 3;
constexpr GLuint MODEL = 4;          // four columns: 4..7
constexpr GLuint NORMAL_MATRIX = 8;  // three columns: 8..10
constexpr GLuint ALBEDO = 11;
constexpr GLuint MATERIAL = 12;  // roughness, specular, unshaded, unused
}  // namespace attrib

struct GpuMesh : GpuResource {
    GLuint vertex_array = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    unsigned generation = 0;  // the context these names belong to
    ~GpuMesh() override;

    // The mesh's GPU copy in the current context, uploaded on first use there. Needs a current context.
    static GpuMesh& of(const Mesh& mesh);
};

}  // namespace engine
