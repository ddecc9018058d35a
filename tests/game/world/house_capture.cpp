// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the house from the game's camera and writes the whole-house view and the four room views
// as PNG files, to look at while shaping the furniture. Run under xvfb-run.
#include <cstdio>
#include <filesystem>
#include <glm/trigonometric.hpp>
#include <string>

#include "support/gl_harness.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/light.hpp"
#include "game/world/connected_house.hpp"
#include "support/game_lighting.hpp"

// Renders one scene from nine viewpoints and saves each picture as a PNG in the world output
// folder. The scene is built once, with theme 0 and no flower found; after that only the camera
// changes, and the same offscreen target is drawn and read back for each picture. The GL context
// has to exist before the target and the renderer. The exit code is 0 only when every picture was
// written.
int main() {
    render_test::GlContext gl;
    if (!gl.ok()) {
        std::fprintf(stderr, "no GL context: %s\n", gl.error().c_str());
        return 1;
    }
    const glm::ivec2 size{1280, 800};
    const std::filesystem::path out = std::filesystem::path(ZULI_TEST_OUTPUT_DIR) / "world";
    std::filesystem::create_directories(out);

    engine::Node3D root;
    auto* house = root.make_child<ZuliConnectedHouse>();
    house->build();
    house->set_theme(0);
    house->update_treasures({}, 0.0);

    zuli_support::add_game_lights(root);
    engine::Environment env;
    zuli_support::set_game_environment(env);

    auto* camera = root.make_child<engine::OrthographicCamera>("camera");
    camera->aspect = static_cast<float>(size.x) / static_cast<float>(size.y);

    render_test::OffscreenTarget target(size);
    engine::Renderer renderer;
    // The camera is orthographic, so view_size sets how much is seen and the fixed offset only
    // sets the angle. The position must be set before look_at, which aims from it.
    auto capture = [&](glm::vec3 focus, float view_size, const std::string& name) {
        camera->size = view_size;
        camera->position = focus + glm::vec3(12.0f, 23.0f, 28.0f);
        camera->look_at(focus);
        renderer.render(root, *camera, env, size, target.framebuffer());
        const bool written = target.read().write_png((out / name).string());
        std::printf("%s %s\n", written ? "wrote" : "could not write", (out / name).c_str());
        return written;
    };
    bool ok = capture({0.0f, 0.7f, 0.0f}, 26.0f, "house.png");
    // capture stands left of && so that one failed write does not skip the pictures after it.
    for (int i = 0; i < 4; ++i)
        ok = capture(ZuliConnectedHouse::CENTERS[i] + glm::vec3(0.0f, 0.7f, 0.0f), 13.5f,
                     "room_" + std::to_string(i) + ".png") &&
             ok;
    // Close views of each room's furniture.
    for (int i = 0; i < 4; ++i)
        ok = capture(ZuliConnectedHouse::CENTERS[i] + glm::vec3(0.0f, 0.7f, -1.6f), 6.5f,
                     "furniture_" + std::to_string(i) + ".png") &&
             ok;
    renderer.release();
    return ok ? 0 : 1;
}
