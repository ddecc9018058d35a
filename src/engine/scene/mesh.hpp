// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Triangle meshes on the CPU. The renderer uploads a mesh the first time it draws it, so meshes
// can be made, shared and inspected without any OpenGL context.
#include "engine/scene/material.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace engine {

// Whatever the renderer keeps for a mesh on the GPU; released with the mesh.
struct GpuResource {
    virtual ~GpuResource() = default;
};

struct Surface {
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    MaterialRef material;  // may be empty: then the instance's override or a plain white is used
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Where the vertices of one index range lie: one box, and for a skinned mesh a box per joint
// around the range's vertices that joint moves. A skinned vertex is a weighted mean of its
// joints' transforms of it, so it always lies within the joints' posed boxes: far tighter than
// the whole range's box under every joint.
struct RangeExtent {
    uint32_t first_index = 0, index_count = 0;
    bool empty = true;  // no vertex at all
    Bounds box;
    struct JointBox {
        uint16_t joint = 0;
        Bounds box;
    };
    std::vector<JointBox> joint_boxes;  // skinned only, joints that move none of it left out
    // A weight below zero breaks the weighted-mean rule: then the whole box goes under every joint.
    bool negative_weights = false;
};

// One stretch of a mesh's indices.
struct IndexRange {
    uint32_t first_index = 0;
    uint32_t index_count = 0;
};

// A coarser form of a mesh for when it is small on the screen. It keeps a subset of the mesh's own
// vertices, so a skinned vertex keeps its joints and weights; its triangles follow the full ones
// in the mesh's indices.
struct DetailLevel {
    float error = 0.0f;                // how far its surface strays from the full one, in the mesh's units
    std::vector<IndexRange> surfaces;  // one per surface (one in all for a mesh without surfaces)
};

// Meshes drawn at one level of detail together (a body and what it wears): the renderer picks one
// level for all of them, by how large they are on the screen. Only its identity matters.
struct DetailGroup {};

class Mesh {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;                    // optional
    std::vector<glm::u16vec4> joints;              // optional, four joint indices per vertex
    std::vector<glm::vec4> weights;                // optional, four weights per vertex
    std::vector<uint32_t> indices;                 // triangles, counter-clockwise from outside
    std::vector<Surface> surfaces;                 // index ranges, each with its own material

    bool skinned() const { return !joints.empty() && joints.size() == positions.size(); }
    Bounds bounds() const;
    // The extent of one index range, measured on first asking and kept (like the GPU copy, so a
    // mesh is not to be changed once drawn). Asked by the thread that draws, as the GPU copy is.
    const RangeExtent& extent(uint32_t first_index, uint32_t index_count) const;
    // The unit normal of each triangle (triangle k is indices 3k..3k+2) as its corners wind
    // counter-clockwise; zero for a triangle with no area or a corner out of range. Worked out on
    // first asking and kept, like extent().
    const std::vector<glm::vec3>& face_normals() const;

    // Primitive solids, each centred on its origin, generated once per parameter set and shared.
    // A cube of edge 1.
    static std::shared_ptr<const Mesh> box();
    // A sphere of the given radius and height with `radial` faces about the vertical axis and
    // `rings` bands from pole to pole.
    static std::shared_ptr<const Mesh> sphere(float radius, float height, int radial, int rings);
    // An upright cylinder (or cone) with `radial` flat faces about the vertical axis and caps.
    // The first corner of the faces lies on +z, the next towards +x.
    static std::shared_ptr<const Mesh> cylinder(float top_radius, float bottom_radius, float height,
                                                int radial);
    // A torus lying flat (axis vertical): hole radius `inner`, rim radius `outer`, `rings` around
    // the axis, `ring_segments` around each ring's tube.
    static std::shared_ptr<const Mesh> torus(float inner, float outer, int rings, int ring_segments);

    // A primitive that is another one stretched (a cylinder of any radius and height is the unit
    // cylinder scaled) names that one and the scale, so the renderer can draw every stretch of it
    // in one batch. Empty for other meshes.
    std::shared_ptr<const Mesh> stretched_from;
    glm::vec3 stretch{1.0f};

    // A coarser stand-in drawn into shadow maps in its place (the same solid with fewer faces):
    // a shadow's soft, filtered edge cannot tell the two apart, and a shadow map redrawn every
    // frame for moving things costs by the triangle. Empty: the mesh itself casts.
    std::shared_ptr<const Mesh> shadow_proxy;

    // Coarser forms of the mesh, finest first, each strictly coarser than the one before. Empty:
    // the mesh is always drawn whole.
    std::vector<DetailLevel> detail_levels;

    // Set by the renderer on first draw; never touched by anyone else.
    mutable std::unique_ptr<GpuResource> gpu;

private:
    mutable std::deque<RangeExtent> extents_;  // a deque: handed-out references stay valid
    mutable std::vector<glm::vec3> face_normals_;
    mutable bool face_normals_made_ = false;
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace engine
