// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kitten made only of primitive shapes and moved by formulas instead of clips: it bobs, blinks,
// wags, steps while walking, hops when happy, nods while eating and squashes down to sleep.
#include <string>
#include <vector>

#include "engine/scene/node3d.hpp"
#include "game/kitten/mood.hpp"

class ZuliKitten : public engine::Node3D {
  public:
    static constexpr float FACING_YAW = 0.32f;

    // Builds every shape of the body.
    ZuliKitten();

    void animate(double delta);
    void face_camera() { rotation.y = FACING_YAW; }

    Mood mood = Mood::Idle;
    bool moving = false;

    engine::Node3D* body = nullptr;
    engine::Node3D* head = nullptr;
    engine::Node3D* tail = nullptr;
    std::vector<engine::Node3D*> eyes;  // the −x eye, then the +x eye
    std::vector<engine::Node3D*> paws;  // back left, front left, back right, front right
    double time = 0.0;                  // the sum of every animate step
};
