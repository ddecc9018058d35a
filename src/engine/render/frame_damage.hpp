// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which parts of the view changed since the last frame, so only those are drawn again. Compares
// every drawn surface with what it was last frame (place, pose, colour) and gives the screen
// rectangles that changed ones covered then and now, with the shadow each casts. Needs no GL.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

#include "engine/input/screen_rect.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

// How the view looks at the world this frame.
struct DamageView {
    glm::mat4 view_projection{1.0f};
    glm::ivec2 size{0};
    bool shadowed = false;
    glm::vec3 light_travel{0.0f, -1.0f, 0.0f};  // the way the shadowing light travels
    float floor_y = 0.0f;                       // no shadow falls below this
    float shadow_blur = 0.0f;                   // world units a shadow's soft edge reaches out
};

// FNV-1a over bytes, to tell cheaply whether what the renderer keeps still matches: start from
// HASH_START and feed each piece in turn.
constexpr uint64_t HASH_START = 1469598103934665603ull;
uint64_t hash_bytes(uint64_t hash, const void* data, size_t bytes);

// The screen box of a world box, a pixel wider all round, not clipped.
ScreenRect screen_rect_of(const glm::mat4& view_projection, glm::ivec2 size, glm::vec3 lo, glm::vec3 hi);
// The screen box of a world box and of the shadow it throws down to the floor.
ScreenRect screen_area_with_shadow(const DamageView& view, glm::vec3 lo, glm::vec3 hi);
// Joins overlapping (or nearly touching) rectangles until none overlap; beyond `most` of them,
// the box around them all.
void merge_rects(std::vector<ScreenRect>& rects, size_t most = 12);

class FrameDamage {
  public:
    // Forget the last frame: the next update reports the whole view.
    void reset() { have_last_ = false; }
    // Compares this frame's items (with the list's joint matrices) against the last frame's and
    // fills `rects` with the merged, clipped rectangles to draw again. False when the whole view
    // must be drawn: nothing to compare with, or changes over more than `most_fraction` of it.
    bool update(const DrawList& list, const DamageView& view, std::vector<ScreenRect>& rects,
                float most_fraction = 0.5f);

  private:
    struct Key {
        const MeshInstance* node;
        uint32_t first_index;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.node) ^ (size_t(k.first_index) * 0x9e3779b97f4a7c15ull);
        }
    };
    struct Record {
        const Mesh* mesh = nullptr;
        uint32_t index_count = 0;
        bool mirrored = false;
        bool casts_shadow = true;
        InstanceData data{};
        uint64_t pose = 0;  // hash of the joint matrices, 0 when not skinned
        ScreenRect area;    // last drawn at, shadow included
        long seen = -1;
    };

    std::unordered_map<Key, Record, KeyHash> records_;
    bool have_last_ = false;
    long frame_ = 0;
};

}  // namespace engine
