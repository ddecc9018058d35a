// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/kitten/kitten.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/world/shapes.hpp"

using Shapes = ZuliShapes;

// Assembles a kitten from simple shapes and moves its parts frame by frame. Head, paws and tail
// hang on `body`, and the eyes on `head`, so moving or squashing the body carries everything with
// it. The constructor keeps pointers to the parts that `animate` later poses from the running
// time, the mood and `moving`.
ZuliKitten::ZuliKitten() : Node3D("ZuliKitten") {
    const float pi = std::numbers::pi_v<float>;
    body = Shapes::group(this, {0.0f, 0.0f, 0.0f});
    Shapes::orb(body, {0.0f, 0.68f, 0.0f}, {1.05f, 1.05f, 0.91f}, "f7d9b6");
    Shapes::orb(body, {0.0f, 0.7f, 0.39f}, {0.72f, 0.49f, 0.17f}, "fff5df");

    for (float x : {-0.31f, 0.31f}) {
        for (float z : {-0.19f, 0.31f}) {
            // The height 0.16 is also the resting height in `animate`, which overwrites it on each
            // frame; change both together.
            engine::Node3D* paw = Shapes::group(body, {x, 0.16f, z});
            Shapes::orb(paw, {0.0f, 0.0f, 0.0f}, {0.35f, 0.18f, 0.47f}, "fff1da");
            paws.push_back(paw);
        }
    }

    head = Shapes::group(body, {0.0f, 1.36f, 0.11f});
    Shapes::orb(head, {0.0f, 0.0f, 0.0f}, {1.43f, 1.05f, 1.13f}, "f7d9b6");
    for (float x : {-0.43f, 0.43f}) {
        // The cones' flat faces turned to the front.
        Shapes::cone(head, {x, 0.49f, -0.03f}, 0.29f, 0.53f, "d9b4df")->rotation.y = pi;
        Shapes::cone(head, {x, 0.51f, 0.105f}, 0.17f, 0.35f, "f9c6ce")->rotation.y = pi;
        Shapes::orb(head, {0.87f * x, -0.16f, 0.47f}, {0.28f, 0.1f, 0.09f}, "efb5b5");
    }
    for (float x : {-0.28f, 0.28f}) {
        // The dark orb and its two highlights share a group, so a blink flattens them together
        // with one scale.
        engine::Node3D* eye = Shapes::group(head, {x, 0.045f, 0.51f});
        Shapes::orb(eye, {0.0f, 0.0f, 0.0f}, {0.245f, 0.19f, 0.14f}, "384e56");
        Shapes::orb(eye, {-0.044f, 0.075f, 0.066f}, {0.075f, 0.045f, 0.045f}, "ffffff");
        Shapes::orb(eye, {0.042f, -0.056f, 0.071f}, {0.035f, 0.022f, 0.023f}, "ffffff");
        eyes.push_back(eye);
    }
    Shapes::orb(head, {-0.13f, -0.19f, 0.49f}, {0.32f, 0.15f, 0.18f}, "fff5df");
    Shapes::orb(head, {0.13f, -0.19f, 0.49f}, {0.32f, 0.15f, 0.18f}, "fff5df");
    Shapes::orb(head, {0.0f, -0.13f, 0.62f}, {0.14f, 0.055f, 0.065f}, "c68799");
    Shapes::rod(head, {0.0f, -0.17f, 0.6f}, {0.0f, -0.26f, 0.58f}, 0.014f, "875b70");
    // `s` mirrors the rods to both sides and `i` picks the row. The upper row rises from -0.16 to
    // -0.12 and the lower falls from -0.26 to -0.30, so they fan outwards.
    for (float s : {-1.0f, 1.0f}) {
        for (float i : {0.0f, 1.0f}) {
            Shapes::rod(head, {0.4f * s, -0.16f - 0.1f * i, 0.42f}, {0.75f * s, -0.12f - 0.18f * i, 0.41f},
                        0.012f, "b99891");
        }
    }

    Shapes::ring(body, {0.0f, 1.0f, 0.02f}, 0.29f, 0.49f, "77cdbd");
    Shapes::flower(body, {0.1f, 0.91f, 0.46f}, "ffe9b0", 0.4f);

    // The group sits at the tail's root, so turning it swings the whole tail from there.
    tail = Shapes::group(body, {0.0f, 0.45f, -0.4f});
    const glm::vec3 bend(0.55f, 0.25f, -0.4f), tip(0.73f, 0.75f, -0.38f);
    Shapes::rod(tail, {0.0f, 0.0f, 0.0f}, bend, 0.12f, "e4c5e3");
    Shapes::rod(tail, bend, tip, 0.12f, "e4c5e3");
    Shapes::orb(tail, tip, {0.25f, 0.14f, 0.25f}, "fff1da");
}

void ZuliKitten::animate(double delta) {
    time += delta;
    const double t = time;
    const bool sleeping = mood == Mood::Sleep;
    const double pi = std::numbers::pi;

    double height = moving ? std::sin(8.0 * t) * 0.055 : std::sin(2.2 * t) * 0.017;

    // Eases towards its target frame by frame; the weight is capped so a long step lands on the
    // target instead of overshooting past it.
    const double squash_target = sleeping ? 0.72 : 1.0;
    // A frame of 0.02 seconds closes a tenth of the gap, and one of 0.2 seconds or more closes it
    // fully.
    const double weight = std::clamp(delta * 5.0, 0.0, 1.0);
    body->scale.y = static_cast<float>(body->scale.y + (squash_target - body->scale.y) * weight);

    double roll = std::sin(1.5 * t) * 0.04;
    head->rotation.x = static_cast<float>(mood == Mood::Eat ? std::sin(4.0 * t) * 0.14 : 0.0);
    tail->rotation.z = static_cast<float>(std::sin(3.0 * t) * 0.2);

    for (size_t i = 0; i < paws.size(); ++i) {
        // Neighbouring indices are half a cycle apart. The constructor adds the paws back then
        // front on each side, so the two front paws rise together while the back ones sink.
        const double step = moving ? std::sin(9.0 * t + static_cast<double>(i) * pi) * 0.07 : 0.0;
        paws[i]->position.y = static_cast<float>(0.16 + step);
    }

    // Closes the eyes for the last 0.17 seconds of each 4.7-second cycle.
    const bool blinking = std::fmod(t, 4.7) > 4.53;
    for (engine::Node3D* eye : eyes) eye->scale.y = sleeping || blinking ? 0.12f : 1.0f;

    // The hop is added to the breathing or walking height, and the absolute value keeps it
    // upwards. The head's roll is replaced instead, so both must be settled before they are
    // written below.
    if (mood == Mood::Happy) {
        height += std::abs(std::sin(7.0 * t)) * 0.22;
        roll = std::sin(7.0 * t) * 0.12;
    }
    body->position.y = static_cast<float>(height);
    head->rotation.z = static_cast<float>(roll);
}
