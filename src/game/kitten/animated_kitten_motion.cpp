// SPDX-License-Identifier: GPL-3.0-or-later
// How fast Nuvi's surface moves through each clip, measured once when the model is loaded, so
// that the frame loop draws a slow stretch of a clip (a breath, a sleep) as often as it moves a
// pixel and no more, and a quick one (a twitch of the ears, a hop) at the full idle rate.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/mesh_instance.hpp"
#include "game/kitten/animated_kitten.hpp"

namespace {

// Every so many vertices of each skinned mesh is followed: neighbours move together.
constexpr size_t VERTEX_STRIDE = 8;

struct Followed {
    const engine::MeshInstance* instance;
    std::vector<uint32_t> vertices;
};

void find_skinned(engine::Node3D& node, std::vector<Followed>& out) {
    if (auto* instance = dynamic_cast<engine::MeshInstance*>(&node);
        instance && instance->mesh && instance->mesh->skinned() && instance->skin) {
        Followed f{instance, {}};
        for (size_t v = 0; v < instance->mesh->positions.size(); v += VERTEX_STRIDE)
            f.vertices.push_back(static_cast<uint32_t>(v));
        out.push_back(std::move(f));
    }
    for (const auto& child : node.children()) find_skinned(*child, out);
}

// The followed vertices where the pose shown now puts them.
void pose_of(const std::vector<Followed>& followed, std::vector<glm::vec3>& out) {
    out.clear();
    std::vector<glm::mat4> joints;
    const engine::Skin* posed = nullptr;  // the meshes share one skin: its joints worked out once
    for (const Followed& f : followed) {
        const engine::Skin& skin = *f.instance->skin;
        if (&skin != posed) {
            posed = &skin;
            joints.clear();
            for (size_t j = 0; j < skin.joints.size(); ++j)
                joints.push_back((skin.joints[j] ? skin.joints[j]->global_transform() : glm::mat4(1.0f)) *
                                 (j < skin.inverse_bind.size() ? skin.inverse_bind[j] : glm::mat4(1.0f)));
        }
        const engine::Mesh& mesh = *f.instance->mesh;
        for (uint32_t v : f.vertices) {
            glm::vec4 p(0.0f);
            for (int k = 0; k < 4; ++k) {
                const size_t j = mesh.joints[v][k];
                if (j < joints.size())
                    p += mesh.weights[v][k] * (joints[j] * glm::vec4(mesh.positions[v], 1.0f));
            }
            out.emplace_back(p);
        }
    }
}

}  // namespace

void ZuliAnimatedKitten::measure_clip_speeds() {
    std::vector<Followed> followed;
    find_skinned(*model, followed);
    std::vector<glm::vec3> before, after;
    const float step = 1.0f / SPEED_SAMPLES;
    for (const auto& [key, name] : clips) {
        const float length = player->clip_length(name);
        std::vector<float>& speeds = clip_speeds_[key];
        player->play(name);
        player->advance(0.0f);
        pose_of(followed, before);
        for (float t = 0.0f; t < length; t += step) {
            player->advance(step);
            pose_of(followed, after);
            float fastest = 0.0f;
            for (size_t i = 0; i < before.size() && i < after.size(); ++i)
                fastest = std::max(fastest, glm::distance(before[i], after[i]));
            speeds.push_back(fastest / step);
            before.swap(after);
        }
    }
    current_clip.clear();  // the first animate() starts the clip of the mood afresh
}

float ZuliAnimatedKitten::surface_speed() const {
    constexpr float UNKNOWN = std::numeric_limits<float>::infinity();
    if (!player || moving || fade_left_ > 0.0f) return UNKNOWN;
    const auto found = clip_speeds_.find(current_clip);
    if (found == clip_speeds_.end() || found->second.empty()) return UNKNOWN;
    const std::vector<float>& speeds = found->second;
    // Now and the next few samples: until the next frame of slow motion is drawn at the latest.
    const size_t now = static_cast<size_t>(player->current_position() * SPEED_SAMPLES);
    float fastest = 0.0f;
    for (size_t k = 0; k < 4; ++k) fastest = std::max(fastest, speeds[(now + k) % speeds.size()]);
    return fastest;
}
