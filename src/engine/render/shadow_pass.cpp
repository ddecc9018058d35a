// SPDX-License-Identifier: GPL-3.0-or-later
// The shadow map: fitted around the scene, still casters cached in a map of their own, casters
// that moved lately drawn each frame over a copy of it.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/renderer_state.hpp"

namespace engine {

namespace {

// Beyond this many patches they become one around them all; kept high, since patches far apart
// (the kitten and a flower across the house) would make one as large as the map.
constexpr size_t MOST_PATCHES = 64;

}  // namespace

// Fits the shadow map around the scene, within the light's reach of the camera's view centre.
void Renderer::State::fit_shadow(const OrthographicCamera& camera) {
    setup.shadowed = false;
    setup.light_view_projection = glm::mat4(1.0f);
    setup.texel_world = 0.0f;
    if (!setup.has_shadow_light || list.empty()) return;
    glm::vec3 d = setup.light_travel[0];
    glm::vec3 centre = (list.bounds_min + list.bounds_max) * 0.5f;
    glm::vec3 eye = camera.global_position(), forward = camera.forward();
    glm::vec3 focus = eye + forward * glm::dot(centre - eye, forward);
    float reach = list.lights[0].light->shadow_max_distance;
    for (const LightItem& l : list.lights)
        if (l.light->shadow) {
            reach = l.light->shadow_max_distance;
            break;
        }
    // Snapped outwards to half units, so a small change of the scene box keeps the cached map.
    glm::vec3 lo = glm::floor(glm::max(list.bounds_min, focus - glm::vec3(reach)) * 2.0f) * 0.5f;
    glm::vec3 hi = glm::ceil(glm::min(list.bounds_max, focus + glm::vec3(reach)) * 2.0f) * 0.5f;
    glm::vec3 all_min = glm::floor(list.bounds_min * 2.0f) * 0.5f;
    glm::vec3 all_max = glm::ceil(list.bounds_max * 2.0f) * 0.5f;
    centre = glm::round((lo + hi) * 2.0f) * 0.25f;
    if (!glm::all(glm::lessThan(lo, hi))) return;
    glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(centre - d, centre, up);
    glm::vec3 area_lo(1e30f), area_hi(-1e30f), all_lo(1e30f), all_hi(-1e30f);
    for (int c = 0; c < 8; ++c) {
        glm::vec3 a((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
        glm::vec3 b((c & 1) ? all_max.x : all_min.x, (c & 2) ? all_max.y : all_min.y,
                    (c & 4) ? all_max.z : all_min.z);
        glm::vec3 pa(view * glm::vec4(a, 1.0f)), pb(view * glm::vec4(b, 1.0f));
        area_lo = glm::min(area_lo, pa);
        area_hi = glm::max(area_hi, pa);
        all_lo = glm::min(all_lo, pb);
        all_hi = glm::max(all_hi, pb);
    }
    // A margin so soft edges at the rim still find texels; depth spans every caster.
    float margin = 0.02f * std::max(area_hi.x - area_lo.x, area_hi.y - area_lo.y) + 0.05f;
    glm::mat4 projection = glm::ortho(area_lo.x - margin, area_hi.x + margin, area_lo.y - margin,
                                      area_hi.y + margin, -all_hi.z - 1.0f, -all_lo.z + 1.0f);
    setup.light_view_projection = projection * view;
    setup.texel_world = (std::max(area_hi.x - area_lo.x, area_hi.y - area_lo.y) + 2.0f * margin) /
                        static_cast<float>(shadows.SIZE);
    setup.shadowed = true;
}

// Splits the casters into still ones (the cached map) and ones that moved lately, decides
// whether the cached map must be drawn again, and finds the patches of the map the moving ones
// cover (a few texels wider for the filter): there the map of all casters differs from the still one.
void Renderer::State::split_casters() {
    shadows.still_casters.clear();
    shadows.moving_casters.clear();
    shadows.covered.clear();
    shadows.redraw_still = false;
    if (!setup.shadowed) return;
    ensure_shadow_targets();
    for (size_t i = 0; i < main_items.size(); ++i) {
        const DrawItem& item = main_items[i];
        if (!item.casts_shadow) continue;
        DrawItem& caster =
            (item_moving[i] ? shadows.moving_casters : shadows.still_casters).emplace_back(item);
        if (item.shadow_mesh) {
            caster.mesh = item.shadow_mesh;
            caster.first_index = item.shadow_first_index;
            caster.index_count = item.shadow_index_count;
        }
    }

    // Casters sharing a shadow mesh drawn together, whichever copy the main pass draws them from.
    auto by_batch = [](const DrawItem& a, const DrawItem& b) {
        if (batch_order(a, b)) return true;
        if (batch_order(b, a)) return false;
        if (a.node != b.node) return std::less<const MeshInstance*>()(a.node, b.node);
        return a.first_index < b.first_index;
    };
    std::sort(shadows.still_casters.begin(), shadows.still_casters.end(), by_batch);
    std::sort(shadows.moving_casters.begin(), shadows.moving_casters.end(), by_batch);

    uint64_t signature =
        hash_bytes(HASH_START, glm::value_ptr(setup.light_view_projection), sizeof(glm::mat4));
    for (const DrawItem& item : shadows.still_casters) {
        signature = hash_bytes(signature, &item.mesh, sizeof item.mesh);
        signature = hash_bytes(signature, &item.first_index, sizeof item.first_index);
        signature = hash_bytes(signature, glm::value_ptr(item.data.model), sizeof(glm::mat4));
        signature = hash_bytes(signature, &item.pose, sizeof item.pose);
    }
    shadows.redraw_still = !shadows.still_valid || signature != shadows.signature;
    shadows.signature = signature;

    for (const DrawItem& item : shadows.moving_casters) {
        TexelRect r = texel_box(item.world_min, item.world_max, 3);
        if (r.x1 > r.x0 && r.y1 > r.y0) shadows.covered.push_back(r);
    }
    // A shape's parts overlap one another: one patch for them all is one copy instead of many.
    merge_rects(shadows.covered, MOST_PATCHES);
}

// The shadow map's texels a world box covers, `grow` texels wider all round, clipped to the map.
render_detail::TexelRect Renderer::State::texel_box(glm::vec3 lo, glm::vec3 hi, int grow) const {
    glm::vec2 a(1e30f), b(-1e30f);
    for (int c = 0; c < 8; ++c) {
        glm::vec3 corner((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
        glm::vec4 clip = setup.light_view_projection * glm::vec4(corner, 1.0f);
        glm::vec2 texel = (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(shadows.SIZE);
        a = glm::min(a, texel);
        b = glm::max(b, texel);
    }
    a = glm::clamp(a, glm::vec2(-1e6f), glm::vec2(1e6f));
    b = glm::clamp(b, glm::vec2(-1e6f), glm::vec2(1e6f));
    TexelRect r{static_cast<int>(a.x) - grow, static_cast<int>(a.y) - grow, static_cast<int>(b.x) + grow + 1,
                static_cast<int>(b.y) + grow + 1};
    return {std::clamp(r.x0, 0, shadows.SIZE), std::clamp(r.y0, 0, shadows.SIZE),
            std::clamp(r.x1, 0, shadows.SIZE), std::clamp(r.y1, 0, shadows.SIZE)};
}

void Renderer::State::shadow_pass() {
    shadows.source = nullptr;
    if (!setup.shadowed) return;
    glViewport(0, 0, shadows.SIZE, shadows.SIZE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Only faces turned to the light: on closed shapes they are the nearest anyway, and the
    // triangles turned away cost setup on the driver's one thread for nothing.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (int k = 0; k < 2; ++k) {
        glUseProgram(depth[k].id);
        glUniformMatrix4fv(depth[k].light_view_projection, 1, GL_FALSE,
                           glm::value_ptr(setup.light_view_projection));
    }
    int& calls = stats.shadow_draw_calls;
    if (shadows.redraw_still) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadows.still.framebuffer);
        glClear(GL_DEPTH_BUFFER_BIT);
        draw_batches(shadows.still_casters, shadows.still_first, true, calls);
        shadows.still_valid = true;
        shadows.all_stale = true;
        stats.shadow_map_redrawn = true;
    }
    shadows.source = &shadows.still;
    if (!shadows.moving_casters.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, shadows.still.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadows.all.framebuffer);
        auto restore = [](const TexelRect& r) {
            glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT,
                              GL_NEAREST);
        };
        if (shadows.all_stale) {
            restore({0, 0, shadows.SIZE, shadows.SIZE});
            shadows.all_stale = false;
        } else {
            shadows.restore = shadows.all_dirty;
            shadows.restore.insert(shadows.restore.end(), shadows.covered.begin(), shadows.covered.end());
            merge_rects(shadows.restore, MOST_PATCHES);
            for (const TexelRect& r : shadows.restore) restore(r);
        }
        std::swap(shadows.all_dirty, shadows.covered);
        glBindFramebuffer(GL_FRAMEBUFFER, shadows.all.framebuffer);
        draw_batches(shadows.moving_casters, shadows.moving_first, true, calls);
        shadows.source = &shadows.all;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine
