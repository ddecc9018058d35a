// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/mesh.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <glm/geometric.hpp>
#include <string>

using engine::Mesh;
using engine::MeshRef;

namespace {

struct PrimitiveCase {
    std::string name;
    std::function<MeshRef()> make;
    glm::vec3 min, max;
    size_t triangles;  // exact count for the segment numbers given
};

// Test listings show a case by its name rather than as raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* out) { *out << c.name; }

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

void expect_near(glm::vec3 a, glm::vec3 b, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " axis " << i;
}

}  // namespace

TEST_P(Primitives, SpanTheirBoundsWithTheGivenSegments) {
    const PrimitiveCase& c = GetParam();
    MeshRef mesh = c.make();
    ASSERT_TRUE(mesh);
    engine::Bounds b = mesh->bounds();
    expect_near(b.min, c.min, "min");
    expect_near(b.max, c.max, "max");
    EXPECT_EQ(mesh->indices.size(), c.triangles * 3);
    ASSERT_EQ(mesh->surfaces.size(), 1u);
    EXPECT_EQ(mesh->surfaces[0].first_index, 0u);
    EXPECT_EQ(mesh->surfaces[0].index_count, mesh->indices.size());
    EXPECT_FALSE(mesh->surfaces[0].material);
    EXPECT_EQ(mesh->normals.size(), mesh->positions.size());
    EXPECT_FALSE(mesh->skinned());
}

// Every triangle must face away from the solid's centre (all these solids are star-shaped about
// the origin except the torus, checked against its tube centre), and agree with its normals.
TEST_P(Primitives, TrianglesTurnCounterClockwiseFromOutside) {
    const PrimitiveCase& c = GetParam();
    MeshRef mesh = c.make();
    const auto& p = mesh->positions;
    const auto& n = mesh->normals;
    bool torus = c.name == "torus";
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
        glm::vec3 face = glm::cross(p[b] - p[a], p[d] - p[a]);
        glm::vec3 centre = (p[a] + p[b] + p[d]) / 3.0f;
        glm::vec3 inside(0.0f);
        if (torus) {
            glm::vec3 flat(centre.x, 0.0f, centre.z);
            inside = glm::normalize(flat) * 0.4f;  // tube centre of the ring (0.3, 0.5)
        }
        ASSERT_GT(glm::dot(face, centre - inside), 0.0f) << c.name << " triangle " << i / 3;
        ASSERT_GT(glm::dot(face, n[a] + n[b] + n[d]), 0.0f) << c.name << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mesh, Primitives,
    ::testing::Values(PrimitiveCase{"box", [] { return Mesh::box(); }, glm::vec3(-0.5f), glm::vec3(0.5f), 12},
                      // 12 bands of 24 faces; the bands at the poles are fans of single triangles.
                      PrimitiveCase{"orb", [] { return Mesh::sphere(0.5f, 1.0f, 24, 12); }, glm::vec3(-0.5f),
                                    glm::vec3(0.5f), 24 * 2 * 11},
                      PrimitiveCase{"squashed",
                                    [] { return Mesh::sphere(1.0f, 0.5f, 8, 4); },
                                    {-1.0f, -0.25f, -1.0f},
                                    {1.0f, 0.25f, 1.0f},
                                    8 * 2 * 3},
                      // 32 side quads and two caps of 32 triangles.
                      PrimitiveCase{"cylinder",
                                    [] { return Mesh::cylinder(0.3f, 0.3f, 2.0f, 32); },
                                    {-0.3f, -1.0f, -0.3f},
                                    {0.3f, 1.0f, 0.3f},
                                    32 * 2 + 32 * 2},
                      // Corners at 0, 120 and 240 degrees from +z: x spans ±sin 120°, z from cos 120° to 1.
                      PrimitiveCase{"cone",
                                    [] { return Mesh::cylinder(0.025f, 1.0f, 1.0f, 3); },
                                    {-0.8660254f, -0.5f, -0.5f},
                                    {0.8660254f, 0.5f, 1.0f},
                                    3 * 2 + 3 * 2},
                      PrimitiveCase{"pointed",
                                    [] { return Mesh::cylinder(0.0f, 1.0f, 1.0f, 16); },
                                    {-1.0f, -0.5f, -1.0f},
                                    {1.0f, 0.5f, 1.0f},
                                    16 + 16},
                      PrimitiveCase{"torus",
                                    [] { return Mesh::torus(0.3f, 0.5f, 24, 12); },
                                    {-0.5f, -0.1f, -0.5f},
                                    {0.5f, 0.1f, 0.5f},
                                    24 * 12 * 2}),
    [](const auto& info) { return info.param.name; });

TEST(Mesh, PrimitivesAreSharedPerParameterSet) {
    EXPECT_EQ(Mesh::box(), Mesh::box());
    EXPECT_EQ(Mesh::sphere(0.5f, 1.0f, 24, 12), Mesh::sphere(0.5f, 1.0f, 24, 12));
    EXPECT_NE(Mesh::sphere(0.5f, 1.0f, 24, 12), Mesh::sphere(0.5f, 1.0f, 24, 10));
    EXPECT_EQ(Mesh::cylinder(0.2f, 0.2f, 1.0f, 32), Mesh::cylinder(0.2f, 0.2f, 1.0f, 32));
    EXPECT_NE(Mesh::cylinder(0.2f, 0.2f, 1.0f, 32), Mesh::cylinder(0.2f, 0.3f, 1.0f, 32));
    EXPECT_EQ(Mesh::torus(0.23f, 0.28f, 24, 12), Mesh::torus(0.23f, 0.28f, 24, 12));
    // A torus and a cylinder with the same four numbers are different solids.
    EXPECT_NE(static_cast<const void*>(Mesh::torus(0.2f, 0.3f, 1, 12).get()),
              static_cast<const void*>(Mesh::cylinder(0.2f, 0.3f, 1.0f, 12).get()));
}

// The three-sided cone has a corner on +z and a flat face looking towards -z, with one flat
// normal over the whole face so the tent and the ears look crisp.
TEST(Mesh, ThreeSidedConePointsACornerForwardAndAFaceBack) {
    MeshRef cone = Mesh::cylinder(0.025f, 0.5f, 1.0f, 3);
    glm::vec3 forward_most(0.0f, 0.0f, -1e9f);
    int back_facing = 0;
    for (size_t i = 0; i < cone->positions.size(); ++i) {
        const glm::vec3& p = cone->positions[i];
        if (p.y < -0.49f && p.z > forward_most.z) forward_most = p;
        const glm::vec3& n = cone->normals[i];
        if (std::abs(n.y) < 0.9f && n.z < -0.85f) {
            ++back_facing;
            EXPECT_NEAR(n.x, 0.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(forward_most.x, 0.0f, 1e-5f);
    EXPECT_NEAR(forward_most.z, 0.5f, 1e-5f);
    EXPECT_EQ(back_facing, 4);  // the four corners of the back face share its normal
}

TEST(Mesh, BoundsOfAnEmptyMeshAreZero) {
    Mesh empty;
    engine::Bounds b = empty.bounds();
    EXPECT_EQ(b.min, glm::vec3(0.0f));
    EXPECT_EQ(b.max, glm::vec3(0.0f));
}

// A primitive that is a stretch of a shared base must be exactly that base scaled, so drawing
// the base with the stretch shows the same solid.
TEST(Mesh, StretchedPrimitivesAreTheirBaseScaled) {
    struct Case {
        const char* name;
        MeshRef mesh;
        glm::vec3 stretch;
    };
    const Case cases[] = {
        {"orb", Mesh::sphere(0.5f, 1.0f, 24, 12), {0.5f, 0.5f, 0.5f}},
        {"flat orb", Mesh::sphere(0.3f, 0.2f, 24, 12), {0.3f, 0.1f, 0.3f}},
        {"cylinder", Mesh::cylinder(0.2f, 0.2f, 1.5f, 32), {0.2f, 1.5f, 0.2f}},
        {"cone", Mesh::cylinder(0.025f, 0.5f, 1.2f, 3), {0.5f, 1.2f, 0.5f}},
        {"ring", Mesh::torus(0.23f, 0.28f, 24, 12), glm::vec3(0.28f)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.mesh->stretched_from) << c.name;
        const Mesh& base = *c.mesh->stretched_from;
        EXPECT_FALSE(base.stretched_from) << c.name;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.mesh->stretch[i], c.stretch[i], 1e-6f) << c.name;
        ASSERT_EQ(base.positions.size(), c.mesh->positions.size()) << c.name;
        ASSERT_EQ(base.indices, c.mesh->indices) << c.name;
        for (size_t v = 0; v < base.positions.size(); ++v) {
            glm::vec3 scaled = base.positions[v] * c.mesh->stretch;
            ASSERT_LT(glm::distance(scaled, c.mesh->positions[v]), 1e-5f) << c.name << " vertex " << v;
            // Normals carry over through the inverse transpose of the stretch.
            glm::vec3 n = glm::normalize(base.normals[v] / c.mesh->stretch);
            ASSERT_GT(glm::dot(n, c.mesh->normals[v]), 0.9999f) << c.name << " vertex " << v;
        }
    }
    // Cylinders of one taper share one base; the unit ones are their own.
    EXPECT_EQ(Mesh::cylinder(0.1f, 0.1f, 0.4f, 32)->stretched_from,
              Mesh::cylinder(0.7f, 0.7f, 2.0f, 32)->stretched_from);
    EXPECT_FALSE(Mesh::cylinder(1.0f, 1.0f, 1.0f, 32)->stretched_from);
    EXPECT_FALSE(Mesh::box()->stretched_from);
}

// Round solids cast from a coarser copy of themselves; the copy must be the same solid (inside
// the original's box and filling most of it, faces turned outwards) with fewer faces, so a shadow
// keeps its size and place. Flat-faced and coarse ones cast from themselves.
TEST_P(Primitives, RoundOnesCastFromAFewerFacedCopyOfThemselves) {
    const PrimitiveCase& c = GetParam();
    MeshRef mesh = c.make();
    const bool round = c.name == "orb" || c.name == "cylinder" || c.name == "pointed" || c.name == "torus";
    ASSERT_EQ(mesh->shadow_proxy != nullptr, round) << c.name;
    if (!round) return;
    const Mesh& proxy = *mesh->shadow_proxy;
    EXPECT_LT(proxy.indices.size() * 2, mesh->indices.size() + 3) << "about half the faces or fewer";
    EXPECT_FALSE(proxy.shadow_proxy);
    engine::Bounds outer = mesh->bounds(), inner = proxy.bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(inner.min[axis], outer.min[axis] - 1e-5f) << c.name << " axis " << axis;
        EXPECT_LE(inner.max[axis], outer.max[axis] + 1e-5f) << c.name << " axis " << axis;
        EXPECT_GT(inner.max[axis] - inner.min[axis], 0.85f * (outer.max[axis] - outer.min[axis]))
            << c.name << " axis " << axis;
    }
    for (uint32_t index : proxy.indices) ASSERT_LT(index, proxy.positions.size());
}

// A stretched primitive is drawn as its base, so the base must carry the proxy too.
TEST(Mesh, StretchedRoundPrimitivesReachAProxyThroughTheirBase) {
    MeshRef orb = Mesh::sphere(0.5f, 1.0f, 24, 12);
    ASSERT_TRUE(orb->stretched_from);
    EXPECT_TRUE(orb->stretched_from->shadow_proxy);
}
