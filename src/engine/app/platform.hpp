// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of the machine it runs on, and the one frame driver that holds the frame's order
// for every kind of platform: the SDL window with its OpenGL context, and a headless one for tests.
//
// Each frame: the platform's events (lifecycle notifications to the handler, input along the route of
// input_routing.hpp); the canvas and the camera's shape follow the window; the routines waiting for the
// next frame resume; the handler and the interface update, and text input follows the focus; the 3D
// scene and the interface over it are drawn; the routines waiting for the drawing resume (a capture
// then sees finished pixels); the frame is shown; the nodes and controls released during the frame
// are freed.
#include <coroutine>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/app_handler.hpp"
#include "engine/app/frame_schedule.hpp"
#include "engine/app/picture.hpp"
#include "engine/app/task.hpp"
#include "engine/input/screen_rect.hpp"
#include "engine/input/canvas_mapping.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/interface_layer.hpp"

namespace engine {

class Node3D;
class OrthographicCamera;
struct Environment;

class Platform {
  public:
    Platform() = default;
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The user's arguments (the program's name left out).
    const std::vector<std::string>& arguments() const { return arguments_; }
    void set_arguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }

    // Observers: the platform owns none of them, and they must outlive the frames that use them.
    void set_handler(AppHandler* handler) { handler_ = handler; }
    void set_scene(Node3D* root, OrthographicCamera* camera, Environment* environment);
    void set_interface(InterfaceLayer* interface) {
        woken_ = true;
        interface_ = interface;
        follow_window();
    }
    AppHandler* handler() const { return handler_; }
    InterfaceLayer* interface() const { return interface_; }

    // Ends the frames: a quit before the frame's update (from an event or a routine waiting for the
    // frame) skips the rest of that frame; a later one lets the frame finish and be shown. The first
    // status given wins.
    void quit(int status);
    bool quitting() const { return quitting_; }
    int status() const { return status_; }

    // Delivered at once along the same route as the platform's own events (positions are canvas
    // pixels), so a routine sees their effect on its next line.
    void push_event(const InputEvent& event);

    // Writes the frame as a PNG. Called after frame_drawn() it reads the finished frame at once and
    // returns whether the file was written; at any other time it is written once the current frame
    // is drawn, and true only means it was scheduled. False where nothing is drawn.
    bool capture_frame(const std::filesystem::path& path);
    // A photo of the 3D view as this frame draws it, without the interface over it: `done` gets it
    // once the frame is drawn (an empty picture where nothing is drawn).
    void take_photo(std::function<void(Picture)> done);
    // Whether frames are really drawn (false on the headless platform).
    virtual bool draws() const = 0;

    // The design canvas as the window shows it now.
    CanvasMapping canvas() const { return CanvasMapping{drawable_size(), density()}; }
    virtual glm::ivec2 drawable_size() const = 0;
    // Asks for the window to take `size` (in the desktop's pixels); false where the platform cannot
    // (a browser's page). The drawable follows once the desktop has done it, a frame or more later.
    virtual bool resize_window(glm::ivec2 size) {
        (void)size;
        return false;
    }
    // Device pixels per CSS pixel: the display's density where the machine says it, else 1.
    virtual float density() const { return 1.0f; }
    virtual std::filesystem::path resource_dir() const = 0;
    // The per-user folder `folder_name` of the data directory (empty when there is none).
    virtual std::filesystem::path data_dir(std::string_view folder_name) const = 0;
    // The per-user folder `folder_name` of the cache directory, for files that can be made again
    // (empty when there is none).
    virtual std::filesystem::path cache_dir(std::string_view folder_name) const = 0;
    // The user's pictures folder, where photos go (empty when there is none).
    virtual std::filesystem::path pictures_dir() const { return {}; }
    // Whether text input is on: while the interface's focused control takes typed text, from the
    // update of the frame its focus came there until the update of the frame it went.
    bool text_input() const { return text_input_; }
    // Where the control taking typed text stands, in the drawable's pixels (empty while none does).
    ScreenRect text_input_area() const { return text_area_; }
    // Whether what is written in the data folder is kept for the next run; false where the machine
    // said it could not keep the last of it (a browser whose storage is full).
    virtual bool keeps_files() const { return true; }
    long frame_count() const { return frame_count_; }
    // Frames drawn and shown so far; the others ran their events and updates only (frame_schedule.hpp).
    long shown_frame_count() const { return shown_count_; }
    bool shown_last_frame() const { return shown_last_; }

    // co_await platform.next_frame(): resumes at the start of the next frame, after its events,
    // before its update. co_await platform.frame_drawn(): resumes when the current frame is
    // completely drawn, before it is shown.
    struct FrameAwaiter {
        Platform* platform;
        bool drawn;
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) const {
            Task::promise_type* task = nullptr;
            if constexpr (std::is_same_v<Promise, Task::promise_type>) task = &handle.promise();
            platform->wait({handle, task}, drawn);
        }
        void await_resume() const noexcept {}
    };
    FrameAwaiter next_frame() { return {this, false}; }
    FrameAwaiter frame_drawn() { return {this, true}; }

  protected:
    // One whole frame in the driver's order, `delta` real seconds after the last one.
    void frame(double delta);
    // Calls the handler's start, once; the platform must be ready to draw.
    void start_handler();
    // Frees the routines still waiting when the frames end.
    void destroy_waiting();
    void deliver_app_event(AppEvent event);
    void route(const InputEvent& event);
    // Something outside the frames changed what the window shows (uncovered, resized): the next
    // frame is drawn.
    void must_draw() { woken_ = true; }
    // After a frame: seconds the loop may sleep, waiting for input, before the next (0: none). A
    // routine waiting for the next frame has its next step due at once.
    double idle_for() const { return waiting_frame_.empty() ? schedule_.idle_for() : 0.0; }
    // The last frame drawn shows a picture at rest (not one of slow motion between two frames).
    bool at_rest() const { return schedule_.at_rest(); }

    // The platform's own parts of a frame.
    virtual void poll_events() = 0;
    virtual void draw_scene(Node3D* root, OrthographicCamera* camera, Environment* environment) = 0;
    virtual void finish_drawing() {}
    virtual bool write_capture(const std::filesystem::path& path) = 0;
    virtual void present() {}
    // A photo is wanted of this frame: draw_scene reads the 3D view before the interface goes over
    // it, and hands it over here once.
    bool photo_wanted() const { return !pending_photos_.empty(); }
    virtual Picture take_scene_picture() { return {}; }
    // Turns the machine's text input (SDL_TEXTINPUT, an input method) on or off.
    virtual void set_text_input(bool on) { (void)on; }
    // Tells the input method where the text goes (drawable pixels), for its window of candidates.
    virtual void set_text_input_area(const ScreenRect& area) { (void)area; }

  private:
    struct Waiting {
        std::coroutine_handle<> handle;
        Task::promise_type* task;  // when the routine is a Task
    };
    void wait(Waiting waiting, bool drawn);
    static void resume_all(std::vector<Waiting>& waiting);
    void follow_window();
    void follow_text_focus();
    void release_queued();

    std::vector<std::string> arguments_;
    AppHandler* handler_ = nullptr;
    InterfaceLayer* interface_ = nullptr;
    Node3D* root_ = nullptr;
    OrthographicCamera* camera_ = nullptr;
    Environment* environment_ = nullptr;

    std::vector<Waiting> waiting_frame_;
    std::vector<Waiting> waiting_drawn_;
    std::vector<std::filesystem::path> pending_captures_;
    std::vector<std::function<void(Picture)>> pending_photos_;
    FrameSchedule schedule_;
    // Input or an event came since the last frame drawn; seconds since the player's last input.
    bool woken_ = true;
    double since_input_ = FrameSchedule::PLAYER_MOTION;
    bool shown_last_ = false;
    glm::ivec2 followed_size_{0};
    long shown_count_ = 0;
    bool frame_finished_ = false;  // between the end of drawing and the showing
    bool text_input_ = false;
    ScreenRect text_area_;
    bool handler_started_ = false;
    bool quitting_ = false;
    int status_ = 0;
    long frame_count_ = 0;
};

}  // namespace engine
