// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/mesh.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <mutex>
#include <tuple>

namespace engine {

// Measures triangle meshes and generates the primitive solids. extent() and face_normals() keep
// their first result, so vertices and indices must not change afterwards. The round primitives
// clamp their segment counts, look up a unit-sized base where one applies, then go through
// cached(), which builds each parameter set under a lock and keeps it. The makers feed vertices to
// MeshBuilder, which settles the winding, and any shadow proxy or stretch is attached before the
// mesh is shared as const.
Bounds Mesh::bounds() const {
    // A mesh without vertices reports a zero box at the origin.
    if (positions.empty()) return {};
    Bounds b{positions.front(), positions.front()};
    for (const glm::vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

const std::vector<glm::vec3>& Mesh::face_normals() const {
    if (face_normals_made_) return face_normals_;
    // A flag records that the work is done, since an empty list is also the right answer for a
    // mesh without triangles.
    face_normals_made_ = true;
    face_normals_.assign(indices.size() / 3, glm::vec3(0.0f));
    for (size_t k = 0; k < face_normals_.size(); ++k) {
        const uint32_t a = indices[3 * k], b = indices[3 * k + 1], c = indices[3 * k + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        const float length = glm::length(n);
        if (length > 0.0f && std::isfinite(length)) face_normals_[k] = n / length;
    }
    return face_normals_;
}

const RangeExtent& Mesh::extent(uint32_t first_index, uint32_t index_count) const {
    // A linear search by exact range: overlapping ranges get separate entries.
    for (const RangeExtent& e : extents_)
        if (e.first_index == first_index && e.index_count == index_count) return e;
    RangeExtent& e = extents_.emplace_back();
    e.first_index = first_index;
    e.index_count = index_count;
    // Without one weight entry per vertex the range is measured as rigid, because the loop below
    // reads weights[v] unchecked.
    const bool skin = skinned() && weights.size() == positions.size();
    // The flag makes the first point replace the default zero box; otherwise every box would also
    // take in the origin.
    auto grow = [](Bounds& b, bool& empty, glm::vec3 p) {
        b.min = empty ? p : glm::min(b.min, p);
        b.max = empty ? p : glm::max(b.max, p);
        empty = false;
    };
    std::vector<char> joint_used;
    std::vector<Bounds> joint_box;
    // Adding in size_t keeps the sum from wrapping at 32 bits, and the cap ignores any part of the
    // range past the index list.
    const size_t end = std::min<size_t>(size_t(first_index) + index_count, indices.size());
    for (size_t i = first_index; i < end; ++i) {
        const uint32_t v = indices[i];
        if (v >= positions.size()) continue;
        const glm::vec3 p = positions[v];
        grow(e.box, e.empty, p);
        if (!skin) continue;
        for (int k = 0; k < 4; ++k) {
            const float w = weights[v][k];
            // A negative weight is recorded before it is skipped: it adds nothing to the joint's
            // own box, so the flag is the only sign that these boxes are not enough.
            if (w < 0.0f) e.negative_weights = true;
            if (w <= 0.0f) continue;
            const size_t j = joints[v][k];
            // The mesh holds no joint count, so both tables grow together to the highest joint
            // index met.
            if (j >= joint_used.size()) {
                joint_used.resize(j + 1, 0);
                joint_box.resize(j + 1);
            }
            bool unused = !joint_used[j];
            grow(joint_box[j], unused, p);
            joint_used[j] = 1;
        }
    }
    // Packs the sparse table in ascending joint order: if only joints 0 and 5 move vertices, two
    // boxes are stored.
    for (size_t j = 0; j < joint_used.size(); ++j)
        if (joint_used[j]) e.joint_boxes.push_back({static_cast<uint16_t>(j), joint_box[j]});
    return e;
}

namespace {

// Below this many faces a solid of revolution reads as faceted (tent, ears), so each face keeps
// its own flat normal instead of a smoothed one.
constexpr int FLAT_BELOW_RADIAL = 8;

// Collects vertices and triangles for one primitive. Vertices must be added before the triangles
// that index them, with non-zero normals, because triangle() reads both positions and normals to
// choose the winding.
class MeshBuilder {
  public:
    uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(glm::normalize(n));
        mesh_.uvs.push_back(uv);
        return static_cast<uint32_t>(mesh_.positions.size() - 1);
    }

    // Adds a triangle wound counter-clockwise as seen from the side its normals point to;
    // triangles without area (pole fans) are dropped.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& p = mesh_.positions;
        glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The cross product's length is twice the area, so this drops triangles whose doubled area
        // is below 1e-7.
        if (glm::dot(face, face) < 1e-14f) return;
        const auto& n = mesh_.normals;
        // The summed corner normals tell which side is outside, so callers may pass corners in
        // either direction.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // Corners must follow the outline, since the quad is split along a-c. If two neighbours
    // coincide, one half has no area and is dropped while the other remains.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    std::shared_ptr<Mesh> finish() {
        // One surface covers all the indices and has no material. The mesh is then moved out, so a
        // builder finishes only once.
        mesh_.surfaces.push_back({0, static_cast<uint32_t>(mesh_.indices.size()), nullptr});
        return std::make_shared<Mesh>(std::move(mesh_));
    }

  private:
    Mesh mesh_;
};

// The direction about the vertical axis of corner i of n: corner 0 on +z, the next towards +x.
glm::vec3 around(int i, int n) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
    return {std::sin(a), 0.0f, std::cos(a)};
}

// Each face has its own four vertices, 24 in all, because the corners need a different normal on
// each face.
std::shared_ptr<Mesh> make_box() {
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            // The other two axes span the face: for axis 0, u runs along y and v along z. Their
            // cross product points to the positive side, so triangle() flips the winding when sign
            // is -1.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            glm::vec3 c = n * 0.5f;
            uint32_t i0 = b.vertex(c - u - v, n, {0, 0});
            uint32_t i1 = b.vertex(c + u - v, n, {1, 0});
            uint32_t i2 = b.vertex(c + u + v, n, {1, 1});
            uint32_t i3 = b.vertex(c - u + v, n, {0, 1});
            b.quad(i0, i1, i2, i3);
        }
    }
    return b.finish();
}

std::shared_ptr<Mesh> make_sphere(float radius, float height, int radial, int rings) {
    MeshBuilder b;
    float half = height * 0.5f;
    // The normal of an ellipsoid follows position divided by the squared half-axes; the plain
    // position would tilt wrongly when height is not twice the radius.
    glm::vec3 inv_sq(1.0f / (radius * radius), 1.0f / (half * half), 1.0f / (radius * radius));
    // One extra column repeats the first position, so that u can reach 1 at the seam instead of
    // running back to 0.
    int row = radial + 1;
    for (int r = 0; r <= rings; ++r) {
        float t = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        float y = std::cos(t) * half;
        float ring_radius = std::sin(t) * radius;
        for (int s = 0; s <= radial; ++s) {
            glm::vec3 p = around(s, radial) * ring_radius + glm::vec3(0.0f, y, 0.0f);
            glm::vec3 n = r == 0 ? glm::vec3(0, 1, 0) : r == rings ? glm::vec3(0, -1, 0) : p * inv_sq;
            b.vertex(p, n, {static_cast<float>(s) / radial, static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < radial; ++s) {
            uint32_t i0 = r * row + s;
            // In the pole rows one edge of the quad shrinks to a point and triangle() drops that
            // half. A unit sphere with 8 faces around and 4 rings keeps 48 of 64 triangles.
            b.quad(i0, i0 + 1, i0 + row + 1, i0 + row);
        }
    return b.finish();
}

std::shared_ptr<Mesh> make_cylinder(float top, float bottom, float height, int radial) {
    MeshBuilder b;
    float half = height * 0.5f;
    glm::vec3 up(0.0f, half, 0.0f);
    // The side leans in by (bottom - top) over the height; the smooth normal tilts up by as much.
    float lean = height > 0.0f ? (bottom - top) / height : 0.0f;
    if (radial < FLAT_BELOW_RADIAL) {
        for (int s = 0; s < radial; ++s) {
            glm::vec3 d0 = around(s, radial), d1 = around(s + 1, radial);
            glm::vec3 tl = d0 * top + up, tr = d1 * top + up, br = d1 * bottom - up, bl = d0 * bottom - up;
            glm::vec3 mid = glm::normalize(d0 + d1);
            // The middle of a flat face is nearer the axis than its corners by the factor dot(mid,
            // d0), so the tilt shrinks too. A four-sided cone with radius and height 1 has lean 1
            // but tilts by about 0.707.
            glm::vec3 n = glm::normalize(mid + glm::vec3(0.0f, lean * glm::dot(mid, d0), 0.0f));
            float u0 = static_cast<float>(s) / radial, u1 = static_cast<float>(s + 1) / radial;
            b.quad(b.vertex(bl, n, {u0, 0}), b.vertex(br, n, {u1, 0}), b.vertex(tr, n, {u1, 1}),
                   b.vertex(tl, n, {u0, 1}));
        }
    } else {
        uint32_t first = 0;
        for (int s = 0; s <= radial; ++s) {
            glm::vec3 d = around(s, radial);
            glm::vec3 n = d + glm::vec3(0.0f, lean, 0.0f);
            float u = static_cast<float>(s) / radial;
            // Top and bottom vertices alternate, so column s has its top at first + 2s and its
            // bottom right after; the quads below rely on this order.
            uint32_t i = b.vertex(d * top + up, n, {u, 1});
            b.vertex(d * bottom - up, n, {u, 0});
            if (s == 0) first = i;
        }
        for (int s = 0; s < radial; ++s) {
            uint32_t t0 = first + 2 * s;
            b.quad(t0 + 1, t0 + 3, t0 + 2, t0);
        }
    }
    for (float sign : {1.0f, -1.0f}) {
        float r = sign > 0.0f ? top : bottom;
        // An end without radius is a cone's tip and gets no cap.
        if (r <= 0.0f) continue;
        glm::vec3 n(0.0f, sign, 0.0f);
        uint32_t centre = b.vertex(up * sign, n, {0.5f, 0.5f});
        for (int s = 0; s < radial; ++s) {
            glm::vec3 d0 = around(s, radial), d1 = around(s + 1, radial);
            // Caps use their own vertices with vertical normals, which keeps the rim a hard edge
            // against the side.
            uint32_t a = b.vertex(d0 * r + up * sign, n, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
            uint32_t c = b.vertex(d1 * r + up * sign, n, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
            // Going from +z towards +x is counter-clockwise seen from above, which suits the top
            // cap; triangle() reverses the bottom one.
            b.triangle(centre, a, c);
        }
    }
    return b.finish();
}

std::shared_ptr<Mesh> make_torus(float inner, float outer, int rings, int ring_segments) {
    MeshBuilder b;
    // The tube's centre circle lies midway between hole and rim: inner 0.5 and outer 1 give radius
    // 0.75 with a tube of 0.25.
    float centre_radius = (inner + outer) * 0.5f;
    float tube = (outer - inner) * 0.5f;
    // Both directions repeat their first vertex at the end, so u and v each run fully from 0 to 1.
    int row = ring_segments + 1;
    for (int r = 0; r <= rings; ++r) {
        glm::vec3 d = around(r, rings);
        for (int s = 0; s <= ring_segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(ring_segments);
            glm::vec3 n = d * std::cos(a) + glm::vec3(0.0f, std::sin(a), 0.0f);
            b.vertex(d * centre_radius + n * tube, n,
                     {static_cast<float>(r) / rings, static_cast<float>(s) / ring_segments});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < ring_segments; ++s) {
            uint32_t i0 = r * row + s;
            b.quad(i0, i0 + 1, i0 + row + 1, i0 + row);
        }
    return b.finish();
}

// Round primitives with at least this many segments around cast their shadows from one with half
// as many, never fewer than the floor given.
constexpr int SHADOW_PROXY_FROM = 16;

// 24 segments become 12. As proxies start at 16 segments around, halving that count never goes
// below 8, so a smooth cylinder's proxy is not built with flat faces.
int coarser(int segments, int floor) {
    return std::max(floor, segments / 2);
}

bool wants_proxy(int segments) {
    return segments >= SHADOW_PROXY_FROM;
}

// Changes the mesh in place and returns the same pointer, so a caller may ignore the result.
std::shared_ptr<Mesh> with_shadow_proxy(std::shared_ptr<Mesh> mesh, std::shared_ptr<Mesh> proxy) {
    mesh->shadow_proxy = std::move(proxy);
    return mesh;
}

// Every primitive made so far, by its parameters; they live for the whole run.
template <class Key, class Make>
std::shared_ptr<const Mesh> cached(const Key& key, Make make) {
    // These statics exist once per pair of Key and Make types. Each lambda has its own type, so
    // spheres and tori do not share a map even though their key tuples have the same type.
    static std::mutex lock;
    static std::map<Key, std::shared_ptr<const Mesh>> made;
    // Held while make() runs, so two threads cannot build the same mesh twice. make() must not
    // call back into the same cached() instance, since this mutex cannot be locked again by its
    // holder.
    std::lock_guard guard(lock);
    auto& slot = made[key];
    if (!slot) slot = make();
    return slot;
}

// Records that `mesh` is `base` scaled by `stretch`, when it is a real stretch of another mesh.
std::shared_ptr<const Mesh> stretched(std::shared_ptr<Mesh> mesh, std::shared_ptr<const Mesh> base,
                                      glm::vec3 stretch) {
    // A flat or negative scale is not recorded, so such a mesh stands on its own.
    if (base && base != mesh && glm::all(glm::greaterThan(stretch, glm::vec3(1e-6f)))) {
        mesh->stretched_from = std::move(base);
        mesh->stretch = stretch;
    }
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::box() {
    return cached(0, make_box);
}

std::shared_ptr<const Mesh> Mesh::sphere(float radius, float height, int radial, int rings) {
    // Clamping comes before the key is made, so requests for 1 and 3 faces share one mesh.
    radial = std::max(radial, 3);
    rings = std::max(rings, 2);
    // The unit sphere is the base of all others and returns here, which ends the recursion below.
    if (radius == 1.0f && height == 2.0f)
        return cached(std::tuple(radius, height, radial, rings), [&] {
            auto mesh = make_sphere(1.0f, 2.0f, radial, rings);
            if (!wants_proxy(radial)) return mesh;
            return with_shadow_proxy(mesh, make_sphere(1.0f, 2.0f, coarser(radial, 8), coarser(rings, 4)));
        });
    auto base = sphere(1.0f, 2.0f, radial, rings);
    return cached(std::tuple(radius, height, radial, rings), [&] {
        auto mesh = make_sphere(radius, height, radial, rings);
        if (wants_proxy(radial))
            with_shadow_proxy(mesh, make_sphere(radius, height, coarser(radial, 8), coarser(rings, 4)));
        // Height is halved because the base is 2 high: radius 2 and height 3 give a stretch of (2,
        // 1.5, 2).
        return stretched(mesh, base, {radius, height * 0.5f, radius});
    });
}

std::shared_ptr<const Mesh> Mesh::cylinder(float top_radius, float bottom_radius, float height, int radial) {
    radial = std::max(radial, 3);
    // Scaling keeps the ratio of the radii, so each taper needs its own base: radii 0.5 over 2
    // with height 3 use a base of 0.25 over 1, stretched by (2, 3, 2).
    float taper = bottom_radius > 0.0f ? top_radius / bottom_radius : 0.0f;
    // A cylinder with no bottom radius has nothing to divide by, so it gets no base.
    bool is_base = bottom_radius <= 0.0f || (bottom_radius == 1.0f && height == 1.0f);
    // Fetched before cached() is entered: the recursive call takes the same lock, and inside the
    // lambda it would already be held.
    std::shared_ptr<const Mesh> base = is_base ? nullptr : cylinder(taper, 1.0f, 1.0f, radial);
    return cached(std::tuple(top_radius, bottom_radius, height, radial), [&] {
        auto mesh = make_cylinder(top_radius, bottom_radius, height, radial);
        if (wants_proxy(radial))
            with_shadow_proxy(mesh, make_cylinder(top_radius, bottom_radius, height, coarser(radial, 8)));
        return stretched(mesh, base, {bottom_radius, height, bottom_radius});
    });
}

std::shared_ptr<const Mesh> Mesh::torus(float inner, float outer, int rings, int ring_segments) {
    rings = std::max(rings, 3);
    ring_segments = std::max(ring_segments, 3);
    bool is_base = outer <= 0.0f || outer == 1.0f;
    // The hole-to-rim ratio picks the base, again before the lock is taken: inner 1 and outer 2
    // use a torus of 0.5 and 1, scaled by 2 on all axes.
    std::shared_ptr<const Mesh> base = is_base ? nullptr : torus(inner / outer, 1.0f, rings, ring_segments);
    return cached(std::tuple(inner, outer, rings, ring_segments), [&] {
        auto mesh = make_torus(inner, outer, rings, ring_segments);
        if (wants_proxy(rings))
            with_shadow_proxy(mesh, make_torus(inner, outer, coarser(rings, 8), coarser(ring_segments, 4)));
        return stretched(mesh, base, glm::vec3(outer));
    });
}

}  // namespace engine
