// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Orients an orthographic camera and maps between world points and canvas pixels. look_at() stores
// a parent-relative orientation, and the view matrix and axes are then read back from the global
// transform. project() and ray() share the same view height, aspect and canvas centre, so they
// undo each other except for depth.
void OrthographicCamera::look_at(glm::vec3 target, glm::vec3 up_hint) {
    glm::vec3 eye = global_position();
    glm::vec3 f = target - eye;
    // A target within about 1e-6 units gives no usable direction, so the old orientation stays.
    if (glm::dot(f, f) < 1e-12f) return;
    // lookAt gives the view matrix; its inverse is the camera's world basis.
    glm::mat4 world = glm::inverse(glm::lookAt(eye, target, up_hint));
    glm::mat4 parent_world = parent() ? parent()->global_transform() : glm::mat4(1.0f);
    glm::mat4 local = glm::inverse(parent_world) * world;
    set_orientation(glm::quat_cast(glm::mat3(local)));
}

glm::mat4 OrthographicCamera::view() const { return glm::inverse(global_transform()); }

glm::mat4 OrthographicCamera::projection() const {
    float half_h = view_height() * 0.5f;
    // With the defaults the half sizes are 13 and 20.8 world units.
    float half_w = half_h * aspect;
    return glm::ortho(-half_w, half_w, -half_h, half_h, near, far);
}

glm::vec3 OrthographicCamera::right() const { return glm::normalize(glm::vec3(global_transform()[0])); }
glm::vec3 OrthographicCamera::up() const { return glm::normalize(glm::vec3(global_transform()[1])); }
glm::vec3 OrthographicCamera::forward() const { return -glm::normalize(glm::vec3(global_transform()[2])); }

glm::vec2 OrthographicCamera::project(glm::vec3 world) const {
    glm::vec4 clip = projection() * view() * glm::vec4(world, 1.0f);
    float half_w = canvas_width() * 0.5f;
    // An orthographic w stays 1, so no divide is needed; y is negated because canvas y runs down.
    return {CANVAS_CENTER_X + clip.x * half_w, CANVAS_CENTER_Y - clip.y * canvas_height * 0.5f};
}

Ray OrthographicCamera::ray(glm::vec2 canvas_point) const {
    float half_h_world = view_height() * 0.5f;
    float ndc_x = (canvas_point.x - CANVAS_CENTER_X) / (canvas_width() * 0.5f);
    float ndc_y = (CANVAS_CENTER_Y - canvas_point.y) / (canvas_height * 0.5f);
    Ray r;
    r.direction = forward();
    // The ray starts in the plane through the camera's position, not on the near plane: by
    // default, canvas point (1280, 400) starts 20.8 units to the right.
    r.origin = global_position() + right() * (ndc_x * half_h_world * aspect) + up() * (ndc_y * half_h_world);
    return r;
}

}  // namespace engine
