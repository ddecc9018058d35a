// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/animation_player.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Track values keep w last, while this glm::quat constructor takes w first, so the parts are
// reordered here and put back by to_vec4.
glm::quat to_quat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 to_vec4(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

JointPose pose_of(const Node3D& node) {
    return {node.position, node.orientation(), node.scale};
}

// A weight of 0 gives `a` and 1 gives `b`. The rotation is slerped, which keeps a steady turn
// along the shorter arc.
JointPose blend(const JointPose& a, const JointPose& b, float weight) {
    return {glm::mix(a.translation, b.translation, weight), glm::slerp(a.rotation, b.rotation, weight),
            glm::mix(a.scale, b.scale, weight)};
}

// Writes one channel and leaves the other two as they were, so a node with only a rotation track
// keeps the translation and scale already in `pose`.
void set_channel(JointPose& pose, TrackPath path, const glm::vec4& value) {
    switch (path) {
        case TrackPath::TRANSLATION:
            pose.translation = glm::vec3(value);
            break;
        case TrackPath::ROTATION:
            pose.rotation = glm::normalize(to_quat(value));
            break;
        case TrackPath::SCALE:
            pose.scale = glm::vec3(value);
            break;
    }
}

bool finite(const glm::vec4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Order checks alone let a NaN through (it compares false with everything), so finiteness first.
bool well_formed(const AnimationTrack& track) {
    if (!track.target || track.times.empty()) return false;
    size_t per_key = track.interpolation == Interpolation::CUBICSPLINE ? 3 : 1;
    // sample() indexes values by key, so the counts must match exactly: 2 keys need 2 values, or 6
    // for a cubic spline.
    return track.values.size() == track.times.size() * per_key &&
           std::all_of(track.times.begin(), track.times.end(), [](float t) { return std::isfinite(t); }) &&
           std::all_of(track.values.begin(), track.values.end(), finite) &&
           std::is_sorted(track.times.begin(), track.times.end());
}

}  // namespace

glm::vec4 AnimationTrack::sample(float time) const {
    const bool cubic = interpolation == Interpolation::CUBICSPLINE;
    const size_t n = times.size();
    // Too few values for the keys gives (0, 0, 0, 1), which reads as the identity rotation.
    if (n == 0 || values.size() < (cubic ? 3 * n : n)) return {0.0f, 0.0f, 0.0f, 1.0f};
    // In a cubic spline the value sits between its two tangents: key 2 is at index 7.
    auto key_value = [&](size_t k) { return cubic ? values[3 * k + 1] : values[k]; };
    // Past this line and the next there are at least two keys, which `n - 2` below relies on.
    if (n == 1 || std::isnan(time) || time <= times.front()) return key_value(0);
    if (time >= times.back()) return key_value(n - 1);

    // times[k] <= time < times[k + 1] for sound keys; a NaN key breaks that, so k is kept to a pair
    // that exists whatever the search returns.
    const size_t above =
        static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    // With times 0, 0.5, 1 and time 0.6, `above` is 2 and k is 1; the span is then 0.5 and u is
    // 0.2.
    const size_t k = std::min(above == 0 ? 0 : above - 1, n - 2);
    const float span = times[k + 1] - times[k];
    if (!(span > 0.0f) || !std::isfinite(span)) return key_value(k);  // equal keys, or a NaN among them
    const float u = (time - times[k]) / span;
    const bool rotation = path == TrackPath::ROTATION;

    switch (interpolation) {
        case Interpolation::STEP:
            return values[k];
        case Interpolation::LINEAR:
            if (rotation) return to_vec4(glm::slerp(to_quat(values[k]), to_quat(values[k + 1]), u));
            return glm::mix(values[k], values[k + 1], u);
        case Interpolation::CUBICSPLINE: {
            // Hermite spline: value v, out-tangent b of key k, in-tangent a of key k + 1, the
            // tangents scaled by the key spacing.
            const float u2 = u * u, u3 = u2 * u;
            const glm::vec4 v0 = values[3 * k + 1], b0 = values[3 * k + 2];
            const glm::vec4 a1 = values[3 * (k + 1)], v1 = values[3 * (k + 1) + 1];
            // At u = 0 only v0 has weight and at u = 1 only v1, so the curve passes through its
            // keys. At u = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, the tangent ones times
            // span.
            glm::vec4 p = (2 * u3 - 3 * u2 + 1) * v0 + span * (u3 - 2 * u2 + u) * b0 +
                          (-2 * u3 + 3 * u2) * v1 + span * (u3 - u2) * a1;
            // A sum taken component by component does not keep unit length, which a rotation
            // needs.
            if (rotation) p = glm::normalize(p);
            return p;
        }
    }
    return key_value(k);
}

// Gives one entry per node, shared by every track and clip that targets it. The rest pose is taken
// only the first time a node is seen; later clips do not refresh it.
size_t AnimationPlayer::node_index(Node3D* node) {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].node == node) return i;
    JointPose rest = pose_of(*node);
    nodes_.push_back({node, rest, rest, rest});
    return nodes_.size() - 1;
}

void AnimationPlayer::add_clip(AnimationClip clip) {
    ClipEntry added;
    // Dropping bad tracks must come first: node_index dereferences the target, and track_nodes has
    // to line up index for index with the tracks that remain.
    std::erase_if(clip.tracks, [](const AnimationTrack& t) { return !well_formed(t); });
    for (const AnimationTrack& track : clip.tracks) added.track_nodes.push_back(node_index(track.target));
    added.clip = std::move(clip);
    clips_.push_back(std::move(added));
}

std::vector<std::string> AnimationPlayer::clip_names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const ClipEntry& e : clips_) names.push_back(e.clip.name);
    return names;
}

// When names repeat, the clip added first is found.
const AnimationPlayer::ClipEntry* AnimationPlayer::entry(std::string_view name) const {
    for (const ClipEntry& e : clips_)
        if (e.clip.name == name) return &e;
    return nullptr;
}

AnimationPlayer::ClipEntry* AnimationPlayer::entry(std::string_view name) {
    // The cast to const picks the other overload; without it this would call itself.
    return const_cast<ClipEntry*>(static_cast<const AnimationPlayer*>(this)->entry(name));
}

// The pointer goes into clips_, so a later add_clip may invalidate it.
const AnimationClip* AnimationPlayer::clip(std::string_view name) const {
    const ClipEntry* e = entry(name);
    return e ? &e->clip : nullptr;
}

float AnimationPlayer::clip_length(std::string_view name) const {
    const ClipEntry* e = entry(name);
    return e ? e->clip.length : 0.0f;
}

bool AnimationPlayer::loops(std::string_view name) const {
    const ClipEntry* e = entry(name);
    return e && e->clip.loop;
}

void AnimationPlayer::set_loop(std::string_view name, bool loop) {
    if (ClipEntry* e = entry(name)) e->clip.loop = loop;
}

bool AnimationPlayer::play(std::string_view name, float cross_fade) {
    const ClipEntry* e = entry(name);
    if (!e) return false;
    // Kept as an index, which stays right when clips_ grows and moves its entries.
    current_ = static_cast<int>(e - clips_.data());
    current_name_ = e->clip.name;
    position_ = 0.0f;
    fade_length_ = std::max(0.0f, cross_fade);
    fade_elapsed_ = 0.0f;
    // Starting from the shown pose means a clip begun in the middle of another fade carries on
    // from the blended pose without a jump.
    for (AnimatedNode& n : nodes_) n.fade_from = n.shown;
    return true;
}

void AnimationPlayer::advance(float delta) {
    if (current_ < 0) return;
    const ClipEntry& e = clips_[static_cast<size_t>(current_)];
    const float length = e.clip.length;
    position_ += delta;
    // In a loop of length 2, 1.9 + 0.3 wraps to 0.2; without looping it stays at 2. A zero length
    // takes the clamp, since fmod by zero gives NaN.
    if (e.clip.loop && length > 0.0f)
        position_ = std::fmod(position_, length);
    else
        position_ = std::clamp(position_, 0.0f, length);
    fade_elapsed_ += delta;

    // Nodes this clip does not animate go back to their rest pose, so nothing leaks between clips.
    scratch_.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) scratch_[i] = nodes_[i].rest;
    for (size_t t = 0; t < e.clip.tracks.size(); ++t) {
        const AnimationTrack& track = e.clip.tracks[t];
        // Channels without a track keep the rest value filled in above. If two tracks drive the
        // same channel of a node, the later one wins.
        set_channel(scratch_[e.track_nodes[t]], track.path, track.sample(position_));
    }

    // 0.1 s into a 0.4 s fade the weight is 0.25. A fade length of 0 shows the clip in full at
    // once and avoids dividing by zero.
    const float weight = fade_length_ > 0.0f ? std::min(1.0f, fade_elapsed_ / fade_length_) : 1.0f;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        AnimatedNode& n = nodes_[i];
        n.shown = weight >= 1.0f ? scratch_[i] : blend(n.fade_from, scratch_[i], weight);
        n.node->position = n.shown.translation;
        n.node->set_orientation(n.shown.rotation);
        n.node->scale = n.shown.scale;
    }
}

// Until the first advance after a node is added, this is its rest pose.
std::optional<JointPose> AnimationPlayer::joint_pose(std::string_view joint) const {
    for (const AnimatedNode& n : nodes_)
        if (n.node->name == joint) return n.shown;
    return std::nullopt;
}

}  // namespace engine
