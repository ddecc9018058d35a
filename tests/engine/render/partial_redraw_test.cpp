// SPDX-License-Identifier: GPL-3.0-or-later
// A renderer that redraws only what changed must show, frame after frame, exactly the picture of
// one that draws everything: a skinned strip walking and bending, small shapes bobbing, a colour
// changing, a shape vanishing, at each quality.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/kept_frame_inputs.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/render/gl_test.hpp"
#include "support/game_lighting.hpp"

using namespace engine;
using render_test::Image;

namespace {

constexpr glm::ivec2 SIZE{320, 200};
const std::string OUT = std::string(ZULI_TEST_OUTPUT_DIR) + "/render/";

MaterialRef material(const std::string& color) {
    auto m = std::make_shared<Material>();
    m->albedo = Color::hex(color);
    m->roughness = 0.82f;
    m->specular = 0.15f;
    return m;
}

// A strip of two joints: the upper half follows `chest`.
std::shared_ptr<Mesh> strip_mesh() {
    auto mesh = std::make_shared<Mesh>();
    for (int row = 0; row <= 4; ++row)
        for (int col = 0; col <= 1; ++col) {
            mesh->positions.push_back({col * 0.3f - 0.15f, row * 0.15f, 0.0f});
            mesh->normals.push_back({0, 0, 1});
            mesh->joints.push_back({row >= 3 ? 1 : 0, 0, 0, 0});
            mesh->weights.push_back({1, 0, 0, 0});
        }
    for (uint32_t row = 0; row < 4; ++row) {
        uint32_t i = row * 2;
        mesh->indices.insert(mesh->indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
    }
    mesh->surfaces.push_back({0, static_cast<uint32_t>(mesh->indices.size()), nullptr});
    return mesh;
}

struct Scene {
    Node3D root;
    Environment env;
    OrthographicCamera* camera = nullptr;
    MeshInstance* walker = nullptr;
    Node3D* walker_root = nullptr;
    Node3D* chest = nullptr;
    std::vector<MeshInstance*> bobbing;
    MeshInstance* recoloured = nullptr;
    MeshInstance* vanishing = nullptr;
    zuli_support::GameLights lights;

    Scene() {
        zuli_support::set_game_environment(env);
        lights = zuli_support::add_game_lights(root);
        camera = root.make_child<OrthographicCamera>("camera");
        camera->aspect = static_cast<float>(SIZE.x) / SIZE.y;
        camera->size = 5.0f;
        camera->position = glm::vec3(12.0f, 23.0f, 28.0f) * 0.5f;
        camera->look_at({0.0f, 0.3f, 0.0f});
        add(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9")->cast_shadow = false;
        add(Mesh::box(), {-1.5f, 0.4f, -1.0f}, {0.8f, 0.8f, 0.8f}, "f7c6c7");
        add(Mesh::cylinder(0.3f, 0.3f, 1.0f, 32), {1.4f, 0.5f, -0.8f}, glm::vec3(1.0f), "c6e2f7");
        recoloured = add(Mesh::sphere(0.5f, 1.0f, 24, 12), {0.9f, 0.3f, 1.0f}, glm::vec3(0.6f), "d9f7c6");
        vanishing = add(Mesh::box(), {-1.2f, 0.25f, 1.3f}, glm::vec3(0.5f), "e3c6f7");
        for (int i = 0; i < 4; ++i)
            bobbing.push_back(add(Mesh::sphere(0.5f, 1.0f, 24, 12), {-2.0f + 1.3f * i, 0.8f, 2.0f},
                                  glm::vec3(0.25f), "f7ecc6"));
        // The last one hovers over a still shadow thrown by an unseen stand-in where it rests.
        bobbing.back()->cast_shadow = false;
        bobbing.back()->receive_shadow = false;
        add(Mesh::sphere(0.5f, 1.0f, 24, 12), bobbing.back()->position, glm::vec3(0.25f), "f7ecc6")->shadow_only =
            true;
        walker_root = root.make_child<Node3D>("walker");
        Node3D* hips = walker_root->make_child<Node3D>("hips");
        chest = hips->make_child<Node3D>("chest");
        walker = walker_root->make_child<MeshInstance>("body");
        walker->mesh = strip_mesh();
        walker->material_override = material("3050c0");
        walker->skin = std::make_shared<Skin>();
        walker->skin->joints = {hips, chest};
        walker->skin->inverse_bind = {glm::mat4(1.0f), glm::mat4(1.0f)};
    }
    MeshInstance* add(MeshRef mesh, glm::vec3 pos, glm::vec3 scale, const std::string& color) {
        auto* shape = root.make_child<MeshInstance>();
        shape->mesh = std::move(mesh);
        shape->position = pos;
        shape->scale = scale;
        shape->material_override = material(color);
        return shape;
    }
    // Frame `f` of the sequence: what moves moves a little, and now and then something changes.
    void step(int f) {
        float t = static_cast<float>(f);
        walker_root->position = {-2.0f + 0.15f * t, 0.0f, 0.2f};
        walker_root->rotation.y = 0.1f * t;
        chest->position = {0.05f * std::sin(t), 0.0f, 0.0f};
        for (size_t i = 0; i < bobbing.size(); ++i)
            bobbing[i]->position.y = 0.6f + 0.1f * std::sin(0.7f * t + static_cast<float>(i));
        if (f == 6) recoloured->material_override->albedo = Color::hex("f0a0b0");
        if (f == 9) vanishing->visible = false;
        if (f == 12) vanishing->visible = true;
    }
};

int differing_pixels(const Image& a, const Image& b, int& worst) {
    int count = 0;
    worst = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        worst = std::max(worst, d);
        if (d > 1) ++count;
    }
    return count;
}

class PartialRedraw : public render_test::GlTest {};

}  // namespace

TEST_F(PartialRedraw, EqualsAWholeRedrawFrameAfterFrameAtEveryQuality) {
    for (int samples : {-1, 0, 4}) {
        SCOPED_TRACE("samples " + std::to_string(samples));
        Scene scene;
        render_test::OffscreenTarget kept_target(SIZE), whole_target(SIZE);
        Renderer kept({.msaa_samples = samples}), whole({.msaa_samples = samples, .partial_redraw = false});
        int partial_frames = 0, layered_frames = 0, layer_draws = 0;
        for (int f = 0; f < 16; ++f) {
            scene.step(f);
            kept.render(scene.root, *scene.camera, scene.env, SIZE, kept_target.framebuffer());
            whole.render(scene.root, *scene.camera, scene.env, SIZE, whole_target.framebuffer());
            EXPECT_TRUE(whole.stats().full_redraw);
            if (!kept.stats().full_redraw) {
                ++partial_frames;
                EXPECT_LT(kept.stats().redrawn_fraction, 0.5f) << "frame " << f;
            }
            layered_frames += kept.stats().layered ? 1 : 0;
            layer_draws += kept.stats().still_layer_drawn ? 1 : 0;
            Image a = kept_target.read(), b = whole_target.read();
            int worst = 0;
            int differing = differing_pixels(a, b, worst);
            EXPECT_EQ(differing, 0) << "frame " << f << ", worst difference " << worst;
            if (differing && samples < 0) {
                a.write_png(OUT + "partial_kept.png");
                b.write_png(OUT + "partial_whole.png");
            }
        }
        EXPECT_EQ(partial_frames, 15) << "after the first frame only what changed is drawn";
        if (samples == 4) {
            EXPECT_EQ(layered_frames, 0) << "multisampled frames are drawn without the still layer";
        } else {
            // The layer waits for the view and the still shapes to stand for a frame (drawn at
            // frame 2), and is drawn again a frame after the recolouring (6), the vanishing (9)
            // and the return (12): at 7, 10 and 13; every other partial frame after 2 uses it.
            EXPECT_EQ(layer_draws, 4);
            EXPECT_EQ(layered_frames, 11);
        }
        kept.release();
        whole.release();
    }
}

// A skinned shape holding its pose stands as still as the rest: once settled, neither it nor its
// shadow is drawn again; when it bends again the picture still equals a whole redraw.
TEST_F(PartialRedraw, ASkinnedShapeHoldingItsPoseIsDrawnNoMore) {
    Scene scene;
    render_test::OffscreenTarget kept_target(SIZE), whole_target(SIZE);
    Renderer kept, whole({.partial_redraw = false});
    auto draw = [&] {
        kept.render(scene.root, *scene.camera, scene.env, SIZE, kept_target.framebuffer());
        whole.render(scene.root, *scene.camera, scene.env, SIZE, whole_target.framebuffer());
        int worst = 0;
        return differing_pixels(kept_target.read(), whole_target.read(), worst);
    };
    for (int f = 0; f < 12; ++f) draw();
    EXPECT_EQ(draw(), 0);
    EXPECT_EQ(kept.stats().draw_calls, 0) << "nothing moves";
    EXPECT_EQ(kept.stats().shadow_draw_calls, 0) << "the still shadow map holds the walker's shadow";
    for (int f = 0; f < 20; ++f) {
        scene.chest->position.x = f < 4 ? 0.04f * static_cast<float>(f + 1) : 0.16f;  // bends, then holds
        EXPECT_EQ(draw(), 0) << "frame " << f;
    }
    EXPECT_EQ(kept.stats().draw_calls, 0);
    kept.release();
    whole.release();
}

TEST_F(PartialRedraw, AStillSceneRedrawsNothingAndAMovedCameraEverything) {
    Scene scene;
    render_test::OffscreenTarget target(SIZE);
    Renderer renderer;
    auto draw = [&] { renderer.render(scene.root, *scene.camera, scene.env, SIZE, target.framebuffer()); };
    draw();
    EXPECT_TRUE(renderer.stats().full_redraw);
    draw();
    EXPECT_FALSE(renderer.stats().full_redraw);
    EXPECT_EQ(renderer.stats().redraw_rects, 0);
    EXPECT_EQ(renderer.stats().draw_calls, 0);
    Image still = target.read();

    scene.camera->position.x += 0.5f;
    draw();
    EXPECT_TRUE(renderer.stats().full_redraw) << "a moved camera";
    scene.camera->position.x -= 0.5f;
    draw();
    EXPECT_TRUE(renderer.stats().full_redraw);
    int worst = 0;
    EXPECT_EQ(differing_pixels(still, target.read(), worst), 0);

    scene.env.ambient_energy += 0.05f;
    draw();
    EXPECT_TRUE(renderer.stats().full_redraw) << "a changed environment";
    renderer.set_options({.msaa_samples = 0});
    draw();
    EXPECT_TRUE(renderer.stats().full_redraw) << "a changed quality";
    draw();
    EXPECT_FALSE(renderer.stats().full_redraw);
    renderer.invalidate();
    draw();
    EXPECT_TRUE(renderer.stats().full_redraw) << "asked for";
    renderer.release();
}

// Each input the kept frame is drawn for, changed alone after a partial frame, makes the next
// frame whole: a kept picture of another view, light or quality would show through otherwise.
TEST_F(PartialRedraw, EveryInputOfTheKeptFrameRedrawsItWhole) {
    for (KeptFrameInput input : KEPT_FRAME_INPUTS) {
        Scene scene;
        glm::ivec2 size = SIZE;
        render_test::OffscreenTarget target(SIZE + glm::ivec2(8));
        Renderer renderer;
        auto draw = [&] {
            renderer.render(scene.root, *scene.camera, scene.env, size, target.framebuffer());
        };
        draw();
        draw();
        ASSERT_FALSE(renderer.stats().full_redraw);
        const char* what = "";
        switch (input) {
            case KeptFrameInput::ViewSize:
                what = "the view's size";
                size += glm::ivec2(8);
                break;
            case KeptFrameInput::Quality:
                what = "the quality";
                renderer.set_options({.msaa_samples = renderer.edge_smoothing() ? 0 : -1});
                break;
            case KeptFrameInput::Camera:
                what = "the camera's zoom";
                scene.camera->size *= 1.01f;
                break;
            case KeptFrameInput::Exposure:
                what = "the exposure";
                scene.env.exposure *= 1.02f;
                break;
            case KeptFrameInput::Ambient:
                what = "the ambient light";
                scene.env.ambient = Color::hex("e0f0ff");
                break;
            case KeptFrameInput::Background:
                what = "the background";
                scene.env.background = Color::hex("203040");
                break;
            case KeptFrameInput::Lights:
                what = "the fill light's colour";
                scene.lights.fill->color = Color::hex("ffd0d0");
                break;
            case KeptFrameInput::ShadowLight:
                what = "how far the shadows reach";
                scene.lights.sun->shadow_max_distance = 2.0f;
                break;
        }
        draw();
        EXPECT_TRUE(renderer.stats().full_redraw) << what;
        draw();
        EXPECT_FALSE(renderer.stats().full_redraw) << what << ", then nothing";
        renderer.release();
    }
}

// A whole frame smooths only near what it drew and clears the rest to the background: the same
// picture as smoothing every pixel, with the walker off the floor, out over the background.
TEST_F(PartialRedraw, AWholeFrameSmoothsOnlyNearItsSurfacesWithTheSamePicture) {
    Scene scene;
    scene.camera->size = 11.0f;  // the floor leaves a wide band of background all round
    render_test::OffscreenTarget covered_target(SIZE), everywhere_target(SIZE);
    Renderer covered({.partial_redraw = false}),
        everywhere({.partial_redraw = false, .smoothing_cover = false});
    for (int f = 0; f < 40; f += 3) {
        scene.step(f);
        scene.walker_root->position = {4.6f + 0.12f * static_cast<float>(f), 0.0f, -3.0f + 0.2f * static_cast<float>(f)};
        scene.walker_root->rotation.y = 0.4f;  // facing the camera
        covered.render(scene.root, *scene.camera, scene.env, SIZE, covered_target.framebuffer());
        everywhere.render(scene.root, *scene.camera, scene.env, SIZE, everywhere_target.framebuffer());
        EXPECT_GT(covered.stats().smoothed_fraction, 0.1f) << "frame " << f;
        EXPECT_LT(covered.stats().smoothed_fraction, 0.85f) << "frame " << f;
        EXPECT_EQ(everywhere.stats().smoothed_fraction, 1.0f);
        Image a = covered_target.read(), b = everywhere_target.read();
        int worst = 0;
        const int differing = differing_pixels(a, b, worst);
        EXPECT_EQ(differing, 0) << "frame " << f << ", worst difference " << worst;
        if (differing) {
            a.write_png(OUT + "cover_covered.png");
            b.write_png(OUT + "cover_everywhere.png");
        }
    }
    covered.release();
    everywhere.release();
}

// A target that keeps its pixels is written only where the picture changed and where the caller
// asks; between those it must still hold the right picture, frame after frame.
TEST_F(PartialRedraw, ATargetThatKeepsItsPixelsIsWrittenOnlyWhereNeeded) {
    // Smoothed frames are finished straight into such a target, multisampled ones resolved into it.
    for (int samples : {-1, 4}) {
        SCOPED_TRACE("samples " + std::to_string(samples));
        Scene scene;
        render_test::OffscreenTarget kept_target(SIZE), whole_target(SIZE);
        Renderer kept({.msaa_samples = samples, .target_keeps_pixels = true}),
            whole({.msaa_samples = samples, .partial_redraw = false});
        const ScreenRect all{0, 0, SIZE.x, SIZE.y};
        // A patch the caller paints over between frames (as the interface does) and asks back.
        const ScreenRect patch{10, 150, 70, 190};
        auto scribble = [&](const ScreenRect& r) {
            glBindFramebuffer(GL_FRAMEBUFFER, kept_target.framebuffer());
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        };
        int written_partly = 0;
        for (int f = 0; f < 20; ++f) {
            scene.step(f);
            // From here on the target is written whole again, from a picture of the renderer's own.
            if (f == 16) kept.set_options({.msaa_samples = samples});
            std::vector<ScreenRect> also;
            if (f % 5 == 3) {
                scribble(patch);
                also.push_back(patch);
            }
            if (f == 10) {
                scribble(all);
                kept.invalidate_target();
            }
            kept.render(scene.root, *scene.camera, scene.env, SIZE, kept_target.framebuffer(), also);
            whole.render(scene.root, *scene.camera, scene.env, SIZE, whole_target.framebuffer());
            const std::vector<ScreenRect>& written = kept.written_rects();
            ASSERT_FALSE(written.empty());
            if (f == 0 || f == 10 || f >= 16) {
                EXPECT_EQ(written, std::vector<ScreenRect>{all}) << "frame " << f;
            } else if (written.front() != all) {
                ++written_partly;
                long area = 0;
                for (const ScreenRect& r : written) area += r.area();
                EXPECT_LT(area, all.area() / 2) << "frame " << f;
            }
            int worst = 0;
            EXPECT_EQ(differing_pixels(kept_target.read(), whole_target.read(), worst), 0)
                << "frame " << f << ", worst difference " << worst;
        }
        EXPECT_GE(written_partly, 12);
        kept.release();
        whole.release();
    }
}
