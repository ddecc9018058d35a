// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 3D scene tree. A parent owns its children; every other pointer to a node is an observer
// that must be cleared in the same step that releases the node.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node3D {
public:
    Node3D() = default;
    explicit Node3D(std::string node_name) : name(std::move(node_name)) {}
    virtual ~Node3D();
    Node3D(const Node3D&) = delete;
    Node3D& operator=(const Node3D&) = delete;

    std::string name;
    glm::vec3 position{0.0f};
    // Euler angles in radians, applied as yaw (y), then pitch (x), then roll (z):
    // basis = Ry * Rx * Rz, so `rotation.y` alone turns a node about the vertical axis.
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    bool visible = true;

    // Attaches `child` as the last child and returns it, still typed.
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        attach(std::unique_ptr<Node3D>(std::move(child)));
        return raw;
    }
    template <class T, class... Args>
    T* make_child(Args&&... args) {
        return add_child(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Detaches a child and hands it back to the caller (nullptr when it is not a child).
    std::unique_ptr<Node3D> remove_child(Node3D* child);

    Node3D* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node3D>>& children() const { return children_; }
    // The first descendant (depth first, parents before children) with this name.
    Node3D* find(std::string_view node_name);

    // Orientation as a quaternion, and setting it (stored back as the Euler angles above).
    glm::quat orientation() const;
    void set_orientation(const glm::quat& q);
    // The shortest rotation carrying direction `from` onto direction `to`.
    static glm::quat shortest_arc(glm::vec3 from, glm::vec3 to);

    glm::mat4 local_transform() const;
    glm::mat4 global_transform() const;
    glm::vec3 global_position() const;
    // Visible itself and every ancestor visible.
    bool is_visible_in_tree() const;

    // Marks the node for release at the end of the frame (see release_queued).
    void queue_free() { queued_for_release_ = true; }
    bool is_queued_for_release() const { return queued_for_release_; }
    // Releases every queued node below (and not including) this one. The application calls it on
    // its roots once per frame, after drawing.
    void release_queued();

private:
    void attach(std::unique_ptr<Node3D> child);

    Node3D* parent_ = nullptr;
    std::vector<std::unique_ptr<Node3D>> children_;
    bool queued_for_release_ = false;
};

}  // namespace engine
