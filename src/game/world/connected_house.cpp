// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/connected_house.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <map>

#include "engine/scene/color.hpp"
#include "game/world/shapes.hpp"

using engine::Node3D;
using S = ZuliShapes;

namespace {

// Sets how every mesh below `node` takes part in the shadows.
void set_shadowing(Node3D& node, bool casts, bool receives, bool shadow_only) {
    for (const auto& child : node.children()) {
        if (auto* mesh = dynamic_cast<engine::MeshInstance*>(child.get())) {
            mesh->cast_shadow = casts;
            mesh->receive_shadow = receives;
            mesh->shadow_only = shadow_only;
        }
        set_shadowing(*child, casts, receives, shadow_only);
    }
}

// Euler angles (basis Ry * Rx * Rz) that turn a shape's +z to the camera, its +y staying up.
glm::vec3 facing_view() {
    const glm::vec3 d = glm::normalize(ZuliConnectedHouse::VIEW_FROM);
    return {-std::asin(d.y), std::atan2(d.x, d.z), 0.0f};
}

struct RoomLook {
    const char* floor;
    const char* back_wall;  // null for the front rooms, which have none
    const char* rug_center;
};
constexpr RoomLook ROOM_LOOKS[4] = {
    {"f2dfc7", nullptr, "f0deeb"},
    {"e2ebe0", "dcebe1", "deece0"},
    {"ece0e7", "e5def0", "e6e0f2"},
    {"e0eceb", nullptr, "d6ece8"},
};

struct Footprint {
    double width, depth;  // along x and z
};
const std::map<std::string, Footprint, std::less<>>& footprints() {
    static const std::map<std::string, Footprint, std::less<>> table{
        {"sofa", {3.7, 1.8}},    {"basket", {1.5, 1.5}}, {"plant", {1.0, 1.0}},   {"fridge", {1.7, 1.6}},
        {"counter", {4.3, 1.5}}, {"table", {1.9, 1.9}},  {"bed", {2.9, 2.6}},     {"tent", {2.3, 2.3}},
        {"chest", {1.7, 1.3}},   {"tub", {3.0, 1.8}},    {"laundry", {1.4, 1.3}}, {"screen", {1.7, 1.2}},
    };
    return table;
}
constexpr Footprint DEFAULT_FOOTPRINT{1.5, 1.5};
// Furniture footprints are grown so the kitten keeps clear of the pieces.
constexpr double FOOTPRINT_MARGIN = 0.34;

// Where the living room's wall shelf hangs before it becomes a cabinet top.
constexpr glm::vec3 WALL_SHELF{3.5f, 2.4f, -3.24f};

const char* const CREAM = "fff7e8";

struct Wall {
    glm::vec3 centre, size;
    const char* color;
};

}  // namespace

ZuliConnectedHouse::~ZuliConnectedHouse() = default;

void ZuliConnectedHouse::build(int64_t) {
    if (all_decor) return;
    all_decor = S::group(this, {0.0f, 0.0f, 0.0f});
    S::box(all_decor, {0.0f, -0.26f, 0.0f}, {20.8f, 0.48f, 15.2f}, "d0b392");

    for (int64_t i = 0; i < 4; ++i) {
        const RoomLook& look = ROOM_LOOKS[i];
        room_index = i;
        decor = S::group(all_decor, CENTERS[i]);
        S::box(decor, {0.0f, 0.0f, 0.0f}, {10.1f, 0.09f, 7.35f}, look.floor);
        for (int k = 0; k < 10; ++k)
            S::box(decor, {-4.5f + static_cast<float>(k), 0.049f, 0.0f}, {0.013f, 0.003f, 7.3f}, "ddcbb6");
        if (look.back_wall) {
            S::box(decor, {0.0f, 1.8f, -3.7f}, {10.3f, 3.6f, 0.18f}, look.back_wall);
            S::box(decor, {0.0f, 3.65f, -3.7f}, {10.4f, 0.14f, 0.24f}, "fff8ec");
            window_at({-2.7f, 2.3f, -3.56f});
        }
        rugs.push_back(S::orb(decor, {0.0f, 0.066f, 0.8f}, {5.1f, 0.045f, 3.25f}, THEMES[0][i]));
        rug_centers.push_back(S::orb(decor, {0.0f, 0.086f, 0.8f}, {4.6f, 0.018f, 2.82f}, look.rug_center));
        switch (i) {
            case 0:
                living_room();
                break;
            case 1:
                kitchen();
                break;
            case 2:
                bedroom();
                break;
            default:
                bathroom();
                break;
        }
    }

    std::vector<Wall> walls;
    for (float x : {-10.2f, 10.2f}) {
        walls.push_back({{x, 0.32f, 0.0f}, {0.2f, 0.64f, 14.9f}, "ead9cf"});
        walls.push_back({{x, 0.67f, 0.0f}, {0.26f, 0.08f, 14.9f}, "fffaef"});
    }
    for (float z : {-6.55f, 0.0f, 6.5f}) {
        float length = z == 0.0f ? 3.7f : 1.6f;
        walls.push_back({{0.0f, 0.4f, z}, {0.2f, 0.8f, length}, "e8d7d5"});
        walls.push_back({{0.0f, 0.83f, z}, {0.28f, 0.08f, length}, "fff7e8"});
    }
    for (float x : {-8.55f, 0.0f, 8.55f}) {
        float length = x == 0.0f ? 6.6f : 3.2f;
        walls.push_back({{x, 0.38f, 0.0f}, {length, 0.76f, 0.2f}, "e5d6d0"});
        walls.push_back({{x, 0.79f, 0.0f}, {length, 0.08f, 0.28f}, "fff7e8"});
    }
    for (float x : {-5.1f, 5.1f}) walls.push_back({{x, 0.055f, 0.0f}, {2.75f, 0.03f, 0.55f}, "f0c997"});
    for (float z : {-3.7f, 3.7f}) walls.push_back({{0.0f, 0.055f, z}, {0.55f, 0.03f, 3.1f}, "f0c997"});
    walls.push_back({{0.0f, 0.16f, 7.45f}, {20.6f, 0.32f, 0.19f}, "e9cbb3"});
    for (const Wall& w : walls) S::box(all_decor, w.centre, w.size, w.color);

    // The roof outline: two gables drawn as lines above the back walls.
    for (float x : {-5.1f, 5.1f}) {
        glm::vec3 ridge{x, 5.2f, -7.45f};
        S::rod(all_decor, {x - 5.1f, 3.72f, -7.45f}, ridge, 0.09f, "cc9dae");
        S::rod(all_decor, ridge, {x + 5.1f, 3.72f, -7.45f}, 0.09f, "cc9dae");
    }

    build_navigation();

    for (const glm::vec3& spot : treasure_positions) {
        Node3D* holder = S::group(all_decor, spot + glm::vec3(0.0f, 0.42f, 0.0f));
        holder->rotation = facing_view();
        S::blossom(holder, {0.0f, 0.0f, 0.0f}, FLOWER_GOLD, FLOWER_HEART, FLOWER_SIZE);
        // The flower hovers, bobbing and turning, over a shadow that stays where it rests: thrown
        // by an unseen stand-in in the middle of its bob, it keeps to the cached shadow map
        // instead of being drawn again, with everything it falls on, every frame.
        set_shadowing(*holder, false, false, false);
        Node3D* stand_in = S::group(all_decor, spot + glm::vec3(0.0f, 0.5f, 0.0f));
        stand_in->rotation = facing_view();
        S::blossom(stand_in, {0.0f, 0.0f, 0.0f}, FLOWER_GOLD, FLOWER_HEART, FLOWER_SIZE);
        set_shadowing(*stand_in, true, true, true);
        treasures.push_back(holder);
        treasure_shadows.push_back(stand_in);
    }
}

int64_t ZuliConnectedHouse::room_at(glm::vec3 pos) {
    if (pos.x < 0.0f) return pos.z < 0.0f ? 1 : 0;
    return pos.z < 0.0f ? 2 : 3;
}

glm::vec3 ZuliConnectedHouse::room_spawn(int64_t index) {
    return CENTERS[static_cast<size_t>(std::clamp<int64_t>(index, 0, 3))] + glm::vec3(0.0f, 0.0f, 1.15f);
}

std::string ZuliConnectedHouse::lighten(std::string_view color, double amount) {
    engine::Color c = engine::Color::hex(color);
    int bytes[3];
    const float channels[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) {
        double v = std::round(static_cast<double>(channels[k]) * 255.0) / 255.0;
        v += (1.0 - v) * amount;
        bytes[k] = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    }
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", bytes[0], bytes[1], bytes[2]);
    return text;
}

void ZuliConnectedHouse::set_theme(int64_t theme_index) {
    const auto& palette = THEMES[static_cast<size_t>(std::clamp<int64_t>(theme_index, 0, 2))];
    for (size_t i = 0; i < rugs.size() && i < palette.size(); ++i) {
        rugs[i]->material_override = S::material(palette[i]);
        if (i < rug_centers.size())
            rug_centers[i]->material_override = S::material(lighten(palette[i], 0.32));
    }
}

void ZuliConnectedHouse::update_treasures(const std::vector<int64_t>& found, double time_value) {
    for (size_t i = 0; i < treasures.size(); ++i) {
        Node3D* flower = treasures[i];
        flower->visible = std::find(found.begin(), found.end(), static_cast<int64_t>(i)) == found.end();
        if (i < treasure_shadows.size()) treasure_shadows[i]->visible = flower->visible;
        flower->position.y = static_cast<float>(
            0.5 + TREASURE_BOB * std::sin(TREASURE_BOB_PACE * time_value + static_cast<double>(i)));
        // Face on to the camera, bobbing only: a flower seen edge-on reads as a coin, and one that
        // spun about its tilted face would keep the still surfaces about it from being kept.
        flower->rotation = facing_view();
    }
}

void ZuliConnectedHouse::living_room() {
    ZuliHouse::living_room();
    // The front rooms have no back wall, so the wall shelf becomes the top of a low cabinet that
    // stands on the floor against the partition.
    for (const auto& child : decor->children()) {
        if (glm::distance(child->position, WALL_SHELF) > 1e-3f) continue;
        child->position.y = 0.9f;
        S::box(child.get(), {0.0f, -0.45f, 0.0f}, {1.65f, 0.9f, 0.55f}, "f3dfc4");
        break;
    }
}

void ZuliConnectedHouse::picture(glm::vec3 pos) {
    if (room_index == 0) return;  // no wall to hang it on
    ZuliHouse::picture(pos);
}

void ZuliConnectedHouse::add_furniture(const std::string& id, Node3D* node, glm::vec3 anchor, glm::vec3 peek,
                                       double radius) {
    const glm::vec3 centre = CENTERS[static_cast<size_t>(room_index)];
    furniture.push_back({id, node, anchor + centre, peek + centre, radius, room_index});

    auto it = footprints().find(id);
    const Footprint size = it == footprints().end() ? DEFAULT_FOOTPRINT : it->second;
    const double x = static_cast<double>(centre.x) + static_cast<double>(node->position.x);
    const double z = static_cast<double>(centre.z) + static_cast<double>(node->position.z);
    const double half_w = size.width / 2.0 + FOOTPRINT_MARGIN;
    const double half_d = size.depth / 2.0 + FOOTPRINT_MARGIN;
    obstacles.push_back({x - half_w, z - half_d, x + half_w, z + half_d});
}

void ZuliConnectedHouse::bathroom() {
    // Tub: a rounded basin full of water and foam, with a little tap.
    Node3D* tub = S::group(decor, {-2.2f, 0.0f, -2.0f});
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.45f, 0.45f}) S::orb(tub, {x, 0.13f, z}, {0.22f, 0.26f, 0.22f}, "f0c997");
    S::orb(tub, {0.0f, 0.47f, 0.0f}, {2.8f, 0.95f, 1.7f}, "fff3e5");
    S::orb(tub, {0.0f, 0.89f, 0.0f}, {2.4f, 0.12f, 1.36f}, "a8d6df");
    for (int k = 0; k < 6; ++k) {
        float a = 2.0f * static_cast<float>(k);
        S::orb(tub, {0.85f * std::sin(a), 0.94f, 0.35f * std::cos(a)}, {0.27f, 0.2f, 0.27f}, "ffffff");
    }
    S::rod(tub, {-1.0f, 0.4f, -0.4f}, {-1.0f, 1.2f, -0.4f}, 0.045f, "dfe4ea");
    S::rod(tub, {-1.0f, 1.2f, -0.4f}, {-0.7f, 1.2f, -0.4f}, 0.045f, "dfe4ea");
    add_furniture("tub", tub, {-2.2f, 0.85f, -2.0f}, {-2.2f, 0.0f, -3.05f});

    // Laundry basket with a pile of folded towels.
    Node3D* laundry = S::group(decor, {2.6f, 0.0f, -2.1f});
    S::cylinder(laundry, {0.0f, 0.4f, 0.0f}, 0.6f, 0.8f, "bcd8e6");
    for (int k = 0; k < 4; ++k)
        S::ring(laundry, {0.0f, 0.1f + 0.19f * static_cast<float>(k), 0.0f}, 0.55f, 0.62f, "e2eff4");
    S::box(laundry, {0.0f, 0.855f, 0.0f}, {0.98f, 0.11f, 0.9f}, "f6c7cf");
    S::box(laundry, {0.03f, 0.955f, -0.02f}, {0.9f, 0.1f, 0.82f}, "fff0c8");
    // Aimed at the top of the towels, the part the folding screen in front never covers.
    add_furniture("laundry", laundry, {2.6f, 1.0f, -2.5f}, {2.6f, 0.0f, -3.15f}, 70.0);

    // Folding screen: three boards in a zig-zag, each with a little flower painted near its top.
    Node3D* screen = S::group(decor, {4.0f, 0.0f, 0.3f});
    const float xs[3] = {-0.56f, 0.0f, 0.56f};
    const float turns[3] = {0.2f, -0.2f, 0.2f};
    const char* const colors[3] = {"f1d4dc", "d6ece8", "f1d4dc"};
    for (int k = 0; k < 3; ++k) {
        Node3D* board = S::group(screen, {xs[k], 0.0f, 0.0f});
        board->rotation.y = turns[k];
        S::box(board, {0.0f, 1.15f, 0.0f}, {0.53f, 2.25f, 0.13f}, colors[k]);
        S::box(board, {0.0f, 2.3f, 0.0f}, {0.57f, 0.06f, 0.16f}, CREAM);
        S::flower(board, {0.0f, 1.72f, 0.08f}, "fff7e8", 0.55f);
    }
    // Aimed low on its right board, away from the laundry that shows above it.
    add_furniture("screen", screen, {4.3f, 0.6f, 0.3f}, {4.0f, 0.0f, -0.5f}, 70.0);
}
