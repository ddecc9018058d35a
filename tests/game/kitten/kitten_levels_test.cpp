// SPDX-License-Identifier: GPL-3.0-or-later
// Nuvi drawn from its coarser forms, at every zoom the game allows, against Nuvi drawn whole: the
// pictures must be alike (a small mean difference over the kitten, its outline within a pixel),
// and at the farther zooms the coarser forms must really be in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/renderer.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/shapes.hpp"
#include "support/game_lighting.hpp"
#include "support/gl_harness.hpp"

namespace {

constexpr glm::ivec2 SIZE{1280, 800};  // the game's window, so each zoom gives the kitten its real size
const std::string OUT = std::string(ZULI_TEST_OUTPUT_DIR) + "/kitten/levels/";

struct Drawn {
    render_test::Image image;
    long triangles = 0, shadow_triangles = 0;
};

class KittenLevels : public testing::Test {
  protected:
    static render_test::GlContext& gl() {
        static auto* context = new render_test::GlContext;
        return *context;
    }
    void SetUp() override {
        ASSERT_TRUE(gl().ok()) << gl().error();
        target = std::make_unique<render_test::OffscreenTarget>(SIZE);
        zuli_support::set_game_environment(env);
        zuli_support::add_game_lights(root);
        floor = ZuliShapes::box(&root, {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9");
        camera = root.make_child<engine::OrthographicCamera>("camera");
        camera->aspect = static_cast<float>(SIZE.x) / SIZE.y;
        kitten = root.make_child<ZuliAnimatedKitten>();
        ASSERT_TRUE(kitten->start(ZULI_SOURCE_DIR)) << kitten->error;
        kitten->face_camera();
        kitten->set_look(1, 1);  // the crown on: what the kitten wears follows its level
        kitten->animate(0.6);
    }
    void frame(float size) {
        camera->size = size;
        const glm::vec3 focus(0.0f, 1.0f, 0.0f);
        camera->position = focus + glm::vec3(12.0f, 23.0f, 28.0f);
        camera->look_at(focus);
    }
    // A renderer of its own each time, so no level chosen at another zoom carries over.
    Drawn draw(bool levels, const std::string& name) {
        engine::RendererOptions options;
        options.level_of_detail = levels;
        engine::Renderer renderer(options);
        renderer.render(root, *camera, env, SIZE, target->framebuffer());
        Drawn drawn{target->read(), renderer.stats().triangles, renderer.stats().shadow_triangles};
        drawn.image.write_png(OUT + name + ".png");
        return drawn;
    }

    std::unique_ptr<render_test::OffscreenTarget> target;
    engine::Node3D root;
    engine::Node3D* floor = nullptr;
    engine::OrthographicCamera* camera = nullptr;
    ZuliAnimatedKitten* kitten = nullptr;
    engine::Environment env;
};

int channel_difference(const render_test::Image& a, const render_test::Image& b, size_t i) {
    return std::max({std::abs(a.rgba[i] - b.rgba[i]), std::abs(a.rgba[i + 1] - b.rgba[i + 1]),
                     std::abs(a.rgba[i + 2] - b.rgba[i + 2])});
}

// Pixels the kitten covers: those that differ clearly from the picture without it.
std::vector<bool> covered(const render_test::Image& with, const render_test::Image& without) {
    std::vector<bool> mask(with.rgba.size() / 4);
    for (size_t p = 0; p < mask.size(); ++p) mask[p] = channel_difference(with, without, 4 * p) > 24;
    return mask;
}

// How many pixels of `a` lie more than a pixel (in any direction) from every pixel of `b`.
int beyond_a_pixel(const std::vector<bool>& a, const std::vector<bool>& b, glm::ivec2 size) {
    int far = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            if (!a[size_t(y) * size.x + x]) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < size.x && ny < size.y && b[size_t(ny) * size.x + nx];
                }
            far += near ? 0 : 1;
        }
    return far;
}

TEST_F(KittenLevels, CoarserFormsLookLikeTheWholeKittenAtEveryZoom) {
    // The game's closest view, where it follows Nuvi, a middle one, its usual one and its farthest.
    struct Zoom {
        float size;
        bool coarser;  // a coarser form must be drawn there
    };
    for (const Zoom zoom :
         {Zoom{10.0f, false}, Zoom{12.0f, false}, Zoom{18.0f, true}, Zoom{26.0f, true}, Zoom{29.0f, true}}) {
        const std::string at = std::to_string(static_cast<int>(zoom.size));
        SCOPED_TRACE("zoom " + at);
        frame(zoom.size);
        const Drawn whole = draw(false, "whole_" + at);
        const Drawn coarse = draw(true, "levels_" + at);
        if (zoom.coarser) {
            EXPECT_LT(coarse.triangles, whole.triangles * 3 / 4);
            EXPECT_LT(coarse.shadow_triangles, coarse.triangles);
        } else {
            // Close up (where the game follows Nuvi) every triangle is drawn, in its shadow too.
            EXPECT_EQ(coarse.triangles, whole.triangles);
            EXPECT_EQ(coarse.shadow_triangles, whole.shadow_triangles);
        }
        // The mean difference over the box of what the kitten and its shadow cover.
        kitten->visible = false;
        const Drawn empty = draw(false, "empty_" + at);
        kitten->visible = true;
        std::vector<bool> mask = covered(whole.image, empty.image);
        const std::vector<bool> also = covered(coarse.image, empty.image);
        for (size_t p = 0; p < mask.size(); ++p) mask[p] = mask[p] || also[p];
        long sum = 0, pixels = 0;
        for (size_t p = 0; p < mask.size(); ++p)
            if (mask[p]) {
                sum += channel_difference(whole.image, coarse.image, 4 * p);
                ++pixels;
            }
        ASSERT_GT(pixels, 300);
        EXPECT_LT(static_cast<double>(sum) / static_cast<double>(pixels), 2.0);

        // The outline against a bare background: no floor, so no shadow.
        floor->visible = false;
        const engine::Color background = env.background;
        env.background = engine::Color{0.1f, 0.2f, 0.6f, 1.0f};
        const Drawn bare_whole = draw(false, "outline_whole_" + at);
        const Drawn bare_coarse = draw(true, "outline_levels_" + at);
        kitten->visible = false;
        const Drawn nothing = draw(false, "outline_empty_" + at);
        kitten->visible = true;
        floor->visible = true;
        env.background = background;
        const std::vector<bool> a = covered(bare_whole.image, nothing.image);
        const std::vector<bool> b = covered(bare_coarse.image, nothing.image);
        EXPECT_EQ(beyond_a_pixel(a, b, SIZE), 0);
        EXPECT_EQ(beyond_a_pixel(b, a, SIZE), 0);
    }
}

}  // namespace
