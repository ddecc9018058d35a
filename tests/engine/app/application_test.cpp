// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/application.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/material.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "engine/scene/node3d.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Records what the application calls, for the tests to check after run() returns. `on_start` lets
// a test launch its routines from inside start(), when the loop is already being run.
class Probe : public AppHandler {
  public:
    int starts = 0;
    int updates = 0;
    // Starts far above a real frame time, so the first update replaces it.
    double smallest_delta = 1e9;
    std::vector<InputEvent> unhandled;  // button events only: the real pointer may move meanwhile
    std::vector<AppEvent> app_events;
    std::function<void(Platform&)> on_start;

    void start(Platform& app) override {
        ++starts;
        if (on_start) on_start(app);
    }
    void handle_app_event(AppEvent event) override { app_events.push_back(event); }
    void handle_unhandled_input(const InputEvent& event) override {
        if (event.type == InputType::MouseButton) unhandled.push_back(event);
    }
    void update_frame(double delta) override {
        ++updates;
        smallest_delta = std::min(smallest_delta, delta);
    }
};

// Paints the top-left corner magenta over the 3D view and takes no input.
class CornerInterface : public InterfaceLayer {
  public:
    int offered = 0;
    bool route_input(const InputEvent&) override {
        // Counts events of every type, so real pointer movement can raise it beyond the events a
        // test pushed. Returning false passes the event on to the handler's unhandled stage.
        ++offered;
        return false;
    }
    void update(double) override {}
    void set_canvas(const CanvasMapping&) override {}
    void draw(const CanvasMapping& canvas) override {
        glEnable(GL_SCISSOR_TEST);
        // OpenGL measures from the bottom-left corner, so the top strip begins 30 pixels below the
        // drawable's height: at a height of 400 it covers rows 370 to 399. The scissor also limits
        // glClear, which would otherwise wipe the 3D view.
        glScissor(0, canvas.drawable.y - 30, 40, 30);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left on, the scissor would confine later clears and drawing to this corner.
        glDisable(GL_SCISSOR_TEST);
    }
    void release_queued() override {}
    CursorShape cursor() const override { return CursorShape::PointingHand; }
};

// A small view with known colours for the pixel checks. `root` must stay declared before `camera`,
// because members are initialised in declaration order and the camera is made as a child of the
// root.
struct Scene {
    Node3D root{"root"};
    OrthographicCamera* camera = root.make_child<OrthographicCamera>("camera");
    Environment environment;
    Scene() {
        environment.background = Color::hex("3366cc");
        environment.ambient = Color::hex("ffffff");
        environment.ambient_energy = 1.0f;
        camera->position = {0, 5, 10};
        camera->look_at({0, 0, 0});
        camera->size = 8.0f;
        // A warm block in the middle of the view.
        auto* block = root.make_child<MeshInstance>("block");
        block->mesh = Mesh::box();
        block->scale = glm::vec3(3.0f);
        block->material_override = std::make_shared<Material>();
        block->material_override->albedo = Color::hex("ffcc66");
    }
};

// Filled in by drive() while the loop runs and read by the test after run() returns. The defaults
// are failing values, so a routine that stops early cannot pass.
struct Outcome {
    long first_frame = 0;
    long frame_after_tap = 0;
    bool released_at_frame_end = false;
    bool captured = false;
    bool file_written_at_once = false;
};

// Two tests write this same file, so each removes it first; a picture left from an earlier run
// could otherwise pass as a new one.
const fs::path CAPTURE = fs::path(ZULI_TEST_OUTPUT_DIR) / "app" / "window_capture.png";

// Press and release are pushed in separate frames, so one tap takes exactly two frames. The
// position is in canvas coordinates and reaches the handler as given.
Task tap(Application& app, glm::vec2 at) {
    InputEvent event;
    event.type = InputType::MouseButton;
    event.button = MOUSE_LEFT;
    event.position = at;
    event.pressed = true;
    app.push_event(event);
    co_await app.next_frame();
    event.pressed = false;
    app.push_event(event);
    co_await app.next_frame();
}

// The routine holds references, so the application, the scene and the outcome must outlive it; the
// test keeps them as locals across run(). Between the two recorded frame counts lie three waits:
// one for the released node and two inside tap().
Task drive(Application& app, Node3D& root, Outcome& out) {
    co_await app.next_frame();
    out.first_frame = app.frame_count();
    // The node is only queued for release here, so the search for it waits until the next frame.
    root.make_child<Node3D>("released")->queue_free();
    co_await app.next_frame();
    out.released_at_frame_end = root.find("released") == nullptr;
    co_await tap(app, {200, 150});
    out.frame_after_tap = app.frame_count();
    // The capture has to follow the drawing of the frame, not merely its start. The file is then
    // looked for with no further wait, which shows that capture_frame() writes it before
    // returning.
    co_await app.frame_drawn();
    out.captured = app.capture_frame(CAPTURE);
    out.file_written_at_once = fs::exists(CAPTURE);
    // An unusual code, so that run() returning 7 can be traced to this call.
    app.quit(7);
}

// Expects tightly packed RGBA bytes with the top row first. In an image 640 wide, pixel (5, 5)
// starts at byte (5 * 640 + 5) * 4 = 12820. Colours may differ by 3 per channel, but alpha must be
// fully opaque.
void expect_pixel(const unsigned char* image, int width, int x, int y, glm::ivec3 rgb) {
    const unsigned char* p = image + (static_cast<size_t>(y) * width + x) * 4;
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    EXPECT_NEAR(p[0], rgb.r, 3);
    EXPECT_NEAR(p[1], rgb.g, 3);
    EXPECT_NEAR(p[2], rgb.b, 3);
    EXPECT_EQ(p[3], 255);
}

TEST(Application, RoutineClicksCapturesAndQuits) {
    fs::remove(CAPTURE);
    // argv needs writable strings, hence arrays and not literals. The program name is expected to
    // be left out of arguments().
    char program[] = "casa-da-zuli";
    char flag[] = "--smoke-test";
    char* argv[] = {program, flag};
    Application app(2, argv, AppSettings{"test", {640, 400}, "", ""});
    ASSERT_TRUE(app.ok()) << app.error();
    EXPECT_EQ(app.arguments(), std::vector<std::string>{"--smoke-test"});

    Scene scene;
    Probe probe;
    CornerInterface interface;
    Outcome outcome;
    app.set_handler(&probe);
    app.set_scene(&scene.root, scene.camera, &scene.environment);
    app.set_interface(&interface);
    drive(app, scene.root, outcome);

    EXPECT_EQ(app.run(), 7);
    EXPECT_EQ(probe.starts, 1);
    // drive() waits for the next frame four times, so at least four updates must have happened by
    // the end.
    EXPECT_GE(probe.updates, 4);
    EXPECT_GE(probe.smallest_delta, 0.0);
    EXPECT_TRUE(outcome.released_at_frame_end);
    // Each wait lasts exactly one frame: two frames for the tap.
    EXPECT_EQ(outcome.frame_after_tap - outcome.first_frame, 3);
    // The scene never sets the aspect itself; 1.6 is the window's 640 / 400.
    EXPECT_NEAR(scene.camera->aspect, 1.6f, 1e-4);

    // The pushed click went through the interface and on to the last stage, unchanged.
    EXPECT_GE(interface.offered, 2);
    ASSERT_EQ(probe.unhandled.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(probe.unhandled[i].type, InputType::MouseButton);
        EXPECT_EQ(probe.unhandled[i].button, MOUSE_LEFT);
        EXPECT_EQ(probe.unhandled[i].pressed, i == 0);
        EXPECT_EQ(probe.unhandled[i].position, glm::vec2(200, 150));
    }

    EXPECT_TRUE(outcome.captured);
    EXPECT_TRUE(outcome.file_written_at_once);
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, as expect_pixel()
    // steps by four bytes.
    unsigned char* image = stbi_load(CAPTURE.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(image, nullptr);
    // Compared with the drawable size and not with 640 × 400, because on a high-density screen the
    // drawable has more pixels than the window has points.
    const glm::ivec2 drawable = app.drawable_size();
    EXPECT_EQ(width, drawable.x);
    EXPECT_EQ(height, drawable.y);
    // The interface's corner is at the top of the image (rows come out top-down), over the 3D view:
    // its background at the edges and the warm block in the middle.
    expect_pixel(image, width, 5, 5, {255, 0, 255});
    expect_pixel(image, width, 5, height - 5, {0x33, 0x66, 0xcc});
    expect_pixel(image, width, width - 5, height / 2, {0x33, 0x66, 0xcc});
    // The block's exact shade depends on the rendering, so red is only compared with blue. The
    // background has red 51 and blue 204, so it could not meet the margin of 40 if the block were
    // missing.
    const unsigned char* middle = image + (static_cast<size_t>(height / 2) * width + width / 2) * 4;
    EXPECT_GT(middle[0], middle[2] + 40) << "the block is warm, the background is blue";
    stbi_image_free(image);
}

// Asks for a photo and then captures the window once that frame is drawn, so both pictures can be
// compared. The callback writes through references to the test's locals, which live past run().
// Deliveries are counted, not just flagged, so that a second one would be noticed.
Task photograph(Application& app, Picture& photo, int& delivered) {
    co_await app.next_frame();
    co_await app.next_frame();  // a frame drawn before, so this one is painted over a kept window
    app.take_photo([&](Picture p) {
        photo = std::move(p);
        ++delivered;
    });
    co_await app.frame_drawn();
    app.capture_frame(CAPTURE);
    co_await app.next_frame();
    app.quit(0);
}

TEST(Application, APhotoShowsTheViewWithoutTheInterfaceAndTheWindowKeepsIt) {
    fs::remove(CAPTURE);
    char program[] = "casa-da-zuli";
    char* argv[] = {program};
    Application app(1, argv, AppSettings{"test", {640, 400}, "", ""});
    ASSERT_TRUE(app.ok()) << app.error();
    Scene scene;
    CornerInterface interface;
    app.set_scene(&scene.root, scene.camera, &scene.environment);
    app.set_interface(&interface);
    Picture photo;
    int delivered = 0;
    photograph(app, photo, delivered);
    EXPECT_EQ(app.run(), 0);

    ASSERT_EQ(delivered, 1);
    const glm::ivec2 drawable = app.drawable_size();
    ASSERT_EQ(photo.width, drawable.x);
    ASSERT_EQ(photo.height, drawable.y);
    // The checks on size and content are assertions that stop the test, because the lines below
    // index straight into the pixel data.
    ASSERT_FALSE(photo.empty());
    // Where the interface paints the window, the photo shows the background beneath it.
    expect_pixel(photo.rgba.data(), photo.width, 5, 5, {0x33, 0x66, 0xcc});
    const unsigned char* middle =
        photo.rgba.data() + (static_cast<size_t>(photo.height / 2) * photo.width + photo.width / 2) * 4;
    EXPECT_GT(middle[0], middle[2] + 40) << "the block";
    // The same frame's capture still has the interface over it.
    int width = 0, height = 0, channels = 0;
    unsigned char* image = stbi_load(CAPTURE.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(image, nullptr);
    expect_pixel(image, width, 5, 5, {255, 0, 255});
    stbi_image_free(image);
}

// Reports the destruction of a routine's frame: its local objects are destroyed with it, and this
// destructor then raises the flag.
struct SetOnRelease {
    bool& flag;
    ~SetOnRelease() { flag = true; }
};

// The loop has no exit, so the guard can only be destroyed when the suspended routine itself is
// freed.
Task wait_forever(Platform& app, bool& released) {
    SetOnRelease guard{released};
    for (;;) co_await app.frame_drawn();
}

TEST(Application, PlatformEventsReachTheHandlerThatDecidesAboutQuitting) {
    Application app(0, nullptr, AppSettings{"test", {640, 400}, "", ""});
    ASSERT_TRUE(app.ok()) << app.error();
    Probe probe;
    app.set_handler(&probe);
    bool waiting_routine_released = false;
    probe.on_start = [&](Platform& a) {
        wait_forever(a, waiting_routine_released);
        // The lambda captures nothing and takes the platform as a parameter. The lambda object is
        // a temporary that is gone while the routine still waits, so captured values would no
        // longer be there when it resumes.
        [](Platform& app) -> Task {
            co_await app.next_frame();
            // The window is 640 × 400 points: (100, 50) is canvas (200, 100).
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.button = SDL_BUTTON_LEFT;
            click.button.x = 100;
            click.button.y = 50;
            SDL_PushEvent(&click);
            SDL_Event close{};
            close.type = SDL_QUIT;
            SDL_PushEvent(&close);
            // The close request is only news for the handler: the loop goes on until it quits.
            for (int i = 0; i < 3; ++i) co_await app.next_frame();
            // The result shows whether the close request alone made the application quit: 5 means
            // it was still running normally after three more frames, 99 that it was already
            // quitting.
            app.quit(app.quitting() ? 99 : 5);
        }(a);
    };
    EXPECT_EQ(app.run(), 5);
    EXPECT_TRUE(waiting_routine_released) << "a routine still waiting at the end is freed";
    EXPECT_NE(std::find(probe.app_events.begin(), probe.app_events.end(), AppEvent::CloseRequest),
              probe.app_events.end());
    // Exactly one event is expected, and its position shows the conversion from window points to
    // canvas units, here a factor of two.
    ASSERT_EQ(probe.unhandled.size(), 1u);
    EXPECT_EQ(probe.unhandled[0].position, glm::vec2(200, 100));
}

// A screen that stands still is drawn once; the window then sleeps until something comes, and the
// frame that brings it is shown at once.
class CountingWindow : public Application {
  public:
    using Application::Application;
    // Counts frames put on screen, which may be fewer than the frames the loop runs.
    int shown = 0;

  protected:
    void present() override {
        ++shown;
        Application::present();
    }
};

// Declared ahead because StillScreen hands it to SDL as its timer callback.
Uint32 push_event(Uint32, void* type);

class StillScreen : public AppHandler {
  public:
    explicit StillScreen(CountingWindow& window) : window_(window) {}
    ~StillScreen() override {
        SDL_RemoveTimer(key_timer_);
        SDL_RemoveTimer(close_timer_);
    }
    FrameNeed frame_need() const override { return {Motion::Still}; }
    // Once the still screen has been shown (however long the first frame took on a busy machine):
    // a key 0.4 s later, a close request 0.9 s later, 54 frames at the usual pace.
    void update_frame(double) override {
        // Arms both timers a single time: a non-zero key timer means they are already running, and
        // later updates must not start more.
        if (window_.shown < 1 || key_timer_ != 0) return;
        key_timer_ = SDL_AddTimer(400, push_event, reinterpret_cast<void*>(uintptr_t{SDL_KEYDOWN}));
        close_timer_ = SDL_AddTimer(900, push_event, reinterpret_cast<void*>(uintptr_t{SDL_QUIT}));
    }
    void handle_app_event(AppEvent event) override {
        if (event == AppEvent::CloseRequest) window_.quit(0);
    }
    void handle_unhandled_input(const InputEvent& event) override {
        // Notes the count before the frame that brings the key is shown. That frame should add
        // one, and the close request should add none. The initial -1 remains if the key never
        // arrives.
        if (event.type == InputType::Key && event.pressed) shown_before_key = window_.shown;
    }
    int shown_before_key = -1;

  private:
    CountingWindow& window_;
    SDL_TimerID key_timer_ = 0;
    SDL_TimerID close_timer_ = 0;
};

// SDL runs timer callbacks on a thread of its own, so this touches no test state and only pushes
// an event, which SDL allows from other threads. The event type travels inside the pointer
// argument, and returning 0 keeps the timer from repeating.
Uint32 push_event(Uint32, void* type) {
    SDL_Event event{};
    event.type = static_cast<Uint32>(reinterpret_cast<uintptr_t>(type));
    if (event.type == SDL_KEYDOWN) event.key.keysym.sym = SDLK_TAB;
    SDL_PushEvent(&event);
    return 0;
}

TEST(Application, AStillScreenIsDrawnOnceAndTheWindowSleepsUntilSomethingComes) {
    CountingWindow window(0, nullptr, AppSettings{"test", {320, 200}, "", ""});
    ASSERT_TRUE(window.ok()) << window.error();
    // The timers need SDL's timer subsystem, which is started here and matched by the quit at the
    // end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    Scene scene;
    StillScreen still(window);
    window.set_handler(&still);
    window.set_scene(&scene.root, scene.camera, &scene.environment);
    EXPECT_EQ(window.run(), 0);
    // Running without sleep for the 0.9 s until the close request would take about 54 frames, well
    // over this bound.
    EXPECT_LE(window.frame_count(), 12) << "the loop slept instead of running frames";
    ASSERT_GE(still.shown_before_key, 1) << "the still screen was shown before the key";
    EXPECT_EQ(window.shown, still.shown_before_key + 1) << "the frame of the key, and no other after it";
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

// An unattended run's clock: each frame is exactly one step later, whatever time really passed, and a
// still screen does not make the loop wait on the real clock.
class SteppedProbe : public AppHandler {
  public:
    explicit SteppedProbe(Application& app) : app_(app) {}
    std::vector<double> deltas;
    // Reports a still screen on purpose: under the real clock this lets the loop sleep, which a
    // fixed step must prevent.
    FrameNeed frame_need() const override { return {Motion::Still}; }
    void update_frame(double delta) override {
        deltas.push_back(delta);
        // Forty steps of 0.25 make ten simulated seconds, which should pass much faster in real
        // time.
        if (deltas.size() == 40) app_.quit(0);
    }

  private:
    Application& app_;
};

TEST(Application, AFixedStepIsEveryFramesDeltaAndAStillScreenRunsOnWithoutSleeping) {
    AppSettings settings{"test", {320, 200}, "", ""};
    settings.fixed_step = 0.25;
    Application app(0, nullptr, settings);
    ASSERT_TRUE(app.ok()) << app.error();
    Scene scene;
    SteppedProbe probe(app);
    app.set_handler(&probe);
    app.set_scene(&scene.root, scene.camera, &scene.environment);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(app.run(), 0);
    ASSERT_EQ(probe.deltas.size(), 40u);
    // Exact comparison is sound here because 0.25 has an exact binary form.
    for (double delta : probe.deltas) EXPECT_EQ(delta, 0.25);
    // Asleep, 40 still frames would take at least 20 s; this bound only catches that sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
}

// An interface with a text field that has the focus while `focused` is set; it keeps what is typed.
class TypingInterface : public CornerInterface {
  public:
    bool focused = false;
    std::string typed;
    bool route_input(const InputEvent& event) override {
        // Takes text only while focused and lets other events pass. Returning true ends the
        // event's journey, so typed text does not go on to the handler.
        if (event.type != InputType::Text || !focused) return false;
        typed += event.text;
        return true;
    }
    bool wants_text() const override { return focused; }
};

// Each default is the opposite of what the test expects, so a routine that never gets to its
// readings fails all three checks.
struct TextInputSeen {
    bool before = true, while_focused = false, after = true;
};

// Each change of focus is followed by a one-frame wait, which gives the application time to switch
// SDL's text input before it is read. The typed text gets its own frame too, because the field
// would ignore it once the focus is gone.
Task type_into(Application& app, TypingInterface& field, TextInputSeen& seen) {
    co_await app.next_frame();
    seen.before = SDL_IsTextInputActive();
    field.focused = true;
    co_await app.next_frame();
    seen.while_focused = SDL_IsTextInputActive();
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // The event holds a fixed-size array, so the copy is bounded by it. The name contains a
    // character of more than one byte in UTF-8, which shows that such text arrives whole.
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Zoë");
    SDL_PushEvent(&typed);
    co_await app.next_frame();
    field.focused = false;
    co_await app.next_frame();
    seen.after = SDL_IsTextInputActive();
    app.quit(0);
}

TEST(Application, TextInputIsOnOnlyWhileTheInterfaceWantsText) {
    Application app(0, nullptr, AppSettings{"test", {320, 200}, "", ""});
    ASSERT_TRUE(app.ok()) << app.error();
    Scene scene;
    TypingInterface field;
    app.set_scene(&scene.root, scene.camera, &scene.environment);
    app.set_interface(&field);
    TextInputSeen seen;
    type_into(app, field, seen);
    EXPECT_EQ(app.run(), 0);
    EXPECT_FALSE(seen.before) << "the window opens with text input off";
    EXPECT_TRUE(seen.while_focused);
    EXPECT_FALSE(seen.after);
    EXPECT_EQ(field.typed, "Zoë");
}

TEST(Application, WithoutAHandlerACloseRequestQuits) {
    Application app(0, nullptr, AppSettings{"test", {320, 200}, "", ""});
    ASSERT_TRUE(app.ok()) << app.error();
    SDL_Event close{};
    close.type = SDL_QUIT;
    // Queued before run(), so the request is already waiting when the loop begins and the
    // application ends after a single frame.
    SDL_PushEvent(&close);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frame_count(), 1);
}

TEST(Application, NoGLMeansAClearFailureNotACrash) {
    // SDL reads this variable when its video part starts, so it must be set before the application
    // is constructed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // SDL's dummy video has no OpenGL
    {
        // The inner block destroys the application before the variable is removed again. The
        // checks are EXPECTs, which do not leave the test, so the removal is reached even after a
        // failed one and later tests get their normal video driver.
        Application app(0, nullptr);
        EXPECT_FALSE(app.ok());
        EXPECT_FALSE(app.error().empty());
        EXPECT_FALSE(app.capture_frame(CAPTURE.parent_path() / "never.png"));
        // With no window to run, run() reports the failure as exit code 1.
        EXPECT_EQ(app.run(), 1);
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
