// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What home play needs of the game beyond what every screen sees: the world its props stand in, the
// walk marker, the save and the HUD's refresh.
#include "game/screens/screen_services.hpp"

namespace engine {
class MeshInstance;
class Node3D;
}  // namespace engine

class HomeServices : public ScreenServices {
  public:
    virtual engine::Node3D& world() = 0;  // care props are its children, in world coordinates
    virtual engine::MeshInstance& walk_marker() = 0;
    virtual void save() = 0;
    virtual void refresh_hud() = 0;
    virtual glm::vec2 pet_screen_point() const = 0;  // where its bursts rise from
};
