// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/detail_choice.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

int choose_detail_level(std::span<const float> errors_px, int previous) {
    int level = 0;
    for (size_t k = 1; k < errors_px.size(); ++k)
        if (errors_px[k] <= DETAIL_ERROR_PX * (1.0f - DETAIL_MARGIN)) level = static_cast<int>(k);
    if (previous > level && static_cast<size_t>(previous) < errors_px.size() &&
        errors_px[static_cast<size_t>(previous)] <= DETAIL_ERROR_PX * (1.0f + DETAIL_MARGIN))
        return previous;
    return level;
}

namespace {

// Device pixels per world unit at most, along the screen's axes (exact for an orthographic view).
float pixels_per_unit(const glm::mat4& view_projection, glm::ivec2 size) {
    const glm::vec3 row_x(view_projection[0][0], view_projection[1][0], view_projection[2][0]);
    const glm::vec3 row_y(view_projection[0][1], view_projection[1][1], view_projection[2][1]);
    return 0.5f * std::max(static_cast<float>(size.x) * glm::length(row_x),
                           static_cast<float>(size.y) * glm::length(row_y));
}

// The most a mesh unit grows to in the world under this transform.
float largest_scale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

const void* group_of(const DrawItem& item) {
    return item.node->detail_group ? static_cast<const void*>(item.node->detail_group.get())
                                   : static_cast<const void*>(item.node);
}

bool has_levels(const DrawItem& item) {
    return item.node && item.surface < UINT32_MAX && !item.mesh->detail_levels.empty();
}

void use_level(const Mesh& mesh, uint32_t surface, int level, uint32_t& first, uint32_t& count) {
    if (level <= 0) return;
    const size_t k = std::min(static_cast<size_t>(level), mesh.detail_levels.size()) - 1;
    const std::vector<IndexRange>& ranges = mesh.detail_levels[k].surfaces;
    if (surface >= ranges.size()) return;
    first = ranges[surface].first_index;
    count = ranges[surface].index_count;
}

}  // namespace

void DetailChoices::apply(DrawList& list, const glm::mat4& view_projection, glm::ivec2 size) {
    ++frame_;
    const float per_unit = pixels_per_unit(view_projection, size);
    // Each group's error at each level: the worst of its meshes (a mesh with fewer levels stays
    // at its coarsest). Kept from frame to frame, so a frame allocates nothing.
    for (auto& entry : errors_) entry.second.clear();
    for (const DrawItem& item : list.items) {
        if (!has_levels(item) || item.shadow_only) continue;
        const std::vector<DetailLevel>& levels = item.mesh->detail_levels;
        std::vector<float>& e = errors_[group_of(item)];
        if (e.empty()) e.push_back(0.0f);
        const float px = per_unit * largest_scale(item.data.model);
        if (e.size() < levels.size() + 1) e.resize(levels.size() + 1, e.back());
        for (size_t k = 1; k < e.size(); ++k)
            e[k] = std::max(e[k], levels[std::min(k, levels.size()) - 1].error * px);
    }
    std::erase_if(errors_, [](const auto& entry) { return entry.second.empty(); });
    for (auto& [group, e] : errors_) {
        Chosen& c = chosen_[group];
        c.level = choose_detail_level(e, c.level);
        c.seen = frame_;
    }
    std::erase_if(chosen_, [&](const auto& entry) { return entry.second.seen != frame_; });
    for (DrawItem& item : list.items) {
        if (!has_levels(item)) continue;
        const auto found = chosen_.find(group_of(item));
        // A group seen only in the shadows keeps its full form there.
        const int level = found == chosen_.end() ? 0 : found->second.level;
        use_level(*item.mesh, item.surface, level, item.first_index, item.index_count);
        // Close up, where the main pass wants every triangle, so does the shadow's outline.
        if (item.shadow_mesh == item.mesh && level > 0)
            use_level(*item.mesh, item.surface, level + 1, item.shadow_first_index, item.shadow_index_count);
    }
}

}  // namespace engine
