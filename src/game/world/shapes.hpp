// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one factory for the primitive solids the house, the props and the primitive kitten are made
// of. Every operation attaches the node it makes to `parent` (which must not be null) at once, places
// it there and returns it. One material per colour string is shared for the whole run.
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/material.hpp"
#include "engine/scene/mesh.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/scene/node3d.hpp"

class ZuliShapes {
  public:
    ZuliShapes() = delete;

    static constexpr float ROUGHNESS = 0.82f;
    static constexpr float SPECULAR = 0.15f;

    // Colour string -> material, filled on first request and never cleared. Cached materials are
    // never modified: recolour a shape by giving it another cached material.
    static inline std::map<std::string, engine::MaterialRef, std::less<>> materials;

    static engine::MaterialRef material(std::string_view color);

    // `mesh` shown with material(color), at `pos` with scale `scale_value`.
    static engine::MeshInstance* shape(engine::Node3D* parent, engine::MeshRef mesh, glm::vec3 pos,
                                       glm::vec3 scale_value, std::string_view color);
    // A box whose extents along x, y, z are `size`, centred on `pos`.
    static engine::MeshInstance* box(engine::Node3D* parent, glm::vec3 pos, glm::vec3 size,
                                     std::string_view color);
    // An ellipsoid whose diameters along x, y, z are `size`, centred on `pos`.
    static engine::MeshInstance* orb(engine::Node3D* parent, glm::vec3 pos, glm::vec3 size,
                                     std::string_view color);
    // An upright cylinder centred on `pos` (half its height above, half below).
    static engine::MeshInstance* cylinder(engine::Node3D* parent, glm::vec3 pos, float radius, float height,
                                          std::string_view color);
    // An upright three-sided pyramid with a tiny flat top; one corner points to +z.
    static engine::MeshInstance* cone(engine::Node3D* parent, glm::vec3 pos, float radius, float height,
                                      std::string_view color);
    // A cylinder of `radius` from point `a` to point `b`.
    static engine::MeshInstance* rod(engine::Node3D* parent, glm::vec3 a, glm::vec3 b, float radius,
                                     std::string_view color);
    // A flat torus (axis vertical) with hole radius `inner` and rim radius `outer`.
    static engine::MeshInstance* ring(engine::Node3D* parent, glm::vec3 pos, float inner, float outer,
                                      std::string_view color);
    // An empty node, to move, turn, scale and hide sets of shapes together.
    static engine::Node3D* group(engine::Node3D* parent, glm::vec3 pos);
    // The five-petal flower emblem, upright in its x-y plane and facing +z.
    static void flower(engine::Node3D* parent, glm::vec3 pos, std::string_view color,
                       float size_value = 1.0f);
    // A flower made to be told from afar: five flat petals pointing out from a round heart of
    // `heart` colour, upright in its x-y plane and facing +z; five petal meshes, then the heart.
    static engine::Node3D* blossom(engine::Node3D* parent, glm::vec3 pos, std::string_view color,
                                   std::string_view heart, float size_value = 1.0f);
};
