// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An orthographic camera looking down its -z axis. Screen points are design-canvas pixels, y down,
// with the design box's centre (640, 400) at the centre of the view. `size` is the world height that
// 800 canvas pixels span; a view taller than the design box (a narrow window) shows more.
#include "engine/scene/node3d.hpp"

#include <glm/vec2.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

class OrthographicCamera : public Node3D {
public:
    using Node3D::Node3D;

    static constexpr float CANVAS_HEIGHT = 800.0f;
    static constexpr float CANVAS_CENTER_X = 640.0f;
    static constexpr float CANVAS_CENTER_Y = 400.0f;

    float size = 26.0f;     // world units spanned by 800 canvas pixels
    float canvas_height = CANVAS_HEIGHT;  // canvas pixels the view is high, kept up to date by the platform
    float near = 0.05f;
    float far = 400.0f;
    float aspect = 1.6f;    // view width / height, kept up to date by the application

    // Turns the camera (keeping its position) so it looks at `target` with `up` as near up as can be.
    void look_at(glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});

    glm::mat4 view() const;
    glm::mat4 projection() const;
    // The camera's own axes in world space.
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;  // the viewing direction

    float canvas_width() const { return canvas_height * aspect; }
    // The world height the view shows.
    float view_height() const { return size * canvas_height / CANVAS_HEIGHT; }
    glm::vec2 project(glm::vec3 world) const;
    Ray ray(glm::vec2 canvas_point) const;
};

}  // namespace engine
