// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's shaders in their GLSL ES 3.00 form (the browser's WebGL 2): the form itself, and
// a scene drawn through it on the desktop's context (which also takes ES shaders) looking as the
// desktop's own shaders draw it.
#include "engine/render/shader_dialect.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/gl_test.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "support/game_lighting.hpp"

using namespace engine;

namespace {

// Checks the converted shader source first as text, then by the pixels it produces. The text cases
// pair sources whose version line is converted with sources that must come back as they were. For
// the pixels, a fixture holds one scene, camera and environment, and draw renders them offscreen
// with the ES form off and then on, after which the two images are compared pixel by pixel. The
// switch for the form outlives a draw, so draw turns it off again before returning.
TEST(ShaderDialect, TheVersionLineBecomesTheEsHeader) {
    struct Case {
        std::string source;
        bool converted;
    };
    // Conversion needs the exact text "#version 330 core" at the very start, ended by a line break
    // or the end of the source. A longer word such as "core2" or leading blanks leave the source
    // alone.
    const Case cases[] = {
        {"#version 330 core\nvoid main() {}\n", true},
        {"#version 330 core\r\nvoid main() {}\r\n", true},
        {"#version 330 core", true},
        {"#version 330 compatibility\nvoid main() {}\n", false},
        {"#version 330 core2\nvoid main() {}\n", false},
        {"void main() {}\n", false},
        {"  #version 330 core\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::string es = gl::es_form(c.source);
        if (!c.converted) {
            EXPECT_EQ(es, c.source);
            continue;
        }
        EXPECT_TRUE(es.starts_with("#version 300 es\n")) << c.source;
        // GLSL ES gives floats in fragment shaders and shadow samplers no default precision, so a
        // shader using them without these lines would not compile.
        EXPECT_NE(es.find("precision highp float;"), std::string::npos);
        EXPECT_NE(es.find("precision highp sampler2DShadow;"), std::string::npos);
        // The rest of the source follows the header untouched.
        const std::string rest = c.source.substr(std::string("#version 330 core").size());
        // For a source that is only the version line the rest is empty, and this holds trivially.
        EXPECT_TRUE(es.ends_with(rest)) << c.source;
        EXPECT_EQ(es.find("330"), std::string::npos);
    }
}

class EsShaders : public render_test::GlTest {
  protected:
    static constexpr glm::ivec2 SIZE{320, 200};

    render_test::Image draw(bool es) {
        gl::use_es_form(es);
        render_test::OffscreenTarget target(SIZE);
        // Declared after the target, so it is destroyed before it.
        Renderer renderer;  // its programs are built at its first frame, in the form asked for
        renderer.render(root, camera, env, SIZE, target.framebuffer());
        render_test::Image image = target.read();
        renderer.release();
        gl::use_es_form(false);
        return image;
    }
    void build_scene() {
        zuli_support::add_game_lights(root);
        env.background = Color::hex("f5eee5");
        env.ambient = Color::hex("fff7ec");
        env.ambient_energy = 0.36f;
        // The cast keeps this from being an integer division: 320 / 200 gives 1.6 rather than 1.
        camera.aspect = static_cast<float>(SIZE.x) / SIZE.y;
        camera.size = 5.0f;
        camera.position = glm::vec3(6.0f, 11.5f, 14.0f);
        camera.look_at({0.0f, 0.3f, 0.0f});
        // A unit box squashed to 0.1 high and centred at -0.05 has its top at y = 0, the floor on
        // which the other shapes rest.
        add(Mesh::box(), {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 8.0f}, "e9dcc9");
        add(Mesh::box(), {-0.8f, 0.5f, 0.0f}, glm::vec3(1.0f), "ffffff");
        // Two spheres sharing a mesh: the instanced path.
        add(Mesh::sphere(0.5f, 1.0f, 24, 12), {1.0f, 0.5f, 0.3f}, glm::vec3(1.0f), "f7c6c7");
        add(Mesh::sphere(0.5f, 1.0f, 24, 12), {1.2f, 0.3f, -1.2f}, glm::vec3(0.6f), "c6e2f7");
    }
    // Each shape gets a material of its own, so shapes that share a mesh can still differ in
    // colour.
    void add(MeshRef mesh, glm::vec3 at, glm::vec3 scale, const char* colour) {
        auto* shape = root.make_child<MeshInstance>();
        shape->mesh = std::move(mesh);
        shape->position = at;
        shape->scale = scale;
        auto material = std::make_shared<Material>();
        material->albedo = Color::hex(colour);
        material->roughness = 0.82f;
        material->specular = 0.15f;
        shape->material_override = material;
    }

    Node3D root;
    OrthographicCamera camera;
    Environment env;
};

TEST_F(EsShaders, DrawTheSceneAsTheDesktopShadersDo) {
    build_scene();
    const render_test::Image desktop = draw(false);
    const render_test::Image es = draw(true);
    es.write_png(std::string(ZULI_TEST_OUTPUT_DIR) + "/render/es_shaders.png");
    int differing = 0, drawn = 0;
    const glm::ivec3 background = desktop.at(1, 1);
    for (int y = 0; y < SIZE.y; ++y)
        for (int x = 0; x < SIZE.x; ++x) {
            const glm::ivec3 a = desktop.at(x, y), b = es.at(x, y);
            // A channel may be off by up to 2 of its steps before the pixel counts as differing.
            if (glm::any(glm::greaterThan(glm::abs(a - b), glm::ivec3(2)))) ++differing;
            if (glm::any(glm::greaterThan(glm::abs(a - background), glm::ivec3(8)))) ++drawn;
        }
    // Two blank images would agree perfectly, so at least 8001 of the 64000 pixels must stand out
    // from the background.
    EXPECT_GT(drawn, SIZE.x * SIZE.y / 8) << "the scene itself is drawn";
    // Up to 128 pixels, 64000 / 500, may differ.
    EXPECT_LE(differing, SIZE.x * SIZE.y / 500) << "the ES shaders draw what the desktop's draw";
}

}  // namespace
