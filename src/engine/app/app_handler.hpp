// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the application calls on the game, once per frame and between frames.
#include "engine/input/frame_need.hpp"
#include "engine/input/input_event.hpp"

namespace engine {

class Platform;

class AppHandler {
public:
    virtual ~AppHandler() = default;
    // Once, before the first frame, with the window and the GL context already made.
    virtual void start(Platform&) {}
    virtual void handle_app_event(AppEvent) {}
    // First stage: touch events only. Return true to mark the event handled (it goes no further).
    virtual bool handle_input(const InputEvent&) { return false; }
    // Last stage: what neither the first stage nor the interface layer took.
    virtual void handle_unhandled_input(const InputEvent&) {}
    // Real seconds since the last frame.
    virtual void update_frame(double) {}
    // After each update: how what the game shows moves now (every frame drawn, unless told less).
    virtual FrameNeed frame_need() const { return {}; }
};

}  // namespace engine
