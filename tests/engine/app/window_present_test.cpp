// A window shown by copying only its changed parts must show on screen exactly the picture in its
// back buffer, frame after frame: while the 3D view changes, while the interface changes, and after
// the window is resized.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/ui_root.hpp"

// X11's headers last: their macros (None, Bool, Status) clash with the test library's names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace engine;

struct Scene {
    Node3D root{"root"};
    OrthographicCamera* camera = root.make_child<OrthographicCamera>("camera");
    Environment environment;
    MeshInstance* block = root.make_child<MeshInstance>("block");
    Scene() {
        environment.background = Color::hex("e8dccb");
        environment.ambient_energy = 0.6f;
        camera->position = {4, 6, 8};
        camera->look_at({0, 0, 0});
        camera->size = 8.0f;
        root.make_child<DirectionalLight>("sun")->shadow = true;
        auto* floor = root.make_child<MeshInstance>("floor");
        floor->mesh = Mesh::box();
        floor->scale = {10.0f, 0.1f, 10.0f};
        block->mesh = Mesh::box();
        block->position = {0.0f, 0.6f, 0.0f};
    }
};

// How many pixels of the window on screen differ from its back buffer.
int screen_differs_from_back_buffer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    std::vector<unsigned char> back(static_cast<size_t>(w) * h * 4);
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    XSync(info.info.x11.display, False);
    XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!shown) return -1;
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(shown, x, y);
            const unsigned char* b = &back[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), bl = int(p & 0xff);
            if (r != b[0] || g != b[1] || bl != b[2]) ++differing;
        }
    XDestroyImage(shown);
    return differing;
}

struct Checks {
    std::vector<std::string> failures;
    int frames = 0;
};

Task play(Application& app, Scene& scene, ColorRect* badge, SDL_Window* window, Checks& checks) {
    auto check = [&](const char* what) {
        const int differing = screen_differs_from_back_buffer(window);
        ++checks.frames;
        if (differing != 0) checks.failures.push_back(std::string(what) + ": " + std::to_string(differing));
    };
    for (int i = 0; i < 3; ++i) co_await app.next_frame();
    check("the first frames");
    for (int i = 0; i < 6; ++i) {
        scene.block->position.x = 0.3f * static_cast<float>(i);
        co_await app.next_frame();
        check("the block moving");
    }
    for (int i = 0; i < 4; ++i) {
        badge->set_position({40.0f + 25.0f * static_cast<float>(i), 60.0f});
        badge->set_color(i % 2 ? Color::hex("c6e2f7") : Color::hex("f7c6c7"));
        co_await app.next_frame();
        check("the interface changing");
    }
    badge->set_visible(false);
    co_await app.next_frame();
    check("a control hidden");
    SDL_SetWindowSize(window, 500, 360);
    for (int i = 0; i < 4; ++i) {
        scene.block->position.z = 0.2f * static_cast<float>(i);
        co_await app.next_frame();
    }
    check("after a resize");
    badge->set_visible(true);
    co_await app.next_frame();
    check("a control shown again after the resize");
    app.quit(0);
}

}  // namespace

TEST(WindowPresent, TheScreenShowsTheBackBufferWhateverChanged) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char program[] = "window_present_test";
    char* argv[] = {program, nullptr};
    Application app(1, argv, AppSettings{"present", {640, 400}, "", ""});
    ASSERT_TRUE(app.ok()) << app.error();
    Scene scene;
    UiRoot ui(ZULI_SOURCE_DIR);
    auto* panel = ui.root().add_child(std::make_unique<ColorRect>(Color::hex("fffaf0")));
    panel->set_position({20, 20});
    panel->set_size({300, 120});
    auto* badge = ui.root().add_child(std::make_unique<ColorRect>(Color::hex("f7c6c7")));
    badge->set_size({40, 40});
    badge->set_position({40, 60});
    app.set_scene(&scene.root, scene.camera, &scene.environment);
    app.set_interface(&ui);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    Checks checks;
    play(app, scene, badge, window, checks);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(checks.frames, 14);
    for (const std::string& failure : checks.failures) ADD_FAILURE() << "pixels off screen: " << failure;
    ui.release_gpu();
}
