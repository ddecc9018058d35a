// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/camera.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/node3d.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

using engine::Node3D;

// Checks the scene tree, colour text and the orthographic camera by numbers that can be worked out
// by hand. The node tests build small trees under a root on the stack and read back composed
// positions, orientations and the children left after a release. The camera test sends pixels out
// as rays and projects points on them back.
TEST(Node3D, ChildTransformsComposeWithTheParent) {
    Node3D root;
    Node3D* group = root.make_child<Node3D>("group");
    group->position = {1.0f, 0.0f, 0.0f};
    group->rotation.y = glm::half_pi<float>();  // turns +x towards -z
    Node3D* leaf = group->make_child<Node3D>("leaf");
    leaf->position = {1.0f, 2.0f, 0.0f};
    // The quarter turn takes the leaf's (1, 2, 0) to (0, 2, -1), and the group's offset then makes
    // it (1, 2, -1).
    glm::vec3 p = leaf->global_position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, -1.0f, 1e-5f);
    EXPECT_EQ(root.find("leaf"), leaf);
}

TEST(Node3D, ShortestArcTurnsUpOntoTheDirection) {
    Node3D n;
    glm::vec3 dir = glm::normalize(glm::vec3(1.0f, 1.0f, 0.5f));
    n.set_orientation(Node3D::shortest_arc({0, 1, 0}, dir));
    // Column 1 of the matrix is where the node's own +y axis ends up.
    glm::vec3 up = glm::vec3(n.local_transform()[1]);
    EXPECT_NEAR(glm::dot(up, dir), 1.0f, 1e-5f);
    // Equal directions leave no axis to turn about; the result must be exactly no rotation, hence
    // no tolerance.
    n.set_orientation(Node3D::shortest_arc({0, 1, 0}, {0, 1, 0}));
    EXPECT_EQ(n.rotation, glm::vec3(0.0f));
}

TEST(Node3D, QueuedNodesAreReleasedAtTheEndOfTheFrame) {
    Node3D root;
    Node3D* a = root.make_child<Node3D>("a");
    a->make_child<Node3D>("b")->queue_free();
    root.make_child<Node3D>("c")->queue_free();
    // Queueing alone removes nothing: c is still a child here. The release must then also reach b,
    // one level further down.
    ASSERT_EQ(root.children().size(), 2u);
    root.release_queued();
    ASSERT_EQ(root.children().size(), 1u);
    EXPECT_TRUE(a->children().empty());
}

TEST(Color, ParsesAndWritesHexText) {
    auto c = engine::Color::from_hex("ffd377");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->to_hex(), "ffd377");
    // Eight digits carry alpha in the last two.
    EXPECT_EQ(engine::Color::from_hex("ffffff00")->a, 0.0f);
    EXPECT_FALSE(engine::Color::from_hex("fff"));
    EXPECT_FALSE(engine::Color::from_hex("ggffff"));
}

TEST(OrthographicCamera, RayAndProjectionAreInverses) {
    engine::OrthographicCamera cam;
    cam.position = glm::vec3(0.0f, 0.7f, 0.0f) + glm::vec3(12.0f, 23.0f, 28.0f);
    cam.look_at({0.0f, 0.7f, 0.0f});
    cam.size = 26.0f;
    // The point looked at lands in the middle of the view, whatever the camera's size.
    glm::vec2 centre = cam.project({0.0f, 0.7f, 0.0f});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 400.0f, 1e-3f);
    for (glm::vec2 p : {glm::vec2(100.0f, 700.0f), glm::vec2(1200.0f, 30.0f)}) {
        engine::Ray r = cam.ray(p);
        // Any distance along the ray would do, as an orthographic ray covers a single pixel.
        glm::vec2 back = cam.project(r.origin + r.direction * 10.0f);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
}
