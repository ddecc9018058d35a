// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>

#include "engine/render/gl_test.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "support/game_lighting.hpp"

using namespace engine;
using render_test::Image;

namespace {

constexpr glm::ivec2 SIZE{320, 200};
const std::string OUT = std::string(ZULI_TEST_OUTPUT_DIR) + "/render/";

class RendererTest : public render_test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        target = std::make_unique<render_test::OffscreenTarget>(SIZE);
        env.background = Color::hex("f5eee5");
        env.ambient = Color::hex("fff7ec");
        env.ambient_energy = 0.36f;
        camera = root.make_child<OrthographicCamera>("camera");
        camera->aspect = static_cast<float>(SIZE.x) / SIZE.y;
        camera->size = 5.0f;
        camera->position = glm::vec3(12.0f, 23.0f, 28.0f) * 0.5f;
        camera->look_at({0.0f, 0.3f, 0.0f});
    }
    void TearDown() override {
        renderer.release();
        target.reset();
    }

    // The game's sun and fill light.
    DirectionalLight* add_lights() { return zuli_support::add_game_lights(root).sun; }
    MeshInstance* add_shape(MeshRef mesh, glm::vec3 pos, glm::vec3 scale, const std::string& color) {
        auto* shape = root.make_child<MeshInstance>();
        shape->mesh = std::move(mesh);
        shape->position = pos;
        shape->scale = scale;
        shape->material_override = material(color);
        return shape;
    }
    MaterialRef material(const std::string& color) {
        auto m = std::make_shared<Material>();
        m->albedo = Color::hex(color);
        m->roughness = 0.82f;
        m->specular = 0.15f;
        return m;
    }
    Image draw() {
        renderer.render(root, *camera, env, SIZE, target->framebuffer());
        return target->read();
    }
    glm::vec2 pixel_of(glm::vec3 world) const {
        return render_test::canvas_to_pixel(camera->project(world), SIZE);
    }
    // Where the sun's ray through `p` meets the floor.
    static glm::vec3 shadow_on_floor(const DirectionalLight& sun, glm::vec3 p) {
        glm::vec3 d = sun.direction();
        return p + d * (p.y / -d.y);
    }

    std::unique_ptr<render_test::OffscreenTarget> target;
    Node3D root;
    OrthographicCamera* camera = nullptr;
    Environment env;
    Renderer renderer;
};

float lum(glm::vec3 c) {
    return render_test::luminance(c);
}

}  // namespace

TEST_F(RendererTest, LitBoxOnAFloorIsShadedAndCastsAShadow) {
    DirectionalLight* sun = add_lights();
    add_shape(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9");
    add_shape(Mesh::box(), {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), "ffffff");
    Image image = draw();
    image.write_png(OUT + "lit_box.png");

    // Nothing drawn in the corners: the background exactly.
    glm::ivec3 corner = image.at(1, 1);
    EXPECT_NEAR(corner.r, 0xf5, 1);
    EXPECT_NEAR(corner.g, 0xee, 1);
    EXPECT_NEAR(corner.b, 0xe5, 1);

    float top = lum(image.mean(pixel_of({0.0f, 1.0f, 0.0f})));
    float front = lum(image.mean(pixel_of({0.0f, 0.5f, 0.5f})));
    float right = lum(image.mean(pixel_of({0.5f, 0.5f, 0.0f})));  // turned away from the sun
    EXPECT_GT(top, right + 20.0f);
    EXPECT_GT(front, right + 10.0f);
    // Bright and soft: the sunlit top of a white box is near white, its shaded side still light.
    EXPECT_GT(top, 235.0f);
    EXPECT_GT(right, 150.0f);

    glm::vec3 shadow = shadow_on_floor(*sun, {0.4f, 0.8f, -0.1f});
    float in_shadow = lum(image.mean(pixel_of(shadow)));
    float lit_floor = lum(image.mean(pixel_of({-1.8f, 0.0f, 1.5f})));
    EXPECT_LT(in_shadow, lit_floor - 15.0f);
    EXPECT_GT(in_shadow, lit_floor * 0.6f) << "shadows stay soft, not black";
}

TEST_F(RendererTest, UnshadedColourComesOutAsWritten) {
    for (const char* hex : {"ffd377", "5a7bd1", "1a1a1a"}) {
        Node3D& scene = root;
        auto* quad = add_shape(Mesh::box(), {0.0f, 0.0f, 0.0f}, glm::vec3(30.0f), hex);
        quad->material_override->unshaded = true;
        camera->position = {0.0f, 0.0f, 40.0f};
        camera->look_at({0.0f, 0.0f, 0.0f});
        Image image = draw();
        Color want = Color::hex(hex);
        glm::ivec3 got = image.at(SIZE.x / 2, SIZE.y / 2);
        EXPECT_NEAR(got.r, want.r * 255.0f, 2.0f) << hex;
        EXPECT_NEAR(got.g, want.g * 255.0f, 2.0f) << hex;
        EXPECT_NEAR(got.b, want.b * 255.0f, 2.0f) << hex;
        scene.remove_child(quad);
    }
}

TEST_F(RendererTest, ShapesSharingAMeshAreDrawnTogether) {
    add_lights();
    const char* palette[] = {"f7c6c7", "c6e2f7", "d9f7c6", "f7ecc6", "e3c6f7"};
    int made = 0;
    for (int x = 0; x < 15; ++x)
        for (int z = 0; z < 10; ++z) {
            glm::vec3 p(x * 0.3f - 2.2f, 0.1f, z * 0.3f - 1.5f);
            add_shape(Mesh::box(), p, glm::vec3(0.2f), palette[(x + z) % 5]);
            add_shape(Mesh::sphere(0.5f, 1.0f, 24, 12), p + glm::vec3(0, 0.2f, 0), glm::vec3(0.15f),
                      palette[(x * 3 + z) % 5]);
            made += 2;
        }
    // One mirrored box turns its winding round and needs a draw of its own.
    add_shape(Mesh::box(), {0.0f, 0.5f, 0.0f}, {-0.3f, 0.3f, 0.3f}, "ffffff");
    ++made;
    Image image = draw();
    EXPECT_EQ(renderer.stats().instances, made);
    EXPECT_EQ(renderer.stats().draw_calls, 3);
    EXPECT_GE(renderer.stats().shadow_draw_calls, 1);
    glm::vec3 centre = image.mean(pixel_of({0.0f, 0.1f, 0.0f}));
    EXPECT_GT(glm::length(centre - glm::vec3(0xf5, 0xee, 0xe5)), 10.0f) << "the shapes were drawn";
}

// The cached map of still casters is kept while nothing moves; a caster that moves is drawn on
// its own each frame, and its shadow follows it.
TEST_F(RendererTest, ShadowMapOfStillCastersIsReusedAndMovingShadowsFollow) {
    DirectionalLight* sun = add_lights();
    add_shape(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9")->cast_shadow = false;
    MeshInstance* post = add_shape(Mesh::box(), {-1.0f, 0.75f, 0.0f}, {0.3f, 1.5f, 0.3f}, "ffffff");
    draw();
    EXPECT_TRUE(renderer.stats().shadow_map_redrawn);
    draw();
    EXPECT_FALSE(renderer.stats().shadow_map_redrawn);
    EXPECT_EQ(renderer.stats().shadow_draw_calls, 0);

    glm::vec3 old_shadow = shadow_on_floor(*sun, {-1.0f, 1.0f, 0.0f});
    Image image;
    for (int step = 1; step <= 3; ++step) {
        post->position.x = -1.0f + 0.6f * step;
        image = draw();
    }
    EXPECT_FALSE(renderer.stats().shadow_map_redrawn) << "the still casters did not change";
    EXPECT_EQ(renderer.stats().shadow_draw_calls, 1);
    glm::vec3 new_shadow = shadow_on_floor(*sun, {0.8f, 1.0f, 0.0f});
    EXPECT_LT(lum(image.mean(pixel_of(new_shadow))), lum(image.mean(pixel_of(old_shadow))) - 15.0f);

    for (int frame = 0; frame < 12; ++frame) draw();  // it settles and joins the cached map
    EXPECT_EQ(renderer.stats().shadow_draw_calls, 0);
    image = draw();
    EXPECT_LT(lum(image.mean(pixel_of(new_shadow))), lum(image.mean(pixel_of(old_shadow))) - 15.0f);
}

// A shadow-only stand-in throws its shadow without being seen; a surface that receives no shadow
// stays as bright under it as in the open.
TEST_F(RendererTest, AStandInCastsUnseenAndASurfaceCanStayOutOfShadow) {
    DirectionalLight* sun = add_lights();
    MeshInstance* floor = add_shape(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9");
    floor->cast_shadow = false;
    MeshInstance* stand_in = add_shape(Mesh::box(), {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), "3050c0");
    stand_in->shadow_only = true;
    const glm::vec3 shadow = shadow_on_floor(*sun, {0.4f, 0.8f, -0.1f});
    const glm::vec3 open_floor{-1.8f, 0.0f, 1.5f};

    Image image = draw();
    image.write_png(OUT + "shadow_only.png");
    const glm::vec3 top = image.mean(pixel_of({0.0f, 1.0f, 0.0f}));
    EXPECT_LT(top.b - top.r, 10.0f) << "no blue box to be seen";
    EXPECT_LT(lum(image.mean(pixel_of(shadow))), lum(image.mean(pixel_of(open_floor))) - 15.0f)
        << "but its shadow is";

    floor->receive_shadow = false;
    image = draw();
    EXPECT_NEAR(lum(image.mean(pixel_of(shadow))), lum(image.mean(pixel_of(open_floor))), 3.0f);

    stand_in->cast_shadow = false;  // casting nothing and seen nowhere: not drawn at all
    draw();
    EXPECT_EQ(renderer.stats().draw_calls, 1);
}

// A round shape is seen with all its faces but casts from its coarser copy, and still casts a
// shadow where its own would fall.
TEST_F(RendererTest, RoundShapesCastFromTheirCoarserCopies) {
    DirectionalLight* sun = add_lights();
    add_shape(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9")->cast_shadow = false;
    MeshRef orb = Mesh::sphere(0.5f, 1.0f, 24, 12);
    add_shape(orb, {0.0f, 1.0f, 0.0f}, glm::vec3(0.8f), "c6e2f7");
    renderer.set_options({.facing_cull = false});  // counting every face of the orb
    Image image = draw();
    const Mesh& base = *orb->stretched_from;
    ASSERT_TRUE(base.shadow_proxy);
    EXPECT_EQ(renderer.stats().triangles, long(12 + base.indices.size() / 3));
    EXPECT_EQ(renderer.stats().shadow_triangles, long(base.shadow_proxy->indices.size() / 3));
    glm::vec3 shadow = shadow_on_floor(*sun, {0.0f, 1.0f, 0.0f});
    glm::vec3 open_floor = shadow + glm::vec3(1.5f, 0.0f, 1.5f);
    EXPECT_LT(lum(image.mean(pixel_of(shadow))), lum(image.mean(pixel_of(open_floor))) - 15.0f);
}

// A round shape small on the screen is drawn from its coarser copy and looks the same; a large
// one keeps every segment.
TEST_F(RendererTest, SmallRoundShapesAreDrawnCoarserWithMuchTheSamePicture) {
    add_lights();
    add_shape(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9")->cast_shadow = false;
    MeshRef orb = Mesh::sphere(0.5f, 1.0f, 24, 12);
    add_shape(orb, {-1.0f, 0.6f, 0.0f}, glm::vec3(1.0f), "c6e2f7");  // 40 pixels across
    for (int i = 0; i < 6; ++i)                                      // 14 pixels across
        add_shape(orb, {0.5f + 0.45f * float(i % 3), 0.3f, -0.4f + 0.6f * float(i / 3)}, glm::vec3(0.35f),
                  "f7ecc6");
    const Mesh& base = *orb->stretched_from;
    const long full = long(base.indices.size() / 3), coarse = long(base.shadow_proxy->indices.size() / 3);
    renderer.set_options({.partial_redraw = false, .facing_cull = false});  // counting every face
    Image coarser = draw();
    EXPECT_EQ(renderer.stats().triangles, 12 + full + 6 * coarse);
    renderer.set_options({.partial_redraw = false, .facing_cull = false, .level_of_detail = false});
    Image every_segment = draw();
    EXPECT_EQ(renderer.stats().triangles, 12 + 7 * full);
    int differing = 0;
    for (size_t i = 0; i < coarser.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(coarser.rgba[i + c] - every_segment.rgba[i + c]) > 24) {
                ++differing;
                break;
            }
    // Six orbs cover some 900 pixels; only a few along their outlines may differ.
    EXPECT_LT(differing, 60);
}

// Laying down depth first must not change a pixel: both passes put every vertex at the same depth.
TEST_F(RendererTest, DepthPrePassGivesTheSamePicture) {
    add_lights();
    add_shape(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9");
    add_shape(Mesh::sphere(0.5f, 1.0f, 24, 12), {0.0f, 0.4f, 0.0f}, glm::vec3(0.8f), "c6e2f7");
    add_shape(Mesh::cylinder(0.2f, 0.2f, 1.0f, 32), {0.6f, 0.5f, 0.3f}, glm::vec3(1.0f), "f7c6c7");
    Image plain = draw();
    renderer.set_options({.depth_prepass = true});
    Image layered = draw();
    ASSERT_EQ(plain.rgba.size(), layered.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < plain.rgba.size(); ++i)
        if (std::abs(plain.rgba[i] - layered.rgba[i]) > 1) ++differing;
    EXPECT_EQ(differing, 0);
}

// Faces turned away from the viewer in every instance of a group are left out before drawing;
// the picture is the one the rasterizer's own culling makes, for stretched, turned and mirrored
// shapes alike.
TEST_F(RendererTest, FacesTurnedAwayAreLeftOutWithTheSamePicture) {
    add_lights();
    add_shape(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9");
    const char* palette[] = {"f7c6c7", "c6e2f7", "d9f7c6", "f7ecc6", "e3c6f7"};
    const MeshRef shapes[] = {Mesh::sphere(0.5f, 1.0f, 24, 12), Mesh::cylinder(0.3f, 0.3f, 1.0f, 32),
                              Mesh::torus(0.2f, 0.45f, 24, 12), Mesh::cylinder(0.025f, 0.4f, 0.8f, 3)};
    camera->size = 2.6f;
    for (int i = 0; i < 40; ++i) {
        const float x = float(i % 8) * 0.5f - 1.75f, z = float(i / 8) * 0.5f - 1.0f;
        // Flattened, tall, mirrored on one axis or two, turned about every axis.
        glm::vec3 scale(0.4f + 0.08f * float(i % 3), 0.15f + 0.2f * float(i % 4), 0.45f);
        if (i % 5 == 1) scale.x = -scale.x;
        if (i % 7 == 3) scale.z = -scale.z;
        MeshInstance* shape = add_shape(shapes[i % 4], {x, 0.35f, z}, scale, palette[i % 5]);
        shape->rotation = glm::vec3(0.4f * float(i % 3), 0.7f * float(i), 0.9f * float(i % 2));
    }
    renderer.set_options({.partial_redraw = false, .facing_cull = false});
    Image whole = draw();
    const long every_face = renderer.stats().triangles;
    renderer.set_options({.partial_redraw = false});
    Image culled = draw();
    EXPECT_LT(renderer.stats().triangles, every_face * 7 / 10) << "about half of a round solid faces away";
    ASSERT_EQ(whole.rgba.size(), culled.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i)
        if (whole.rgba[i] != culled.rgba[i]) ++differing;
    EXPECT_EQ(differing, 0);
    culled.write_png(OUT + "facing_cull.png");
}

TEST_F(RendererTest, HiddenBranchesAreNotDrawn) {
    add_lights();
    auto* group = root.make_child<Node3D>("group");
    auto* shape = group->make_child<MeshInstance>();
    shape->mesh = Mesh::box();
    shape->material_override = material("7a4fd1");
    draw();
    EXPECT_EQ(renderer.stats().instances, 1);
    group->visible = false;
    Image image = draw();
    EXPECT_EQ(renderer.stats().instances, 0);
    glm::ivec3 centre = image.at(SIZE.x / 2, SIZE.y / 2);
    EXPECT_EQ(centre, glm::ivec3(0xf5, 0xee, 0xe5));
}

// Edges come out smooth by default (multisampling on a GPU, a smoothing pass on a software
// rasterizer) and with samples asked for; jagged only when switched off.
TEST_F(RendererTest, EdgesAreSmoothUnlessSwitchedOff) {
    auto* quad = add_shape(Mesh::box(), {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), "202020");
    quad->material_override->unshaded = true;
    quad->rotation.z = 0.3f;
    camera->position = {0.0f, 0.0f, 10.0f};
    camera->look_at({0.0f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        int samples;  // negative: the default
        bool smooth;
    };
    // What the driver gives when asked for `asked` samples (it may give more).
    const auto driver_samples = [](int asked) {
        GLuint buffer = 0;
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, asked, GL_RGBA8, 8, 8);
        GLint given = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
        glDeleteRenderbuffers(1, &buffer);
        return given;
    };
    for (const Case& c : {Case{"default", -1, true}, Case{"off", 0, false}, Case{"2 samples", 2, true},
                          Case{"4 samples", 4, true}}) {
        Renderer fresh({.msaa_samples = c.samples});
        fresh.render(root, *camera, env, SIZE, target->framebuffer());
        // The samples it tells are the ones it got.
        const int asked = c.samples < 0 ? 4 : c.samples;
        EXPECT_EQ(fresh.msaa_samples(), fresh.edge_smoothing() || asked < 2 ? 0 : driver_samples(asked))
            << c.name;
        Image image = target->read();
        int blended = 0;
        for (int y = 0; y < SIZE.y; ++y)
            for (int x = 0; x < SIZE.x; ++x) {
                int g = image.at(x, y).g;
                if (g > 0x30 && g < 0xe0) ++blended;
            }
        if (c.smooth)
            EXPECT_GT(blended, 100) << c.name;
        else
            EXPECT_EQ(blended, 0) << c.name;
        fresh.release();
    }
}

// A strip with its lower half on one joint and its upper half on another: moving the upper
// joint moves only the upper vertices, wherever the mesh's own node stands.
TEST_F(RendererTest, SkinnedVerticesFollowTheirJoints) {
    auto mesh = std::make_shared<Mesh>();
    for (int row = 0; row <= 4; ++row)
        for (int col = 0; col <= 1; ++col) {
            mesh->positions.push_back({col * 0.6f - 0.3f, row * 0.5f - 1.0f, 0.0f});
            mesh->normals.push_back({0, 0, 1});
            mesh->joints.push_back({row >= 3 ? 1 : 0, 0, 0, 0});
            mesh->weights.push_back({1, 0, 0, 0});
        }
    for (uint32_t row = 0; row < 4; ++row) {
        uint32_t i = row * 2;
        mesh->indices.insert(mesh->indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
    }
    mesh->surfaces.push_back({0, static_cast<uint32_t>(mesh->indices.size()), nullptr});
    Node3D* model = root.make_child<Node3D>("model");
    Node3D* hips = model->make_child<Node3D>("hips");
    Node3D* chest = hips->make_child<Node3D>("chest");
    auto* body = model->make_child<MeshInstance>("body");
    body->position = {-2.0f, 0.0f, 0.0f};  // ignored: skinned vertices follow the joints alone
    body->mesh = mesh;
    body->material_override = material("3050c0");
    body->material_override->unshaded = true;
    body->skin = std::make_shared<Skin>();
    body->skin->joints = {hips, chest};
    body->skin->inverse_bind = {glm::mat4(1.0f), glm::mat4(1.0f)};
    camera->position = {0.0f, 0.0f, 10.0f};
    camera->look_at({0.0f, 0.0f, 0.0f});

    auto is_body = [](glm::vec3 c) { return c.b > 150.0f && c.r < 100.0f; };
    Image rest = draw();
    EXPECT_TRUE(is_body(rest.mean(pixel_of({0.0f, 0.8f, 0.0f}))));
    EXPECT_TRUE(is_body(rest.mean(pixel_of({0.0f, -0.8f, 0.0f}))));
    EXPECT_FALSE(is_body(rest.mean(pixel_of({-2.0f, 0.0f, 0.0f}))));

    chest->position = {1.5f, 0.0f, 0.0f};
    Image moved = draw();
    EXPECT_FALSE(is_body(moved.mean(pixel_of({0.0f, 0.8f, 0.0f}))));
    EXPECT_TRUE(is_body(moved.mean(pixel_of({1.5f, 0.8f, 0.0f}))));
    EXPECT_TRUE(is_body(moved.mean(pixel_of({0.0f, -0.8f, 0.0f}))));
    moved.write_png(OUT + "skinned.png");
}

// The primitive meshes are shared for the whole run, longer than any one window: a window made after
// another is gone must still see them.
TEST(RendererContexts, SharedMeshesAreDrawnAgainInANewContext) {
    auto draw_in_fresh_context = [] {
        render_test::GlContext context;
        EXPECT_TRUE(context.ok()) << context.error();
        Node3D root;
        Environment env;
        env.background = Color::hex("f5eee5");
        auto* box = root.make_child<MeshInstance>();
        box->mesh = Mesh::box();
        box->scale = glm::vec3(30.0f);
        box->material_override = std::make_shared<Material>();
        box->material_override->albedo = Color::hex("5a7bd1");
        box->material_override->unshaded = true;
        auto* camera = root.make_child<OrthographicCamera>();
        camera->aspect = static_cast<float>(SIZE.x) / SIZE.y;
        camera->position = {0.0f, 0.0f, 40.0f};
        camera->look_at({0.0f, 0.0f, 0.0f});
        Image image;
        {
            render_test::OffscreenTarget target(SIZE);
            Renderer renderer;
            renderer.render(root, *camera, env, SIZE, target.framebuffer());
            image = target.read();
            renderer.release();
        }
        return image.at(SIZE.x / 2, SIZE.y / 2);
    };
    const glm::ivec3 blue(0x5a, 0x7b, 0xd1);
    for (int window = 0; window < 2; ++window) {
        glm::ivec3 got = draw_in_fresh_context();
        EXPECT_NEAR(got.r, blue.r, 2) << "window " << window;
        EXPECT_NEAR(got.g, blue.g, 2) << "window " << window;
        EXPECT_NEAR(got.b, blue.b, 2) << "window " << window;
    }
}

// What lies outside the view is left out of the main pass, but its shadow still falls into view.
TEST_F(RendererTest, ShapesOutOfViewAreSkippedButStillCastShadows) {
    DirectionalLight* sun = add_lights();
    add_shape(Mesh::box(), {0.0f, -0.05f, 0.0f}, {30.0f, 0.1f, 30.0f}, "e9dcc9")->cast_shadow = false;
    add_shape(Mesh::box(), {0.0f, 0.25f, 0.0f}, glm::vec3(0.5f), "ffffff");
    glm::vec3 floor_spot(1.2f, 0.0f, 0.6f);
    glm::vec3 top = floor_spot - sun->direction() * 40.0f;  // high above, up the sun's ray
    Image open_floor = draw();
    EXPECT_EQ(renderer.stats().instances, 2);
    add_shape(Mesh::box(), top, glm::vec3(0.6f), "ffffff");
    Image shadowed = draw();
    ASSERT_LT(pixel_of(top).y, 0.0f) << "the caster is above the top of the view";
    EXPECT_EQ(renderer.stats().instances, 2) << "the caster out of view is not drawn";
    EXPECT_LT(lum(shadowed.mean(pixel_of(floor_spot))), lum(open_floor.mean(pixel_of(floor_spot))) - 15.0f);
}
