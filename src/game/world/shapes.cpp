// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/shapes.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

using engine::MeshInstance;
using engine::Node3D;

// The lookup takes the string_view as it is, because the map compares with std::less<>; only a new
// colour copies its text into a key. Keys are compared as text, so "ffd377" and "FFD377" would
// make two materials. The result is shared with the other shapes of that colour, so a change made
// through it would recolour them as well.
engine::MaterialRef ZuliShapes::material(std::string_view color) {
    auto it = materials.find(color);
    if (it != materials.end()) return it->second;
    auto made = std::make_shared<engine::Material>();
    made->albedo = engine::Color::hex(color);
    made->roughness = ROUGHNESS;
    made->specular = SPECULAR;
    materials.emplace(std::string(color), made);
    return made;
}

// The scale multiplies the mesh's own size. Boxes and orbs get their size from it, while
// cylinders, cones and rings carry their measures in the mesh and pass a scale of 1.
MeshInstance* ZuliShapes::shape(Node3D* parent, engine::MeshRef mesh, glm::vec3 pos, glm::vec3 scale_value,
                                std::string_view color) {
    auto* node = parent->make_child<MeshInstance>();
    node->mesh = std::move(mesh);
    node->material_override = material(color);
    node->position = pos;
    node->scale = scale_value;
    return node;
}

MeshInstance* ZuliShapes::box(Node3D* parent, glm::vec3 pos, glm::vec3 size, std::string_view color) {
    return shape(parent, engine::Mesh::box(), pos, size, color);
}

MeshInstance* ZuliShapes::orb(Node3D* parent, glm::vec3 pos, glm::vec3 size, std::string_view color) {
    // The sphere has a diameter of 1, so the scale is directly the diameter on each axis.
    return shape(parent, engine::Mesh::sphere(0.5f, 1.0f, 24, 12), pos, size, color);
}

MeshInstance* ZuliShapes::cylinder(Node3D* parent, glm::vec3 pos, float radius, float height,
                                   std::string_view color) {
    return shape(parent, engine::Mesh::cylinder(radius, radius, height, 32), pos, glm::vec3(1.0f), color);
}

MeshInstance* ZuliShapes::cone(Node3D* parent, glm::vec3 pos, float radius, float height,
                               std::string_view color) {
    return shape(parent, engine::Mesh::cylinder(0.025f, radius, height, 3), pos, glm::vec3(1.0f), color);
}

MeshInstance* ZuliShapes::rod(Node3D* parent, glm::vec3 a, glm::vec3 b, float radius,
                              std::string_view color) {
    glm::vec3 along = b - a;
    float length = glm::length(along);
    MeshInstance* node = cylinder(parent, (a + b) * 0.5f, radius, length, color);
    // A rod from (0,0,0) to (2,0,0) is centred on (1,0,0) with length 2, its y axis turned onto
    // +x. When both ends coincide the turn is skipped, since dividing by a zero length would give
    // no valid direction.
    if (length > 0.0f) node->set_orientation(Node3D::shortest_arc({0.0f, 1.0f, 0.0f}, along / length));
    return node;
}

MeshInstance* ZuliShapes::ring(Node3D* parent, glm::vec3 pos, float inner, float outer,
                               std::string_view color) {
    return shape(parent, engine::Mesh::torus(inner, outer, 24, 12), pos, glm::vec3(1.0f), color);
}

Node3D* ZuliShapes::group(Node3D* parent, glm::vec3 pos) {
    auto* node = parent->make_child<Node3D>();
    node->position = pos;
    return node;
}

void ZuliShapes::flower(Node3D* parent, glm::vec3 pos, std::string_view color, float size_value) {
    Node3D* emblem = group(parent, pos);
    emblem->scale = glm::vec3(size_value);
    for (int i = 0; i < 5; ++i) {
        float a = static_cast<float>(i) * glm::two_pi<float>() / 5.0f;
        // The petals sit 72 degrees apart, the first on +x, but are not turned: each keeps its
        // long side along x, unlike those of blossom().
        orb(emblem, {std::cos(a) * 0.2f, std::sin(a) * 0.2f, 0.0f}, {0.3f, 0.15f, 0.18f}, color);
    }
    orb(emblem, {0.0f, 0.0f, 0.06f}, {0.22f, 0.11f, 0.14f}, "ffd377");
}

Node3D* ZuliShapes::blossom(Node3D* parent, glm::vec3 pos, std::string_view color, std::string_view heart,
                            float size_value) {
    Node3D* emblem = group(parent, pos);
    emblem->scale = glm::vec3(size_value);
    for (int i = 0; i < 5; ++i) {
        // From straight up round the heart, each petal's length along its own direction.
        float a = glm::half_pi<float>() + static_cast<float>(i) * glm::two_pi<float>() / 5.0f;
        MeshInstance* petal =
            orb(emblem, {std::cos(a) * 0.21f, std::sin(a) * 0.21f, 0.0f}, {0.27f, 0.19f, 0.07f}, color);
        // Turning by the same angle as the placement points the petal's long x side outward. The
        // first petal, at 90 degrees, reaches from 0.075 to 0.345 above the centre, so the heart,
        // of radius 0.095, covers its inner end.
        petal->rotation.z = a;
    }
    orb(emblem, {0.0f, 0.0f, 0.04f}, {0.19f, 0.19f, 0.1f}, heart);
    return emblem;
}
