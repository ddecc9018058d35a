// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/frame_damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Works out which screen rectangles must be drawn again by keeping a record of each drawn surface
// from one update to the next. An item whose record differs byte for byte or field by field adds
// the area it covered and the area it covers now, and a record that this frame did not touch adds
// its last area and is dropped. Areas are boxes around projected corners, stretched along the
// light for shadow casters. The view itself is not compared, so a new camera, size or light needs
// reset() before the next update.
bool same_data(const InstanceData& a, const InstanceData& b) {
    return std::memcmp(&a, &b, sizeof(InstanceData)) == 0;
}

glm::vec3 corner(int c, glm::vec3 lo, glm::vec3 hi) {
    return {(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
}

struct PixelBox {
    // Starts inside out, so the first point added sets both ends.
    glm::vec2 lo{1e30f}, hi{-1e30f};
    void add(const glm::mat4& view_projection, glm::ivec2 size, glm::vec3 p) {
        glm::vec4 clip = view_projection * glm::vec4(p, 1.0f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        glm::vec2 px = (ndc * 0.5f + 0.5f) * glm::vec2(size);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    ScreenRect rect() const {
        // Far outside the view the numbers are only clipped, so keep them in int range first.
        auto to_int = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
        // Rounding outwards and one pixel more covers partly touched pixels: 10.3 to 20.2 becomes
        // 9 to 22, with the upper end exclusive.
        return {to_int(std::floor(lo.x)) - 1, to_int(std::floor(lo.y)) - 1, to_int(std::ceil(hi.x)) + 1,
                to_int(std::ceil(hi.y)) + 1};
    }
};

}  // namespace

uint64_t hash_bytes(uint64_t hash, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

ScreenRect screen_rect_of(const glm::mat4& view_projection, glm::ivec2 size, glm::vec3 lo, glm::vec3 hi) {
    PixelBox box;
    for (int c = 0; c < 8; ++c) box.add(view_projection, size, corner(c, lo, hi));
    return box.rect();
}

ScreenRect screen_area_with_shadow(const DamageView& view, glm::vec3 lo, glm::vec3 hi) {
    PixelBox box;
    for (int c = 0; c < 8; ++c) box.add(view.view_projection, view.size, corner(c, lo, hi));
    // A level or rising light never reaches the floor, and a nearly level one would make the
    // division below explode, so only the box itself counts then.
    if (view.shadowed && view.light_travel.y < -1e-3f) {
        // The box, widened by the soft edge, carried along the light down to the floor.
        glm::vec3 pad(view.shadow_blur);
        for (int c = 0; c < 8; ++c) {
            glm::vec3 p = corner(c, lo - pad, hi + pad);
            // The distance along the light to the floor: from y 3 to a floor at 0 with light (0.6,
            // -0.8, 0), t is 3.75 and the shadow lands 2.25 further along x. A corner already
            // below the floor stays where it is.
            float t = std::max(p.y - view.floor_y, 0.0f) / -view.light_travel.y;
            box.add(view.view_projection, view.size, p);
            box.add(view.view_projection, view.size, p + view.light_travel * t);
        }
    }
    return box.rect();
}

void merge_rects(std::vector<ScreenRect>& rects, size_t most) {
    std::erase_if(rects, [](const ScreenRect& r) { return r.empty(); });
    // Near neighbours are joined too: one larger rectangle costs less than two passes.
    constexpr int NEAR = 8;
    // The search starts over after each join, since the larger rectangle may now reach one already
    // passed. Each join removes a rectangle, so this ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].grown(NEAR).overlaps(rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
    }
    if (rects.size() > most) {
        ScreenRect all;
        for (const ScreenRect& r : rects) all = all.united(r);
        rects.assign(1, all);
    }
}

bool FrameDamage::update(const DrawList& list, const DamageView& view, std::vector<ScreenRect>& rects,
                         float most_fraction) {
    ++frame_;
    rects.clear();
    // After a whole redraw (a new view, perhaps) every place is measured again.
    bool partial = have_last_;
    for (const DrawItem& item : list.items) {
        const uint64_t pose = item.pose;
        auto [at, added] = records_.try_emplace(Key{item.node, item.first_index});
        Record& r = at->second;
        bool changed = added || r.seen != frame_ - 1 || r.mesh != item.mesh ||
                       r.index_count != item.index_count || r.mirrored != item.mirrored ||
                       r.casts_shadow != item.casts_shadow || r.pose != pose || !same_data(r.data, item.data);
        // The old area has to be taken here, before the record is overwritten below.
        if (changed && !added && r.seen == frame_ - 1) rects.push_back(r.area);
        if (changed || !partial) {
            r.mesh = item.mesh;
            r.index_count = item.index_count;
            r.mirrored = item.mirrored;
            r.casts_shadow = item.casts_shadow;
            r.data = item.data;
            r.pose = pose;
            r.area = item.casts_shadow
                         ? screen_area_with_shadow(view, item.world_min, item.world_max)
                         : screen_rect_of(view.view_projection, view.size, item.world_min, item.world_max);
            if (changed) rects.push_back(r.area);
        }
        r.seen = frame_;
    }
    // What is no longer drawn leaves its place (and its shadow's) to be drawn again.
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        if (it->second.seen == frame_ - 1) rects.push_back(it->second.area);
        it = records_.erase(it);
    }
    have_last_ = true;
    // Clipping comes first, so changes outside the view neither join others nor count towards the
    // area.
    for (ScreenRect& r : rects) r = r.clipped(view.size);
    merge_rects(rects);
    long area = 0;
    for (const ScreenRect& r : rects) area += r.area();
    long whole = long(view.size.x) * view.size.y;
    // At the default half, a 1000 by 600 view is drawn whole above 300000 changed pixels. With no
    // changes, `rects` stays empty and the result is true.
    if (!partial || static_cast<float>(area) > most_fraction * static_cast<float>(whole)) {
        rects.assign(1, ScreenRect{0, 0, view.size.x, view.size.y});
        return false;
    }
    return true;
}

}  // namespace engine
