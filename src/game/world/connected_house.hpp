// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole house the kitten lives in: four rooms two by two on one floor slab, low partitions
// with a doorway between each pair of neighbouring rooms, the furniture, six golden flowers, rug
// colour themes, and the navigation grid the kitten's routes are found on. Built once; house
// coordinates are world coordinates.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/scene/mesh_instance.hpp"
#include "engine/text/translation.hpp"
#include "game/world/house.hpp"

class ZuliConnectedHouse : public ZuliHouse {
  public:
    // Room index: 0 living room (front left), 1 kitchen (back left), 2 bedroom (back right),
    // 3 bathroom (front right).
    static inline const std::array<glm::vec3, 4> CENTERS{
        glm::vec3{-5.1f, 0.0f, 3.7f}, glm::vec3{-5.1f, 0.0f, -3.7f}, glm::vec3{5.1f, 0.0f, -3.7f},
        glm::vec3{5.1f, 0.0f, 3.7f}};
    // Shown translated; marked here for the catalogs.
    static constexpr std::array<std::string_view, 4> ROOM_TITLES{
        engine::tr_noop("Sala de brincar"), engine::tr_noop("Cozinha dos carinhos"),
        engine::tr_noop("Quarto dos sonhos"), engine::tr_noop("Banho de espuma")};
    // Rug colour of each room, by theme.
    static constexpr std::array<std::array<std::string_view, 4>, 3> THEMES{{
        {"debed5", "b7d8c7", "c6bce1", "aed7d6"},
        {"d5cba1", "cadf9d", "e5bd99", "a9d4be"},
        {"beb7de", "b6c7e2", "cbaaca", "b2d8dd"},
    }};

    // Where the camera looks at the house from, as a direction; the golden flowers face it.
    static inline const glm::vec3 VIEW_FROM{12.0f, 23.0f, 28.0f};
    // The golden flowers' petals and heart.
    static constexpr std::string_view FLOWER_GOLD = "efd183";
    static constexpr std::string_view FLOWER_HEART = "e0894a";
    static constexpr float FLOWER_SIZE = 1.45f;
    // A golden flower bobs this far up and down (world units), at this many radians a second.
    static constexpr double TREASURE_BOB = 0.13, TREASURE_BOB_PACE = 2.0;

    // Navigation cells: column i along x, row j along z; cell (0, 0) stands on ORIGIN.
    static constexpr double STEP = 0.35;
    static inline const glm::vec3 ORIGIN{-10.0f, 0.0f, -7.0f};
    static constexpr int COLUMNS = 58;
    static constexpr int ROWS = 41;

    ZuliConnectedHouse() = default;
    ~ZuliConnectedHouse() override;

    std::vector<engine::MeshInstance*> rugs;         // by room index
    std::vector<engine::MeshInstance*> rug_centers;  // by room index
    std::vector<engine::Node3D*> treasures;          // the six flower groups, by treasure index
    std::vector<engine::Node3D*> treasure_shadows;   // their unseen stand-ins that throw their shadows
    // The bathroom's stands left of where the kitten enters, so it is never drawn across it.
    const std::vector<glm::vec3> treasure_positions{{-7.5f, 0.0f, 5.7f}, {-3.1f, 0.0f, -2.0f},
                                                    {7.7f, 0.0f, -1.8f}, {2.2f, 0.0f, 5.4f},
                                                    {-7.2f, 0.0f, 2.5f}, {1.9f, 0.0f, -4.0f}};
    engine::Node3D* all_decor = nullptr;  // everything built; null until `build`

    // Builds the whole house; only the first call does anything. The room argument is ignored.
    void build(int64_t room = 0);
    // The room a point is in, from x and z alone: x = 0 belongs to the right, z = 0 to the front.
    static int64_t room_at(glm::vec3 pos);
    // The point on a room's rug where a kitten entering it stands; the index is clamped to 0..3.
    static glm::vec3 room_spawn(int64_t index);
    // Recolours the rugs (and their lighter centres) with palette `theme_index`, clamped to 0..2.
    void set_theme(int64_t theme_index);
    // Hides the found flowers and bobs the rest, face on to the camera; absolute in `time_value` seconds.
    void update_treasures(const std::vector<int64_t>& found, double time_value);

    void living_room() override;
    void bathroom();
    void picture(glm::vec3 pos) override;
    void add_furniture(const std::string& id, engine::Node3D* node, glm::vec3 anchor, glm::vec3 peek,
                       double radius = 75.0) override;

    // Marks every cell too close to a wall or partition, or inside a furniture footprint, solid.
    void build_navigation();
    // The cell nearest to `pos` (halves away from zero); it may lie outside the grid.
    static glm::ivec2 cell_at(glm::vec3 pos);
    // The floor point of a cell.
    static glm::vec3 world_at(glm::ivec2 cell);
    // The nearest free cell within five cells of `pos`'s cell either way, or (-1, -1).
    glm::ivec2 free_cell(glm::vec3 pos) const;
    // The floor points of a cheapest route between the free cells nearest the two points, both
    // ends included; empty when there is none.
    std::vector<glm::vec3> path_to(glm::vec3 from, glm::vec3 destination) const;

    // A colour string lightened towards white by `amount` (0..1), as six lowercase digits.
    static std::string lighten(std::string_view color, double amount);
};
