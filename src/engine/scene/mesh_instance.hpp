// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/scene/mesh.hpp"
#include "engine/scene/node3d.hpp"

#include <glm/mat4x4.hpp>

namespace engine {

// Bones that deform a skinned mesh: joint nodes live in the same model tree as the mesh.
struct Skin {
    std::vector<Node3D*> joints;
    std::vector<glm::mat4> inverse_bind;  // one per joint
};

class MeshInstance : public Node3D {
public:
    using Node3D::Node3D;

    MeshRef mesh;
    MaterialRef material_override;              // wins over everything when set
    std::vector<MaterialRef> surface_overrides; // by surface index; empty entries are skipped
    std::shared_ptr<Skin> skin;                 // for skinned meshes
    bool cast_shadow = true;
    // Casts its shadow but is never seen: a stand-in that throws a moving thing's shadow from where
    // it rests. A still shadow stays in the renderer's cached shadow map; a moving one is drawn
    // into it again every frame, and redraws whatever it falls on.
    bool shadow_only = false;
    // False: shaded as if no shadow fell on it (a thing that hovers above its own still shadow).
    bool receive_shadow = true;
    // Shown at the level of detail the renderer picks for the group; none: this instance alone
    // picks among its mesh's levels.
    std::shared_ptr<const DetailGroup> detail_group;

    // The material a surface is drawn with: override, else surface override, else the mesh's.
    const MaterialRef& active_material(size_t surface) const;
    void set_surface_override(size_t surface, MaterialRef material);
};

}  // namespace engine
