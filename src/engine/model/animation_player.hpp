// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Skeletal clips and the player that poses a model's nodes with them. The player never runs by
// itself: its owner calls advance() with each frame's time step, so a paused game holds its pose.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node3d.hpp"

namespace engine {

// A node's local transform with its rotation kept as a quaternion.
struct JointPose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

enum class TrackPath { TRANSLATION, ROTATION, SCALE };

// How values between two keys are found, as glTF samplers define it.
enum class Interpolation { LINEAR, STEP, CUBICSPLINE };

// The keys of one property of one node. Values are (x, y, z, 0) for translation and scale and
// (x, y, z, w) quaternions for rotation; a cubic spline stores three values per key: in-tangent,
// value, out-tangent.
struct AnimationTrack {
    Node3D* target = nullptr;  // an observer into the model tree that owns the player
    TrackPath path = TrackPath::TRANSLATION;
    Interpolation interpolation = Interpolation::LINEAR;
    std::vector<float> times;  // ascending seconds
    std::vector<glm::vec4> values;

    // The track's value at `time`; the first or last key outside the keyed range. Never reads past
    // its arrays, whatever the times hold (a NaN among them or as `time` gives a key's value).
    glm::vec4 sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds, the last key of any track
    bool loop = false;    // at its end it starts again from its beginning
    std::vector<AnimationTrack> tracks;
};

class AnimationPlayer : public Node3D {
  public:
    using Node3D::Node3D;

    // Adds a clip at the end of the list. Every node a clip animates is remembered with the pose it
    // has now as its rest pose, which it takes in clips that do not animate it.
    void add_clip(AnimationClip clip);

    // Clip names in list order.
    std::vector<std::string> clip_names() const;
    const AnimationClip* clip(std::string_view name) const;
    float clip_length(std::string_view name) const;  // 0 for an unknown clip
    bool loops(std::string_view name) const;
    void set_loop(std::string_view name, bool loop);

    // Starts `name` from its beginning, fading in over `cross_fade` seconds from the pose shown
    // now. False (and nothing changes) for an unknown clip. The pose changes at the next advance.
    bool play(std::string_view name, float cross_fade = 0.0f);
    // Moves the playing clip on by `delta` seconds and poses every animated node.
    void advance(float delta);

    const std::string& current_clip() const { return current_name_; }
    float current_position() const { return position_; }
    // The local pose the player last gave the node named `joint`; nothing for a node it does not
    // animate.
    std::optional<JointPose> joint_pose(std::string_view joint) const;

  private:
    struct AnimatedNode {
        Node3D* node = nullptr;
        JointPose rest;
        JointPose shown;      // what the player last applied
        JointPose fade_from;  // the pose shown when the current clip started
    };
    struct ClipEntry {
        AnimationClip clip;
        std::vector<size_t> track_nodes;  // index into nodes_ for each track
    };

    size_t node_index(Node3D* node);
    const ClipEntry* entry(std::string_view name) const;
    ClipEntry* entry(std::string_view name);

    std::vector<AnimatedNode> nodes_;
    std::vector<ClipEntry> clips_;
    int current_ = -1;
    std::string current_name_;
    float position_ = 0.0f;
    float fade_length_ = 0.0f;
    float fade_elapsed_ = 0.0f;
    std::vector<JointPose> scratch_;
};

}  // namespace engine
