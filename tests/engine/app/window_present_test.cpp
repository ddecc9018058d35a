// SPDX-License-Identifier: GPL-3.0-or-later
// A window shown by copying only its changed parts must show on screen exactly the picture in its
// back buffer, frame after frame: while the 3D view changes, while the interface changes, and after
// the window is resized.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/window_settings.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "support/temp_dir.hpp"

// X11's headers last: their macros (None, Bool, Status) clash with the test library's names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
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

// The window's size as the X server has it, whatever SDL believes.
glm::ivec2 x_window_size(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes{};
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return glm::ivec2(-1);
    return {attributes.width, attributes.height};
}

// How many pixels of the window on screen differ from its back buffer.
int screen_differs_from_back_buffer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    // The window as it is on screen: the back buffer has its size, even where SDL was told otherwise.
    const glm::ivec2 size = x_window_size(window);
    const int w = size.x, h = size.y;
    if (w <= 0 || h <= 0) return -1;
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
    bool went_full_screen = false;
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

// A window of the given size showing the scene under a small interface, its changed parts shown alone.
struct Shown {
    std::unique_ptr<Application> app;
    Scene scene;
    UiRoot ui{ZULI_SOURCE_DIR};
    ColorRect* badge = nullptr;
    SDL_Window* window = nullptr;

    explicit Shown(glm::ivec2 size, const std::string& remember_in = "") {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char program[] = "window_present_test";
        char* argv[] = {program, nullptr};
        app = std::make_unique<Application>(1, argv, AppSettings{"present", size, remember_in, ""});
        if (!app->ok()) return;
        auto* panel = ui.root().add_child(std::make_unique<ColorRect>(Color::hex("fffaf0")));
        panel->set_position({20, 20});
        panel->set_size({300, 120});
        badge = ui.root().add_child(std::make_unique<ColorRect>(Color::hex("f7c6c7")));
        badge->set_size({40, 40});
        badge->set_position({40, 60});
        app->set_scene(&scene.root, scene.camera, &scene.environment);
        app->set_interface(&ui);
        window = SDL_GL_GetCurrentWindow();
    }
    ~Shown() {
        if (app && app->ok()) ui.release_gpu();
    }
};

// F11 pressed and let go as a player does, through the window's own event queue.
void press_f11(SDL_Window* window) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.windowID = SDL_GetWindowID(window);
        event.key.keysym.sym = SDLK_F11;
        event.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&event);
    }
}

bool full_screen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

glm::ivec2 sdl_window_size(SDL_Window* window) {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// Says on the X server's root window that a window manager runs and supports full screen. By itself
// it never carries out a full-screen request, as with a window manager that refuses it; act_late()
// does, as a busy window manager would, after the game has already drawn frames.
struct ClaimedWindowManager {
    Display* display = nullptr;
    Window own = 0;
    ClaimedWindowManager() {
        // The X server starts afresh when its last client leaves, as the test before may just have
        // made it do, and turns connections away meanwhile.
        for (int attempt = 0; attempt < 50 && !display; ++attempt) {
            display = XOpenDisplay(nullptr);
            if (!display) SDL_Delay(100);
        }
        if (!display) return;
        const Window root = DefaultRootWindow(display);
        own = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&own), 1);
        XChangeProperty(display, own, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&own), 1);
        const Atom supported[] = {XInternAtom(display, "_NET_WM_STATE", False),
                                  XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)};
        XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
        XSync(display, False);
    }
    // Makes the window cover the screen when SDL has asked for full screen, else gives it back its
    // size as a window.
    void act_late(SDL_Window* window, glm::ivec2 windowed) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info)) return;
        const Screen* screen = DefaultScreenOfDisplay(display);
        if (full_screen(window))
            XMoveResizeWindow(display, info.info.x11.window, 0, 0, static_cast<unsigned>(screen->width),
                              static_cast<unsigned>(screen->height));
        else
            XResizeWindow(display, info.info.x11.window, static_cast<unsigned>(windowed.x),
                          static_cast<unsigned>(windowed.y));
        XSync(display, False);
    }
    ~ClaimedWindowManager() {
        if (!display) return;
        const Window root = DefaultRootWindow(display);
        XDeleteProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
        XDeleteProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False));
        XDestroyWindow(display, own);
        XCloseDisplay(display);
    }
};

// Ten presses of F11 with frames between them, the picture moving all along; `late`, when given,
// carries out each switch two frames after it was asked for.
Task switch_ten_times(Shown& shown, Checks& checks, bool sizes_must_agree,
                      ClaimedWindowManager* late = nullptr) {
    for (int press = 0; press < 10; ++press) {
        press_f11(shown.window);
        for (int i = 0; i < 5; ++i) {
            if (late && i == 2) late->act_late(shown.window, {640, 400});
            shown.scene.block->position.x = 0.2f * static_cast<float>(press + i);
            shown.badge->set_position({40.0f + 10.0f * static_cast<float>(i), 60.0f});
            co_await shown.app->next_frame();
        }
        const std::string what = "after press " + std::to_string(press + 1);
        ++checks.frames;
        checks.went_full_screen = checks.went_full_screen || full_screen(shown.window);
        if (const int differing = screen_differs_from_back_buffer(shown.window); differing != 0)
            checks.failures.push_back(what + ": " + std::to_string(differing) + " pixels off screen");
        // The game draws for the window it believes it has: that must be the one on screen.
        if (sizes_must_agree && sdl_window_size(shown.window) != x_window_size(shown.window))
            checks.failures.push_back(what + ": the game takes the window for another size than it is");
    }
    shown.app->quit(0);
}

// Frames of a moving picture, each checked on screen; then the game closes.
Task a_few_checked_frames(Shown& shown, Checks& checks) {
    for (int i = 0; i < 8; ++i) {
        shown.scene.block->position.z = 0.2f * static_cast<float>(i);
        co_await shown.app->next_frame();
        ++checks.frames;
        if (const int differing = screen_differs_from_back_buffer(shown.window); differing != 0)
            checks.failures.push_back("frame " + std::to_string(i) + ": " + std::to_string(differing));
    }
    shown.app->quit(0);
}

}  // namespace

TEST(WindowPresent, TheScreenShowsTheBackBufferWhateverChanged) {
    Shown shown({640, 400});
    ASSERT_TRUE(shown.app->ok()) << shown.app->error();
    ASSERT_NE(shown.window, nullptr);
    Checks checks;
    play(*shown.app, shown.scene, shown.badge, shown.window, checks);
    EXPECT_EQ(shown.app->run(), 0);
    EXPECT_EQ(checks.frames, 14);
    for (const std::string& failure : checks.failures) ADD_FAILURE() << "pixels off screen: " << failure;
}

// Without a window manager (a bare kiosk session, and xvfb-run) nobody makes a window cover the
// screen, so full screen cannot be had: the keys leave the window as it is, and the game goes on.
TEST(FullScreenSwitch, TenPressesWithoutAWindowManagerLeaveTheGameRunningInItsWindow) {
    Shown shown({640, 400});
    ASSERT_TRUE(shown.app->ok()) << shown.app->error();
    Checks checks;
    switch_ten_times(shown, checks, true);
    EXPECT_EQ(shown.app->run(), 0);
    EXPECT_EQ(checks.frames, 10);
    for (const std::string& failure : checks.failures) ADD_FAILURE() << failure;
    EXPECT_FALSE(checks.went_full_screen);
    EXPECT_EQ(x_window_size(shown.window), glm::ivec2(640, 400));
}

// A window manager that says it makes windows full screen but never does: the game takes the
// window for the screen's size while it stays small, and still never shows past its edge.
TEST(FullScreenSwitch, AWindowManagerThatNeverActsDoesNotEndTheGame) {
    ClaimedWindowManager manager;
    ASSERT_NE(manager.display, nullptr);
    Shown shown({640, 400});
    ASSERT_TRUE(shown.app->ok()) << shown.app->error();
    Checks checks;
    switch_ten_times(shown, checks, false);
    EXPECT_EQ(shown.app->run(), 0);
    EXPECT_EQ(checks.frames, 10);
    for (const std::string& failure : checks.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(checks.went_full_screen) << "the game did not take the manager at its word";
}

// A window manager that makes the window full screen a little after it was asked, as a busy one
// does: SDL took the window for the screen's size at once, so the window's growing later tells it
// nothing, and the frames drawn meanwhile are for a window larger than the one on screen.
TEST(FullScreenSwitch, AWindowManagerThatActsLateDoesNotEndTheGame) {
    ClaimedWindowManager manager;
    ASSERT_NE(manager.display, nullptr);
    Shown shown({640, 400});
    ASSERT_TRUE(shown.app->ok()) << shown.app->error();
    Checks checks;
    switch_ten_times(shown, checks, true, &manager);
    EXPECT_EQ(shown.app->run(), 0);
    EXPECT_EQ(checks.frames, 10);
    for (const std::string& failure : checks.failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(checks.went_full_screen);
    EXPECT_EQ(x_window_size(shown.window), glm::ivec2(640, 400));
}

// The settings a normal desktop leaves behind (full screen, the window's own size smaller than the
// screen) on a session that cannot honour them: the game opens in its window and forgets them.
TEST(FullScreenSwitch, AFullScreenSettingThatCannotBeHonouredOpensAWindow) {
    TempDir data;
    setenv("XDG_DATA_HOME", data.path.c_str(), 1);
    const std::filesystem::path folder = data.path / "present-test";
    std::filesystem::create_directories(folder);
    write_text((folder / "settings.json").string(),
               R"({"window": {"width": 900, "height": 600, "fullscreen": true}})");
    Checks checks;
    {
        Shown shown({640, 400}, "present-test");
        ASSERT_TRUE(shown.app->ok()) << shown.app->error();
        a_few_checked_frames(shown, checks);
        EXPECT_EQ(shown.app->run(), 0);
        EXPECT_FALSE(full_screen(shown.window));
        EXPECT_EQ(x_window_size(shown.window), glm::ivec2(900, 600));
        EXPECT_EQ(sdl_window_size(shown.window), glm::ivec2(900, 600));
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(checks.frames, 8);
    for (const std::string& failure : checks.failures) ADD_FAILURE() << "pixels off screen: " << failure;
    const auto kept = read_window_settings(folder / "settings.json");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (WindowSettings{{900, 600}, false}));
}
