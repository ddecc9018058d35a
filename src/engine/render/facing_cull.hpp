// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Leaving out of a batch the triangles that face away from the viewer in all of its instances.
// Under an orthographic camera every surface is seen from one direction, so whether a triangle
// of an instance faces the viewer is known before drawing; the rasterizer would cull those that
// do not anyway, but only after shading their corners and setting them up, which on a software
// rasterizer costs by the triangle. A round solid seen from above shows about half of its faces.
//
// Instances of one mesh are put in groups that see it from much the same direction, and each
// group draws the triangles that may face the viewer in at least one of its instances: a
// triangle is left out only when it clearly faces away in every one, so the picture is the one
// the rasterizer's own culling makes.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine::facing {

constexpr uint8_t NO_GROUP = 255;  // never culled: skinned, few faces, or a transform that flattens it
// A mesh with fewer faces than this is drawn whole: what culling would spare of it costs less
// than the extra draw of another group.
constexpr uint32_t MIN_FACES = 48;

// Whether the instances of this item's surface are worth putting in groups at all.
inline bool worth_grouping(const DrawItem& item) {
    return item.joint_offset < 0 && item.index_count / 3 >= MIN_FACES;
}

// The group of an instance with this model matrix, seen by a viewer in direction `to_viewer`:
// the cell of the cube map that the viewer's direction in the mesh's own space falls in.
uint8_t group_of(const glm::mat4& model, glm::vec3 to_viewer);

// For the `count` instances at `items` (one batch, one group), appends to `kept` the indices
// of the triangles of their index range that may face the viewer in at least one of them.
// Returns false, appending nothing, when that is every triangle (draw the range as it is).
// `directions` is scratch space, reused to spare allocations.
bool keep_facing(const DrawItem* items, size_t count, glm::vec3 to_viewer, std::vector<glm::vec3>& directions,
                 std::vector<uint32_t>& kept);

}  // namespace engine::facing
