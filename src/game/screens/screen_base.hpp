// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every screen answers unless it says otherwise: nothing to do each frame, Escape and the back
// request lead home, and no gesture of its own under way.
#include "game/screens/screen_request.hpp"
#include "game/screens/screen_traits.hpp"

class ScreenServices;

class ScreenBase {
  public:
    explicit ScreenBase(ScreenServices* services = nullptr) : services_(services) {}
    ScreenBase(const ScreenBase&) = delete;
    ScreenBase& operator=(const ScreenBase&) = delete;

    void update(double /*dt*/) {}
    Request escape() const { return ask::Back{}; }
    bool gesturing() const { return false; }
    // The window turned and the interface was laid out again for its new shape.
    void turned() {}

  protected:
    ScreenServices& services() const { return *services_; }

  private:
    ScreenServices* services_;
};
