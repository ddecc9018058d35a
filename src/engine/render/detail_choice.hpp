// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which level of detail a mesh with coarser forms (Mesh::detail_levels) is drawn at: the coarsest
// whose error on the screen stays within a budget, with a margin either side of it, so a size near
// a threshold never flickers between two. The meshes of one DetailGroup share one level; once it
// is a coarser one, the shadow maps, whose soft edges hide more, take the next coarser still.
// Needs no GL.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine {

// How far a level may stray from the full mesh on the screen, in device pixels.
constexpr float DETAIL_ERROR_PX = 0.3f;
// A coarser level is taken once its error falls below (1 − margin) × the budget, and kept until it
// grows past (1 + margin) × the budget.
constexpr float DETAIL_MARGIN = 0.2f;

// errors_px[k]: how far level k strays on the screen, level 0 being the full mesh (0) and the
// errors growing; `previous` the level shown last frame (−1: none). Gives the level to show.
int choose_detail_level(std::span<const float> errors_px, int previous);

// The levels chosen last, by group (or by mesh node, for one in no group).
class DetailChoices {
  public:
    // Puts each item with coarser forms on its group's level in the main pass and, when that is
    // a coarser one, the next coarser in the shadow maps; its world box is kept (a coarser form
    // lies within it).
    void apply(DrawList& list, const glm::mat4& view_projection, glm::ivec2 size);
    void clear() {
        chosen_.clear();
        errors_.clear();
    }

  private:
    struct Chosen {
        int level = -1;
        long seen = 0;
    };
    std::unordered_map<const void*, Chosen> chosen_;
    std::unordered_map<const void*, std::vector<float>> errors_;  // this frame's, by group
    long frame_ = 0;
};

}  // namespace engine
