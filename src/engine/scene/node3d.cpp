// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/node3d.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps a tree of nodes, each owned by its parent's child list, and derives placement and
// visibility by walking up the parent pointers on each call, with nothing cached. Attaching and
// removing keep the two directions in step: a node in a child list has that list's owner as its
// parent. Rotation is stored as Euler angles, and quaternions are converted to and from them in
// one fixed order.
Node3D::~Node3D() = default;

void Node3D::attach(std::unique_ptr<Node3D> child) {
    if (!child) return;
    if (child->parent_) {  // moving a node that someone else owns would double-own it
        child.release();
        return;
    }
    child->parent_ = this;
    children_.push_back(std::move(child));
}

std::unique_ptr<Node3D> Node3D::remove_child(Node3D* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node3D>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise destroy the node.
    std::unique_ptr<Node3D> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

Node3D* Node3D::find(std::string_view node_name) {
    for (auto& child : children_) {
        if (child->name == node_name) return child.get();
        if (Node3D* found = child->find(node_name)) return found;
    }
    return nullptr;
}

glm::quat Node3D::orientation() const {
    return glm::quat_cast(glm::eulerAngleYXZ(rotation.y, rotation.x, rotation.z));
}

void Node3D::set_orientation(const glm::quat& q) {
    glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    // Must use the same YXZ order as orientation() and local_transform(), or the stored angles
    // would describe another rotation.
    glm::extractEulerAngleYXZ(m, yaw, pitch, roll);
    rotation = {pitch, yaw, roll};
}

glm::quat Node3D::shortest_arc(glm::vec3 from, glm::vec3 to) {
    from = glm::normalize(from);
    to = glm::normalize(to);
    float d = glm::dot(from, to);
    if (d >= 1.0f - 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), from);
        // The first cross product vanishes when `from` lies along x, so z serves instead.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    glm::vec3 c = glm::cross(from, to);
    // 1 + cos and the cross product, once normalised, give the half-angle quaternion without
    // trigonometry. At 90 degrees d is 0 and c has length 1, so w becomes 0.707, the cosine of 45.
    glm::quat q(1.0f + d, c.x, c.y, c.z);
    return glm::normalize(q);
}

glm::mat4 Node3D::local_transform() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::eulerAngleYXZ(rotation.y, rotation.x, rotation.z);
    return glm::scale(m, scale);
}

glm::mat4 Node3D::global_transform() const {
    glm::mat4 m = local_transform();
    // Each ancestor multiplies from the left, so the node's own transform is applied to a point
    // first and the root's last.
    for (const Node3D* p = parent_; p; p = p->parent_) m = p->local_transform() * m;
    return m;
}

glm::vec3 Node3D::global_position() const { return glm::vec3(global_transform()[3]); }

bool Node3D::is_visible_in_tree() const {
    for (const Node3D* n = this; n; n = n->parent_)
        if (!n->visible) return false;
    return true;
}

void Node3D::release_queued() {
    // Erasing a node destroys its whole subtree, so the recursion visits survivors only.
    std::erase_if(children_, [](const std::unique_ptr<Node3D>& c) { return c->queued_for_release_; });
    for (auto& child : children_) child->release_queued();
}

}  // namespace engine
