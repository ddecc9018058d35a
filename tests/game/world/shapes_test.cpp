// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/shapes.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

using engine::MeshInstance;
using engine::Node3D;

namespace {

// The axis-aligned box a mesh instance covers in world space.
engine::Bounds world_bounds(const MeshInstance& m) {
    engine::Bounds local = m.mesh->bounds();
    glm::mat4 t = m.global_transform();
    // Starts inside out, so the first corner sets both ends.
    engine::Bounds out{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    // All eight corners are needed, since a turned mesh can have any of them outermost. The bits
    // of corner choose max or min for x, y and z: 5 is binary 101, so max x, min y, max z. For a
    // turned round shape the result may be larger than the shape itself.
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                    corner & 4 ? local.max.z : local.min.z};
        glm::vec3 w = glm::vec3(t * glm::vec4(p, 1.0f));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

void expect_near(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-5f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Lists each mesh before those below it and leaves out the node itself. The flower tests rely on
// this order: petals at 0 to 4, heart at 5.
std::vector<const MeshInstance*> meshes_below(const Node3D& node) {
    std::vector<const MeshInstance*> out;
    for (const auto& child : node.children()) {
        if (auto* m = dynamic_cast<const MeshInstance*>(child.get())) out.push_back(m);
        auto deeper = meshes_below(*child);
        out.insert(out.end(), deeper.begin(), deeper.end());
    }
    return out;
}

}  // namespace

TEST(ZuliShapes, OneSharedMaterialPerColourString) {
    engine::MaterialRef gold = ZuliShapes::material("ffd377");
    ASSERT_TRUE(gold);
    // Equal pointers, not merely equal colours. Changing a material that came from here therefore
    // changes every shape that wears it.
    EXPECT_EQ(ZuliShapes::material("ffd377"), gold);
    EXPECT_EQ(gold->albedo.to_hex(), "ffd377");
    EXPECT_FLOAT_EQ(gold->roughness, 0.82f);
    EXPECT_FLOAT_EQ(gold->specular, 0.15f);
    EXPECT_NE(ZuliShapes::material("ffd378"), gold);
    EXPECT_NE(ZuliShapes::material("FFD377"), gold) << "the key is the exact text";

    Node3D root;
    MeshInstance* a = ZuliShapes::box(&root, {}, glm::vec3(1.0f), "a1b2c3");
    MeshInstance* b = ZuliShapes::orb(&root, {}, glm::vec3(1.0f), "a1b2c3");
    // The material depends on the colour alone, so shapes of different kinds share it too.
    EXPECT_EQ(a->material_override, b->material_override);
    EXPECT_EQ(ZuliShapes::materials.at("a1b2c3"), a->material_override);
}

TEST(ZuliShapes, SolidsSpanTheirStatedSizes) {
    Node3D root;
    // Shifts every expected x by 1: the unit box at the origin spans 0.5 to 1.5. A shape that
    // ignored its parent would fail.
    root.position = {1.0f, 0.0f, 0.0f};  // shapes are placed relative to their parent
    struct Case {
        const char* what;
        MeshInstance* shape;
        glm::vec3 min, max;
    };
    // Boxes and orbs take full widths, so a ball of 0.4 reaches 0.2 each way, while cylinders and
    // cones take a radius and a full height. A ring takes its inner and outer radius: 0.3 and 0.5
    // leave a tube 0.2 thick, hence y from -0.1 to 0.1.
    const Case cases[] = {
        {"unit box",
         ZuliShapes::box(&root, {0, 0, 0}, {1, 1, 1}, "ffffff"),
         {0.5f, -0.5f, -0.5f},
         {1.5f, 0.5f, 0.5f}},
        {"flat box", ZuliShapes::box(&root, {0, 2, 3}, {2, 0.5f, 4}, "ffffff"), {0, 1.75f, 1}, {2, 2.25f, 5}},
        {"ball",
         ZuliShapes::orb(&root, {0, 0, 0}, glm::vec3(0.4f), "ffffff"),
         {0.8f, -0.2f, -0.2f},
         {1.2f, 0.2f, 0.2f}},
        {"ellipsoid",
         ZuliShapes::orb(&root, {0, 1, 0}, {2, 1, 0.5f}, "ffffff"),
         {0, 0.5f, -0.25f},
         {2, 1.5f, 0.25f}},
        {"cylinder",
         ZuliShapes::cylinder(&root, {0, 1, 0}, 0.5f, 2.0f, "ffffff"),
         {0.5f, 0, -0.5f},
         {1.5f, 2, 0.5f}},
        // Three corners from +z on: one at +z, two at -z/2, so a flat face looks to -z.
        {"cone",
         ZuliShapes::cone(&root, {0, 1, 0}, 1.0f, 2.0f, "ffffff"),
         {1.0f - 0.8660254f, 0, -0.5f},
         {1.0f + 0.8660254f, 2, 1}},
        {"ring",
         ZuliShapes::ring(&root, {0, 0, 0}, 0.3f, 0.5f, "ffffff"),
         {0.5f, -0.1f, -0.5f},
         {1.5f, 0.1f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.shape->mesh);
        EXPECT_EQ(c.shape->parent(), &root);
        engine::Bounds b = world_bounds(*c.shape);
        expect_near(b.min, c.min, "min");
        expect_near(b.max, c.max, "max");
    }
    // Each call adds exactly one direct child, with no helper nodes around it.
    EXPECT_EQ(root.children().size(), std::size(cases));
}

TEST(ZuliShapes, RodsRunFromEndToEnd) {
    Node3D root;
    MeshInstance* upright = ZuliShapes::rod(&root, {-1, 0.4f, -0.4f}, {-1, 1.2f, -0.4f}, 0.045f, "ffffff");
    // A rod is placed by its middle: (0.4 + 1.2) / 2 = 0.8. One that already runs straight up
    // keeps a rotation of exactly zero.
    expect_near(upright->position, {-1, 0.8f, -0.4f}, "upright centre");
    EXPECT_EQ(upright->rotation, glm::vec3(0.0f));
    engine::Bounds b = world_bounds(*upright);
    EXPECT_NEAR(b.max.y - b.min.y, 0.8f, 1e-5f);

    struct Case {
        glm::vec3 a, b;
    };
    // The second rod points straight down, where a cross product with the up axis is zero and
    // gives no axis to turn about. The first has length 3, so its ends lie 1.5 from the middle.
    for (const Case& c :
         {Case{{0, 0, 0}, {1, 2, 2}}, Case{{0.5f, 3, 0}, {0.5f, 1, 0}}, Case{{2, 1, -1}, {-1, 1, 3}}}) {
        MeshInstance* rod = ZuliShapes::rod(&root, c.a, c.b, 0.1f, "ffffff");
        glm::mat4 t = rod->global_transform();
        float half = glm::distance(c.a, c.b) / 2.0f;
        // The rod's local +y runs from a to b, so the order of the two ends matters and not just
        // the line between them.
        expect_near(glm::vec3(t * glm::vec4(0, half, 0, 1)), c.b, "top end");
        expect_near(glm::vec3(t * glm::vec4(0, -half, 0, 1)), c.a, "bottom end");
        // The matrix columns are the transformed axes. Length 1 means the thickness is not scaled,
        // so the radius stays as given.
        EXPECT_NEAR(glm::length(glm::vec3(t[0])), 1.0f, 1e-5f) << "no stretch";
        EXPECT_NEAR(glm::length(glm::vec3(t[2])), 1.0f, 1e-5f) << "no stretch";
    }
}

TEST(ZuliShapes, GroupsAreEmptyNodesInPlace) {
    Node3D root;
    Node3D* g = ZuliShapes::group(&root, {1, 2, 3});
    EXPECT_EQ(g->parent(), &root);
    EXPECT_EQ(g->position, glm::vec3(1, 2, 3));
    EXPECT_TRUE(g->children().empty());
    // A group is a plain node, so mesh walks pass through it without counting it.
    EXPECT_EQ(dynamic_cast<MeshInstance*>(g), nullptr);
}

TEST(ZuliShapes, FlowerHasFivePetalsRoundAGoldenHeart) {
    Node3D root;
    const glm::vec3 middle{1, 2, 3};
    ZuliShapes::flower(&root, middle, "efd183", 1.6f);
    // The six parts hang under one group, so a caller can move or hide the flower as a whole.
    ASSERT_EQ(root.children().size(), 1u);
    std::vector<const MeshInstance*> parts = meshes_below(root);
    ASSERT_EQ(parts.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const MeshInstance* petal = parts[static_cast<size_t>(i)];
        // Petals stand 72 degrees apart, beginning at +x, at a distance of 0.2 times the scale:
        // 0.2 * 1.6 = 0.32, so petal 0 is at x 1.32.
        float a = static_cast<float>(i) * 2.0f * 3.14159265f / 5.0f;
        glm::vec3 at = petal->global_position();
        expect_near(at, middle + 0.32f * glm::vec3(std::cos(a), std::sin(a), 0), "petal centre");
        EXPECT_EQ(petal->material_override, ZuliShapes::material("efd183"));
        // The petals are moved round the heart but not turned, so all five have the same box;
        // blossom, tested below, does turn them.
        EXPECT_EQ(petal->rotation, glm::vec3(0.0f));
        engine::Bounds b = world_bounds(*petal);
        expect_near(b.max - b.min, 1.6f * glm::vec3(0.3f, 0.15f, 0.18f), "petal size");
    }
    const MeshInstance* heart = parts[5];
    // The heart stands forward on +z, the side the flower faces, by 0.06 times the scale.
    expect_near(heart->global_position(), middle + glm::vec3(0, 0, 0.096f), "heart");
    EXPECT_EQ(heart->material_override, ZuliShapes::material("ffd377"));
}

TEST(ZuliShapes, BlossomPetalsPointOutFromAHeartOfItsOwnColour) {
    Node3D root;
    const glm::vec3 middle{1, 2, 3};
    Node3D* blossom = ZuliShapes::blossom(&root, middle, "efd183", "e0894a", 2.0f);
    ASSERT_EQ(blossom->parent(), &root);
    std::vector<const MeshInstance*> parts = meshes_below(root);
    ASSERT_EQ(parts.size(), 6u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const MeshInstance* petal = parts[i];
        EXPECT_EQ(petal->material_override, ZuliShapes::material("efd183"));
        // Its long axis points away from the heart, and it lies flat in the flower's plane.
        const glm::vec3 out = petal->global_position() - middle;
        const glm::vec3 long_axis = glm::vec3(petal->global_transform() * glm::vec4(1, 0, 0, 0));
        // Local x is the petal's long axis. The sign counts here, so a petal pointing in towards
        // the heart would fail.
        EXPECT_GT(glm::dot(glm::normalize(out), glm::normalize(long_axis)), 0.999f);
        EXPECT_NEAR(out.z, 0.0f, 1e-5f);
        engine::Bounds b = world_bounds(*petal);
        // Thickness along z must be under half the smaller of the petal's other two extents,
        // whichever way it is turned.
        EXPECT_LT(b.max.z - b.min.z, 0.5f * std::min(b.max.x - b.min.x, b.max.y - b.min.y));
    }
    // Fixes where the ring of petals begins: here the first is at the top, whereas flower puts its
    // first at +x.
    EXPECT_GT(parts[0]->global_position().y, middle.y + 0.3f);  // the first petal points up
    const MeshInstance* heart = parts[5];
    // The heart is 0.04 times the scale in front, 0.08 at scale 2. Its colour comes from the
    // caller, unlike flower's fixed gold.
    expect_near(heart->global_position(), middle + glm::vec3(0, 0, 0.08f), "heart");
    EXPECT_EQ(heart->material_override, ZuliShapes::material("e0894a"));
}
