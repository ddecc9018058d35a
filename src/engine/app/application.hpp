#pragma once
// The program's window, OpenGL context and frame loop. One per program, on the main thread.
//
// Each frame: poll the platform's events (lifecycle notifications to the handler, input along the
// route of input_routing.hpp); resume the routines waiting for the next frame; update the handler and
// the interface; draw the 3D scene and the interface over it; resume the routines waiting for the
// drawing (a capture then sees finished pixels); present; release the nodes queued during the frame.
#include <coroutine>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/app_handler.hpp"
#include "engine/app/canvas.hpp"
#include "engine/app/event_translator.hpp"
#include "engine/app/input_event.hpp"
#include "engine/app/interface_layer.hpp"
#include "engine/app/task.hpp"

struct SDL_Window;
struct SDL_Cursor;

namespace engine {

class Node3D;
class OrthographicCamera;
struct Environment;
class Renderer;

struct AppSettings {
    std::string title = "Casa da Zuli";
    glm::ivec2 window_size{1280, 800};  // window coordinates; the drawable may be larger (HiDPI)
    bool remember_window = false;       // desktop: reopen at the size and full screen kept in settings.json
};

class Application {
  public:
    // Opens the window and its GL context at once. `argv[0]` is the program; the rest are the user's
    // arguments. On failure ok() is false, error() says why, and run() returns 1 without a frame.
    Application(int argc, char** argv, const AppSettings& settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool ok() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::vector<std::string>& arguments() const { return arguments_; }

    // Observers: the application owns none of them, and they must outlive run().
    void set_handler(AppHandler* handler) { handler_ = handler; }
    void set_scene(Node3D* root, OrthographicCamera* camera, Environment* environment);
    void set_interface(InterfaceLayer* interface) { interface_ = interface; }

    // Calls the handler's start(), then runs frames until quit(); returns the quit status. Without a
    // handler a close request quits with 0; with one, only the handler decides.
    int run();
    // Ends the loop: a quit before the frame's update (from an event or a routine waiting for the
    // frame) skips the rest of that frame; a later one lets the frame finish and be presented. The
    // first status given wins.
    void quit(int status);
    bool quitting() const { return quitting_; }

    // Delivered at once along the same route as the platform's own events (positions are canvas
    // pixels), so a routine sees their effect on its next line.
    void push_event(const InputEvent& event);

    // Writes the frame as a PNG. Called after frame_drawn() it reads the finished frame at once and
    // returns whether the file was written; at any other time it is written once the current frame is
    // drawn, and true only means it was scheduled.
    bool capture_frame(const std::filesystem::path& path);

    CanvasMapping canvas() const { return CanvasMapping{drawable_size()}; }
    glm::ivec2 drawable_size() const;
    glm::ivec2 window_size() const;
    Renderer& renderer() { return *renderer_; }
    std::filesystem::path resource_dir() const;
    std::filesystem::path data_dir() const;
    long frame_count() const { return frame_count_; }

    // co_await app.next_frame(): resumes at the start of the next frame, after its events, before
    // its update. co_await app.frame_drawn(): resumes when the current frame is completely drawn,
    // before it is presented.
    struct FrameAwaiter {
        Application* app;
        bool drawn;
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) const {
            Task::promise_type* task = nullptr;
            if constexpr (std::is_same_v<Promise, Task::promise_type>) task = &handle.promise();
            app->wait({handle, task}, drawn);
        }
        void await_resume() const noexcept {}
    };
    FrameAwaiter next_frame() { return {this, false}; }
    FrameAwaiter frame_drawn() { return {this, true}; }

  private:
    bool open_window(const AppSettings& settings);
    void sync_camera();
    void frame(double delta);
    void poll_events();
    void deliver_app_event(AppEvent event);
    void draw();
    bool read_frame(const std::filesystem::path& path);
    void update_cursor();
    struct Waiting {
        std::coroutine_handle<> handle;
        Task::promise_type* task;  // when the routine is a Task
    };
    void wait(Waiting waiting, bool drawn);
    static void resume_all(std::vector<Waiting>& waiting);
    void destroy_waiting();

    std::string title_;
    bool remember_window_ = false;  // desktop: AppSettings::remember_window
    std::vector<std::string> arguments_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    void* gl_context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SDL_Cursor* cursors_[2] = {nullptr, nullptr};
    int cursor_shown_ = -1;

    AppHandler* handler_ = nullptr;
    InterfaceLayer* interface_ = nullptr;
    Node3D* root_ = nullptr;
    OrthographicCamera* camera_ = nullptr;
    Environment* environment_ = nullptr;

    EventTranslator translator_;
    std::vector<Waiting> waiting_frame_;
    std::vector<Waiting> waiting_drawn_;
    std::vector<std::filesystem::path> pending_captures_;
    bool frame_finished_ = false;  // between the end of drawing and the present
    bool video_started_ = false;
    bool quitting_ = false;
    int status_ = 0;
    long frame_count_ = 0;
};

}  // namespace engine
