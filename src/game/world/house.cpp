// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world/house.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "game/world/shapes.hpp"

using engine::Node3D;
using S = ZuliShapes;

namespace {

// Builds the living room, kitchen and bedroom from simple coloured shapes, along with the plant,
// pictures and windows that rooms share. Everything hangs under `decor`, which has to point at the
// current room's group beforehand, so positions here are relative to that room's centre. Larger
// pieces get a group of their own and are then handed to `add_furniture`, a virtual hook through
// which ZuliConnectedHouse records them with its own `room_index`. Small things on the floor skip
// that call and so leave no obstacle.
const char* const WOOD = "d9b38c";
const char* const CREAM = "fff7e8";
const char* const LEAF = "8fc0a0";

}  // namespace

ZuliHouse::~ZuliHouse() = default;

// Does nothing here, so the room builders also work without any record of the furniture;
// ZuliConnectedHouse overrides it to keep the piece and its obstacle rectangle.
void ZuliHouse::add_furniture(const std::string&, Node3D*, glm::vec3, glm::vec3, double) {}

// ZuliConnectedHouse runs this first and then searches the direct children of `decor` for the wall
// shelf, so the shelf has to stay one of them.
void ZuliHouse::living_room() {
    // Sofa: a mint seat on little wooden legs, rounded back and arms, two throw pillows.
    Node3D* sofa = S::group(decor, {0.3f, 0.0f, -2.08f});
    for (float x : {-1.28f, 1.28f})
        for (float z : {-0.38f, 0.4f}) S::cylinder(sofa, {x, 0.15f, z}, 0.09f, 0.3f, WOOD);
    S::box(sofa, {0.0f, 0.48f, 0.0f}, {3.25f, 0.52f, 1.28f}, "87bda9");
    S::orb(sofa, {0.0f, 1.02f, -0.44f}, {3.47f, 1.13f, 0.46f}, "7fb6a2");
    for (float x : {-0.78f, 0.78f}) S::box(sofa, {x, 0.86f, 0.1f}, {1.46f, 0.27f, 1.05f}, "a6d4c2");
    for (float x : {-1.57f, 1.57f}) S::orb(sofa, {x, 0.72f, 0.0f}, {0.4f, 0.84f, 1.36f}, "7fb6a2");
    Node3D* left_pillow = S::orb(sofa, {-0.95f, 1.12f, -0.12f}, {0.66f, 0.58f, 0.22f}, "ffdd91");
    // The negative x turn leans the pillow's top back towards the backrest; the z turns of the two
    // pillows have opposite signs, so both tip inwards.
    left_pillow->rotation = {-0.25f, 0.0f, -0.2f};
    Node3D* right_pillow = S::orb(sofa, {0.95f, 1.1f, -0.12f}, {0.62f, 0.55f, 0.22f}, "f1b6bf");
    right_pillow->rotation = {-0.25f, 0.0f, 0.16f};
    // Both points are relative to the room, like the group's position. In ZuliConnectedHouse the
    // living room's centre (-5.1, 0, 3.7) puts the sofa at x -4.8, z 1.62, and its 3.7 by 1.8
    // footprint, grown by 0.34 a side, blocks x -6.99 to -2.61 and z 0.38 to 2.86. The id selects
    // that footprint; an unlisted one gets 1.5 by 1.5.
    add_furniture("sofa", sofa, {0.3f, 0.85f, -1.75f}, {0.35f, 0.0f, -2.65f}, 105.0);

    // Toy basket: woven bands and two soft balls peeping out of the top.
    Node3D* basket = S::group(decor, {3.45f, 0.0f, -1.45f});
    S::cylinder(basket, {0.0f, 0.39f, 0.0f}, 0.66f, 0.78f, "ecd1ad");
    for (int k = 0; k < 5; ++k)
        S::ring(basket, {0.0f, 0.1f + 0.14f * static_cast<float>(k), 0.0f}, 0.62f, 0.67f, "dcb690");
    S::orb(basket, {-0.17f, 0.75f, 0.06f}, {0.45f, 0.45f, 0.45f}, "f4b7c3");
    S::orb(basket, {0.19f, 0.78f, -0.12f}, {0.44f, 0.44f, 0.44f}, "a9cbe8");
    add_furniture("basket", basket, {3.45f, 0.6f, -1.45f}, {3.45f, 0.0f, -2.2f});

    // The group is kept because `add_furniture` needs the node: the obstacle is centred on its
    // position, not on the points passed with it.
    Node3D* pot_plant = plant({-3.9f, 0.0f, -1.1f});
    add_furniture("plant", pot_plant, {-3.9f, 0.7f, -1.1f}, {-4.02f, 0.0f, -1.92f});

    // Virtual call: an override may decline to hang it, as ZuliConnectedHouse does for this room.
    picture({1.4f, 2.7f, -3.42f});

    // Wall shelf with four leaning books.
    Node3D* shelf = S::group(decor, {3.5f, 2.4f, -3.24f});
    // The group's position must stay equal to WALL_SHELF in connected_house.cpp, which is how the
    // shelf is recognised and lowered. Board and books are its children, so they move down
    // together.
    S::box(shelf, {0.0f, 0.0f, 0.0f}, {1.65f, 0.1f, 0.55f}, "fff6e8");
    const char* const books[4] = {"b1d4cb", "e9b4c5", "f4d599", "c4b5dc"};
    for (int k = 0; k < 4; ++k) {
        float fk = static_cast<float>(k);
        Node3D* book = S::box(shelf, {-0.55f + 0.24f * fk, 0.3f, 0.0f}, {0.17f, 0.51f, 0.32f}, books[k]);
        // Gives leans of -0.06, 0, 0.06 and 0.12 radians; the band added next is a child of the
        // book and tilts with it.
        book->rotation.z = 0.06f * (fk - 1.0f);
        // A pale band across the spine.
        S::box(book, {0.0f, 0.28f, 0.0f}, {1.04f, 0.08f, 1.04f}, CREAM);
    }

    // Toy blocks scattered on the rug.
    const char* const blocks[3] = {"f1baae", "b3d7c8", "cfb9de"};
    // The blocks go straight into `decor` with no `add_furniture` call, so they add no obstacle on
    // the rug.
    for (int k = 0; k < 3; ++k) {
        float fk = static_cast<float>(k);
        Node3D* block =
            S::box(decor, {2.6f + 0.4f * fk, 0.22f, 2.2f - 0.18f * fk}, glm::vec3(0.4f), blocks[k]);
        block->rotation.y = 0.24f * fk;
    }
}

void ZuliHouse::kitchen() {
    // Fridge: two doors with handles and a flower magnet.
    Node3D* fridge = S::group(decor, {3.55f, 0.0f, -2.53f});
    S::box(fridge, {0.0f, 1.34f, 0.0f}, {1.45f, 2.65f, 1.36f}, "afced4");
    // The body's front face is at z 0.68 and the doors span 0.67 to 0.79, so they sink in slightly
    // and leave no gap behind them.
    S::box(fridge, {0.0f, 1.95f, 0.73f}, {1.36f, 1.19f, 0.12f}, "c3dfe2");
    S::box(fridge, {0.0f, 0.72f, 0.73f}, {1.36f, 1.16f, 0.12f}, "c3dfe2");
    for (float y : {0.85f, 1.8f})
        S::rod(fridge, {-0.43f, y, 0.83f}, {-0.43f, y + 0.35f, 0.83f}, 0.038f, CREAM);
    S::flower(fridge, {0.17f, 2.1f, 0.85f}, "eeb5c4", 0.72f);
    // The second point is beside the fridge rather than behind it: x 4.6 is past its right side at
    // 4.275.
    add_furniture("fridge", fridge, {3.55f, 1.35f, -1.75f}, {4.6f, 0.0f, -2.6f}, 95.0);

    // Counter: cupboards under a worktop, a round sink with its tap, and a pot with a lid.
    Node3D* counter = S::group(decor, {-0.25f, 0.0f, -2.72f});
    S::box(counter, {0.0f, 0.64f, 0.0f}, {3.9f, 1.26f, 1.3f}, "f0caa3");
    S::box(counter, {0.0f, 1.31f, 0.0f}, {4.09f, 0.14f, 1.45f}, "fff3e2");
    for (float x : {-1.35f, 0.0f, 1.35f}) {
        S::box(counter, {x, 0.64f, 0.67f}, {1.18f, 1.1f, 0.06f}, "f6dabb");
        S::orb(counter, {x + 0.4f, 0.92f, 0.72f}, {0.12f, 0.12f, 0.08f}, "e3a98a");
    }
    // The worktop ends at y 1.38 and this disc at 1.395; any lower and the worktop would hide it.
    S::cylinder(counter, {-0.86f, 1.385f, 0.0f}, 0.47f, 0.02f, "cde5ea");
    S::ring(counter, {-0.86f, 1.39f, 0.0f}, 0.45f, 0.53f, "eef1f2");
    // The two rods share the point (-0.86, 1.96, -0.55), which forms the bend of the tap; change
    // it in both.
    S::rod(counter, {-0.86f, 1.38f, -0.55f}, {-0.86f, 1.96f, -0.55f}, 0.045f, "dfe4ea");
    S::rod(counter, {-0.86f, 1.96f, -0.55f}, {-0.86f, 1.96f, -0.14f}, 0.045f, "dfe4ea");
    // Spans y 1.38 to 1.82, from the worktop to the underside of the lid, so a change of height
    // means moving the lid, knob and handles too.
    S::cylinder(counter, {1.04f, 1.6f, 0.0f}, 0.31f, 0.44f, "f1b6a8");
    S::cylinder(counter, {1.04f, 1.845f, 0.0f}, 0.33f, 0.05f, "f6cbbf");
    S::orb(counter, {1.04f, 1.9f, 0.0f}, {0.12f, 0.09f, 0.12f}, CREAM);
    for (float dx : {-0.34f, 0.34f})
        S::orb(counter, {1.04f + dx, 1.7f, 0.0f}, {0.1f, 0.07f, 0.16f}, "f1b6a8");
    add_furniture("counter", counter, {-0.3f, 0.9f, -2.0f}, {-2.6f, 0.0f, -2.8f}, 105.0);

    // Pedestal table with a vase of three flowers.
    Node3D* table = S::group(decor, {-3.4f, 0.0f, -0.7f});
    S::cylinder(table, {0.0f, 0.04f, 0.0f}, 0.55f, 0.08f, WOOD);
    S::cylinder(table, {0.0f, 0.6f, 0.0f}, 0.16f, 1.2f, WOOD);
    S::cylinder(table, {0.0f, 1.27f, 0.0f}, 0.91f, 0.15f, "f3dcc2");
    S::cylinder(table, {0.0f, 1.545f, 0.0f}, 0.15f, 0.4f, "b7d4e8");
    for (int k = 0; k < 3; ++k) {
        float fk = static_cast<float>(k);
        // The blooms stand at x -0.2, 0 and 0.2, at heights of about 1.95, 2.05 and 2.06. Their
        // stems start at 1.7, just inside the vase, whose top is at 1.745.
        glm::vec3 bloom{-0.2f + 0.2f * fk, 1.95f + 0.12f * std::sin(fk), 0.0f};
        S::rod(table, {0.0f, 1.7f, 0.0f}, bloom, 0.018f, LEAF);
        S::flower(table, bloom, "efbbc9", 0.6f);
    }
    add_furniture("table", table, {-3.4f, 1.0f, -0.7f}, {-3.65f, 0.0f, -1.45f}, 85.0);

    // The kitten's corner: a mat with a food bowl and a water bowl.
    S::orb(decor, {2.7f, 0.09f, 1.2f}, {2.0f, 0.03f, 1.2f}, "f3d6de");
    struct Bowl {
        float x;
        const char* body;
        const char* contents;
    };
    for (const Bowl& bowl : {Bowl{2.3f, "f7c6cf", "be916e"}, Bowl{3.13f, "c6dcf2", "accede"}}) {
        S::cylinder(decor, {bowl.x, 0.215f, 1.2f}, 0.31f, 0.23f, bowl.body);
        S::ring(decor, {bowl.x, 0.33f, 1.2f}, 0.27f, 0.34f, CREAM);
        // Its top at y 0.335 clears the bowl's own top at 0.33, which keeps the contents visible.
        S::cylinder(decor, {bowl.x, 0.325f, 1.2f}, 0.25f, 0.02f, bowl.contents);
    }
}

void ZuliHouse::bedroom() {
    // Bed: frame, soft mattress, a dotted blanket, pillow and rounded headboard.
    Node3D* bed = S::group(decor, {0.2f, 0.0f, -2.0f});
    for (float x : {-1.18f, 1.18f})
        for (float z : {-0.95f, 0.95f}) S::cylinder(bed, {x, 0.06f, z}, 0.09f, 0.12f, WOOD);
    S::box(bed, {0.0f, 0.37f, 0.0f}, {2.65f, 0.55f, 2.18f}, "ceb3d6");
    S::orb(bed, {0.0f, 0.71f, 0.0f}, {2.61f, 0.35f, 2.15f}, "fffaf4");
    S::box(bed, {0.0f, 0.87f, 0.4f}, {2.45f, 0.14f, 1.28f}, "f4c9d6");
    const glm::vec2 dots[4] = {{-0.72f, 0.15f}, {-0.22f, 0.62f}, {0.3f, 0.2f}, {0.78f, 0.6f}};
    // The blanket's top is at y 0.94, the dots' centre height, so half of each flat dot shows
    // above it.
    for (const glm::vec2& d : dots) S::orb(bed, {d.x, 0.94f, d.y}, {0.2f, 0.025f, 0.2f}, "fff0c8");
    S::orb(bed, {0.0f, 0.92f, -0.66f}, {1.6f, 0.3f, 0.68f}, "ffffff");
    S::orb(bed, {0.0f, 0.93f, -1.07f}, {2.8f, 1.48f, 0.24f}, "bda5cc");
    add_furniture("bed", bed, {0.2f, 0.9f, -1.4f}, {0.2f, 0.0f, -2.8f}, 100.0);

    // Tent: a three-sided cone with its door flap to the front and two crossed poles on top.
    Node3D* tent = S::group(decor, {3.45f, 0.0f, -1.85f});
    // The tent and its flap take the same half turn, which keeps their flat sides parallel.
    S::cone(tent, {0.0f, 1.0f, 0.0f}, 1.35f, 2.0f, "f2c4b9")->rotation.y = glm::pi<float>();
    S::cone(tent, {0.0f, 0.7f, 0.61f}, 0.65f, 1.4f, "b8a0b8")->rotation.y = glm::pi<float>();
    S::box(tent, {0.0f, 0.1f, 0.5f}, {1.35f, 0.14f, 0.9f}, "f7e3c4");
    // The sign mirrors one pole into the other: they cross at x 0, y 2.1, just above the tent's
    // tip at 2.0, and each carries a ball at its upper end.
    for (float s : {-1.0f, 1.0f}) {
        S::rod(tent, {-0.2f * s, 1.85f, 0.0f}, {0.2f * s, 2.35f, 0.0f}, 0.045f, WOOD);
        S::orb(tent, {0.2f * s, 2.37f, 0.0f}, glm::vec3(0.1f), s < 0.0f ? "ffdd91" : "a6d4c2");
    }
    add_furniture("tent", tent, {3.45f, 0.9f, -1.6f}, {3.4f, 0.0f, -2.8f}, 90.0);

    // Toy chest with a rounded lid, two bands and a flower on its front.
    Node3D* chest = S::group(decor, {-3.64f, 0.0f, -1.03f});
    S::box(chest, {0.0f, 0.48f, 0.0f}, {1.5f, 0.9f, 1.12f}, "a8ceca");
    for (float x : {-0.52f, 0.52f}) S::box(chest, {x, 0.48f, 0.0f}, {0.1f, 0.92f, 1.14f}, "d8ece6");
    S::orb(chest, {0.0f, 0.96f, 0.0f}, {1.6f, 0.23f, 1.2f}, "94c2bd");
    S::flower(chest, {0.0f, 0.52f, 0.58f}, "fff0c8", 0.78f);
    add_furniture("chest", chest, {-3.64f, 0.7f, -1.03f}, {-3.75f, 0.0f, -1.9f}, 85.0);

    picture({0.4f, 2.8f, -3.42f});

    // Fairy lights strung along the back wall.
    glm::vec3 previous{0.0f};
    // Half a sine wave makes the string sag once: y is 3.35 at the first light, about 2.95 at the
    // fifth and 3.31 at the last.
    for (int k = 0; k < 9; ++k) {
        float fk = static_cast<float>(k);
        glm::vec3 light{-1.0f + 0.65f * fk, 3.35f - 0.4f * std::sin(0.38f * fk), -3.28f};
        // The first light has no predecessor; without the check a wire would run to it from the
        // room's origin.
        if (k > 0) S::rod(decor, previous, light, 0.012f, "e6d6c2");
        S::orb(decor, light, {0.12f, 0.12f, 0.09f}, "ffe0a0");
        previous = light;
    }

    // A floor cushion with a soft ball on it.
    S::cylinder(decor, {3.2f, 0.12f, 1.7f}, 0.56f, 0.14f, "f3cbd3");
    // Rests on the cushion: the ball's lowest point and the cushion's top are both at y 0.19.
    S::orb(decor, {3.2f, 0.44f, 1.7f}, {0.53f, 0.5f, 0.44f}, "a9cbe8");
}

// Returns the pot's group, already placed under `decor`, and leaves it to the caller to report it
// as furniture.
Node3D* ZuliHouse::plant(glm::vec3 pos) {
    Node3D* group = S::group(decor, pos);
    S::cylinder(group, {0.0f, 0.28f, 0.0f}, 0.36f, 0.53f, "e9ad95");
    S::ring(group, {0.0f, 0.52f, 0.0f}, 0.3f, 0.39f, "f3c3ad");
    S::cylinder(group, {0.0f, 0.5f, 0.0f}, 0.31f, 0.04f, "b8957a");  // soil
    for (int i = 0; i < 5; ++i) {
        // Spreads five stems 72 degrees apart on an oval, 0.4 across x and 0.3 across z, with tips
        // alternating between heights 0.9 and 1.18.
        float a = static_cast<float>(i) * glm::two_pi<float>() / 5.0f;
        glm::vec3 tip{0.4f * std::cos(a), 0.9f + 0.28f * static_cast<float>(i % 2), 0.3f * std::sin(a)};
        S::rod(group, {0.0f, 0.5f, 0.0f}, tip, 0.025f, "7aa88a");
        Node3D* leaf = S::orb(group, tip, {0.26f, 0.53f, 0.15f}, i % 2 ? "83bfa0" : "a3cba5");
        // Leans the leaf outwards: at angle 0 the tip is at +x and the turn of -0.65 tips its top
        // that way, while on the other side the cosine changes the sign.
        leaf->rotation.z = -0.65f * std::cos(a);
    }
    return group;
}

void ZuliHouse::picture(glm::vec3 pos) {
    Node3D* group = S::group(decor, pos);
    S::box(group, {0.0f, 0.0f, 0.0f}, {1.25f, 1.5f, 0.12f}, "d6b48e");
    // The layers step forward in z, so the sheet's front at 0.0875 shows before the frame's at
    // 0.06, with the flower ahead of both.
    S::box(group, {0.0f, 0.0f, 0.07f}, {1.04f, 1.29f, 0.035f}, "fff8ee");
    S::flower(group, {0.0f, 0.1f, 0.12f}, "dcb2d1", 1.5f);
    S::rod(group, {0.0f, -0.15f, 0.12f}, {0.0f, -0.48f, 0.12f}, 0.03f, LEAF);
}

void ZuliHouse::window_at(glm::vec3 pos) {
    Node3D* group = S::group(decor, pos);
    S::box(group, {0.0f, 0.0f, 0.0f}, {2.25f, 1.8f, 0.15f}, "fffcf3");
    S::box(group, {0.0f, 0.0f, 0.1f}, {1.98f, 1.55f, 0.05f}, "bfe4e7");
    S::orb(group, {0.54f, 0.4f, 0.15f}, {0.38f, 0.38f, 0.04f}, "ffdc8c");
    for (int k = 0; k < 3; ++k) {
        float fk = static_cast<float>(k);
        // Three puffs 0.21 apart but 0.45 wide overlap into a single cloud.
        S::orb(group, {-0.6f + 0.21f * fk, 0.3f + 0.09f * std::sin(fk), 0.16f}, {0.45f, 0.18f, 0.025f},
               "ffffff");
    }
    S::box(group, {0.0f, 0.0f, 0.19f}, {0.08f, 1.55f, 0.08f}, "fffaf0");
    S::box(group, {0.0f, 0.0f, 0.19f}, {1.98f, 0.08f, 0.08f}, "fffaf0");
    S::box(group, {0.0f, -0.91f, 0.2f}, {2.48f, 0.14f, 0.4f}, "fff9ef");
    for (float x : {-1.2f, 1.2f}) {
        S::orb(group, {x, 0.0f, 0.12f}, {0.46f, 1.85f, 0.23f}, "edb8b0");
        S::ring(group, {x, -0.12f, 0.12f}, 0.14f, 0.23f, "ffe2aa");
    }
}
