// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The furnished house as a scene node: the builders of the rooms' furniture and decor, and the
// records of the pieces the kitten can hide behind and must walk around.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/nav/grid_pathfinder.hpp"
#include "engine/scene/node3d.hpp"

// One piece of furniture that can hide the kitten. Points are in house coordinates.
struct FurnitureEntry {
    std::string id;
    engine::Node3D* node = nullptr;  // the group holding the piece's shapes
    glm::vec3 anchor{0.0f};          // where taps aim and the hint paw shows
    glm::vec3 peek{0.0f};            // on the floor: where the hidden kitten stands
    double radius = 75.0;            // tap radius in canvas pixels at camera size 13
    int64_t room = 0;
};

// An axis-aligned rectangle on the floor (x, z): lower bounds inside, upper bounds outside.
struct FloorRect {
    double min_x = 0.0, min_z = 0.0, max_x = 0.0, max_z = 0.0;
    bool contains(double x, double z) const { return min_x <= x && x < max_x && min_z <= z && z < max_z; }
};

class ZuliHouse : public engine::Node3D {
  public:
    ZuliHouse() : engine::Node3D("house") {}
    ~ZuliHouse() override;

    std::vector<FurnitureEntry> furniture;  // the hiding spots, in registration order
    int64_t room_index = 0;                 // the room being built
    engine::Node3D* decor = nullptr;        // the group of the room being built; builders fill it
    engine::GridPathfinder grid;            // free and solid floor cells
    std::vector<FloorRect> obstacles;       // one grown footprint per registered piece

    // Room builders; every shape goes into `decor`, in room-local coordinates.
    virtual void living_room();
    void kitchen();
    void bedroom();
    // A potted plant standing at `pos`; returns its group.
    engine::Node3D* plant(glm::vec3 pos);
    // A framed flower picture hanging at `pos`.
    virtual void picture(glm::vec3 pos);
    // A window with sky, sun, clouds and curtains, at `pos` in the room being built.
    void window_at(glm::vec3 pos);
    // Registers a piece the kitten can hide behind; `anchor` and `peek` are room-local. A plain
    // house keeps no records: the connected house does.
    virtual void add_furniture(const std::string& id, engine::Node3D* node, glm::vec3 anchor, glm::vec3 peek,
                               double radius = 75.0);
};
