// SPDX-License-Identifier: GPL-3.0-or-later
// Both kitten bodies drawn from the game's camera direction: captures to look at, and checks that
// what the bodies change (pose, accessories, scarf) reaches the picture.
#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "engine/scene/light.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/coats.hpp"
#include "game/kitten/kitten.hpp"
#include "game/world/shapes.hpp"
#include "support/game_lighting.hpp"
#include "support/gl_harness.hpp"

namespace {

// Renders the scene to an offscreen image, saves each capture as a PNG, then judges it by the
// luminance at projected points or by how many pixels differ from another capture. KittenLook
// builds a fresh scene for every test, while the context and renderer outlive them all. A test
// changes the kitten, steps its clock where the pose must follow, and only then draws.
// ShippedKittenLook runs the same setup first and adds the animated body, which must start before
// it can be posed.
constexpr glm::ivec2 SIZE{640, 400};
const std::string OUT = std::string(ZULI_TEST_OUTPUT_DIR) + "/kitten/look/";

class KittenLook : public testing::Test {
  protected:
    // One context and one renderer for the whole run, as in the game: GPU copies of the shared
    // primitive meshes belong to the context they were made in.
    static render_test::GlContext& gl() {
        static auto* context = new render_test::GlContext;
        return *context;
    }
    static engine::Renderer& renderer() {
        // Built on first use, which is the first draw; SetUp has already made the context and
        // checked it by then.
        static auto* r = new engine::Renderer;
        return *r;
    }
    void SetUp() override {
        ASSERT_TRUE(gl().ok()) << gl().error();
        target = std::make_unique<render_test::OffscreenTarget>(SIZE);
        zuli_support::set_game_environment(env);
        zuli_support::add_game_lights(root);
        ZuliShapes::box(&root, {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9");
        camera = root.make_child<engine::OrthographicCamera>("camera");
        camera->aspect = static_cast<float>(SIZE.x) / SIZE.y;
        frame(3.0f);
    }
    // The game's camera direction, looking at the kitten's middle; the game follows the pet at size 12.
    void frame(float size) {
        camera->size = size;
        const glm::vec3 focus(0.0f, 1.0f, 0.0f);
        // The offset is added to the focus, so the view direction stays the same wherever the
        // focus lies. Under an orthographic projection distance does not change scale; only size
        // does.
        camera->position = focus + glm::vec3(12.0f, 23.0f, 28.0f);
        camera->look_at(focus);
    }
    render_test::Image draw(const std::string& name) {
        renderer().render(root, *camera, env, SIZE, target->framebuffer());
        render_test::Image image = target->read();
        image.write_png(OUT + name + ".png");
        return image;
    }
    // Projects with the camera as it is now, not as it was when the image was drawn, so the
    // framing must match the capture. The projection knows nothing of occlusion: a point hidden
    // behind something reads the colour in front of it.
    glm::vec3 pixel(const render_test::Image& image, glm::vec3 world) const {
        return image.mean(render_test::canvas_to_pixel(camera->project(world), SIZE), 1);
    }
    // Counts a pixel when its red, green and blue differences add up to more than 24: 8 + 8 + 8
    // does not count, 9 + 8 + 8 does. Alpha is ignored. The loop is bounded by the first image
    // alone, so both must have the same size, as all captures here do.
    static int differing_pixels(const render_test::Image& a, const render_test::Image& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
            if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                    std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
                24)
                ++n;
        return n;
    }

    std::unique_ptr<render_test::OffscreenTarget> target;
    engine::Node3D root;
    engine::OrthographicCamera* camera = nullptr;
    engine::Environment env;
};

TEST_F(KittenLook, PrimitiveKittenLooksAtTheCameraAndBlinks) {
    auto* kitten = root.make_child<ZuliKitten>();
    kitten->face_camera();
    kitten->animate(0.5);
    render_test::Image open = draw("primitive_idle");
    frame(12.0f);
    draw("primitive_idle_game_zoom");
    // Back to the close framing before any pixel is sampled, because the open capture was drawn at
    // size 3.
    frame(3.0f);

    // Dark eyes in a cream face.
    for (engine::Node3D* eye : kitten->eyes)
        EXPECT_LT(render_test::luminance(pixel(open, eye->global_position() + glm::vec3(0.0f, 0.0f, 0.06f))),
                  110.0f);
    const glm::vec3 cheek_side = kitten->head->global_position() + glm::vec3(0.0f, 0.35f, 0.3f);
    EXPECT_GT(render_test::luminance(pixel(open, cheek_side)), 170.0f);

    kitten->animate(4.1);  // t = 4.6: mid-blink
    render_test::Image closed = draw("primitive_blink");
    // A point 0.07 above the eye's centre is covered by the open eye but not by the squashed one,
    // so it must brighten as the lid closes.
    EXPECT_GT(render_test::luminance(
                  pixel(closed, kitten->eyes[0]->global_position() + glm::vec3(0.0f, 0.07f, 0.06f))),
              render_test::luminance(
                  pixel(open, kitten->eyes[0]->global_position() + glm::vec3(0.0f, 0.07f, 0.06f))) +
                  40.0f);

    kitten->mood = Mood::Sleep;
    // The squash eases in over several steps; after two seconds the body has settled into its
    // sleeping shape.
    for (int i = 0; i < 20; ++i) kitten->animate(0.1);
    draw("primitive_sleep");
}

class ShippedKittenLook : public KittenLook {
  protected:
    void SetUp() override {
        KittenLook::SetUp();
        kitten = root.make_child<ZuliAnimatedKitten>();
        ASSERT_TRUE(kitten->start(ZULI_SOURCE_DIR)) << kitten->error;
        kitten->face_camera();
    }
    ZuliAnimatedKitten* kitten = nullptr;
};

TEST_F(ShippedKittenLook, EveryClipPosesTheSkinnedBody) {
    kitten->animate(0.6);
    render_test::Image idle = draw("rigged_idle");
    frame(12.0f);
    draw("rigged_idle_game_zoom");
    frame(3.0f);
    for (std::string_view key : ZuliAnimatedKitten::CLIP_KEYS) {
        if (key == "idle") continue;
        SCOPED_TRACE(key);
        // Walking is chosen by the flag, the other clips by mood; a key that names no mood falls
        // back to Idle.
        kitten->moving = key == "walk";
        kitten->mood = mood_named(key).value_or(Mood::Idle);
        kitten->animate(0.6);
        kitten->animate(0.3);
        render_test::Image posed = draw("rigged_" + std::string(key));
        // 300 is about 0.1% of the 256,000 pixels.
        EXPECT_GT(differing_pixels(idle, posed), 300);
    }
}

TEST_F(ShippedKittenLook, AccessoriesAndScarfColoursShow) {
    kitten->animate(0.6);
    render_test::Image mint = draw("rigged_scarf_mint");
    // No animate call between the captures: the pose stays put, so what differs comes from the
    // look alone.
    kitten->set_look(1, 1);
    render_test::Image crown = draw("rigged_scarf_peach_crown");
    kitten->set_look(2, 2);
    render_test::Image bow = draw("rigged_scarf_lavender_bow");
    EXPECT_GT(differing_pixels(mint, crown), 100);
    EXPECT_GT(differing_pixels(crown, bow), 100);
}

TEST_F(ShippedKittenLook, EveryCoatShowsOnTheBody) {
    kitten->animate(0.6);
    kitten->set_coat("cream");
    const render_test::Image cream = draw("rigged_coat_cream");
    for (const ZuliCoat& coat : ZULI_COATS) {
        if (coat.id == "cream") continue;
        SCOPED_TRACE(std::string(coat.id));
        kitten->set_coat(coat.id);
        const render_test::Image worn = draw("rigged_coat_" + std::string(coat.id));
        EXPECT_GT(differing_pixels(cream, worn), 1000);
    }
    // Returning to cream after all the others shows that no coat leaves a trace on the body.
    kitten->set_coat("cream");
    const render_test::Image again = draw("rigged_coat_cream_again");
    EXPECT_EQ(differing_pixels(cream, again), 0) << "cream is exactly the colours it had";
}

}  // namespace
