// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the camera looks and how close, and what the pointer and the fingers on the 3D view are
// doing. The camera's state lasts the whole run; the pointer's is dropped whenever the game loses
// focus, so a drag or a pinch never outlives it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

// A press, a drag or a pinch under way on the 3D view.
struct Pointer {
    bool pointer_down = false;
    bool dragging = false;
    glm::vec2 pointer_start{0.0f};
    std::vector<std::pair<int, glm::vec2>> touches;  // finger → last point, in the order put down
    double pinch_distance = 0.0;
    double pinch_cooldown = 0.0;
};

// How far from the kitten a tap still lands on it, in canvas pixels, for a camera of `camera_size`:
// a larger target as the view comes closer.
double pet_tap_radius(double camera_size);

namespace engine {
struct CanvasMapping;
}
// How much more of the world the camera spans than its zoom on this canvas: 1 in landscape, more on
// a portrait canvas, which is narrower than the design's views.
float camera_framing(const engine::CanvasMapping& canvas);

struct CameraView {
    glm::vec3 focus_target{0.0f, 0.7f, 0.0f};
    glm::vec3 focus_current{0.0f, 0.7f, 0.0f};
    double zoom_target = 26.0;
    float zoom_current = 26.0f;  // where the glide is; the camera's size is this times the framing
    bool follow_pet = false;
    Pointer pointer;

    // Glide to `focus` at `zoom`, no longer following the pet.
    void look_at(glm::vec3 focus, double zoom);
    // The zoom target moved by `amount`, kept within the closest and the farthest view.
    void zoom_by(double amount);
    void zoom_to(double zoom);
};
