// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's window with its OpenGL context: the platform the game runs on for real. One per
// program, on the main thread. The frame's order is the platform's (platform.hpp).
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/platform.hpp"
#include "engine/app/window_present.hpp"

// SDL stays behind the window's own source; those who include this header never see it.
struct SDL_Window;
struct SDL_Cursor;

namespace engine {

class EventTranslator;
class GamepadInput;
class Renderer;

// What the game tells the window about itself.
struct AppSettings {
    std::string title;                  // the window's, and the prefix of its error messages
    glm::ivec2 window_size{1280, 800};  // window coordinates; the drawable may be larger (HiDPI)
    // The per-user data folder whose settings.json keeps the window's size and full screen for the
    // next start; empty: the window opens as asked and nothing is kept.
    std::string remember_in;
    // The folder under <prefix>/share where an install keeps the game's `assets/` (paths.hpp);
    // empty: they are looked for only beside and above the executable and the working folder.
    std::string installed_folder;
    // Seconds each frame advances the game by, whatever time really passed; 0: the real clock. An
    // unattended run steps this fixed clock so that it plays the same way on a busy machine or an
    // idle one, and runs its frames back to back without pacing or sleeping.
    double fixed_step = 0.0;
};

class Application : public Platform {
  public:
    // Opens the window and its GL context at once. `argv[0]` is the program; the rest are the user's
    // arguments. On failure ok() is false, error() says why, and run() returns 1 without a frame.
    Application(int argc, char** argv, const AppSettings& settings = {});
    ~Application() override;

    bool ok() const { return window_ != nullptr; }
    const std::string& error() const { return error_; }

    // Calls the handler's start(), then runs frames until quit(); returns the quit status. Without a
    // handler a close request quits with 0; with one, only the handler decides.
    int run();

    bool draws() const override { return ok(); }
    glm::ivec2 drawable_size() const override;
    bool resize_window(glm::ivec2 size) override;
    glm::ivec2 window_size() const;
    // The drawable's pixels per window point times the display's DPI over 96, in quarter steps.
    float density() const override;
    std::filesystem::path resource_dir() const override;
    std::filesystem::path data_dir(std::string_view folder_name) const override;
    std::filesystem::path cache_dir(std::string_view folder_name) const override;
    std::filesystem::path pictures_dir() const override;
    Renderer& renderer() { return *renderer_; }

  protected:
    void poll_events() override;
    void draw_scene(Node3D* root, OrthographicCamera* camera, Environment* environment) override;
    void finish_drawing() override;
    bool write_capture(const std::filesystem::path& path) override;
    void present() override;
    Picture take_scene_picture() override { return std::move(scene_picture_); }
    void set_text_input(bool on) override;
    void set_text_input_area(const ScreenRect& area) override;

  private:
    bool open_window(const AppSettings& settings);
    static bool display_named();
    static bool shows_windows();
    void update_cursor();

    std::string title_;
    std::string remember_in_;       // AppSettings::remember_in
    std::string installed_folder_;  // AppSettings::installed_folder
    double fixed_step_;             // AppSettings::fixed_step
    std::string error_;
    SDL_Window* window_ = nullptr;
    void* gl_context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SDL_Cursor* cursors_[2] = {nullptr, nullptr};
    int cursor_shown_ = -1;
    std::unique_ptr<EventTranslator> translator_;
    std::unique_ptr<GamepadInput> pads_;
    bool pads_started_ = false;
    // Where the window keeps its pixels and shows only what changed (window_present.hpp).
    PartialPresenter partial_;
    // A window event (a new size, uncovered, shown again) makes the next frame paint the whole
    // window and show it by a swap, which also lets the GL take up the window's new size; the
    // frame after paints the whole (fresh) back buffer again.
    bool swap_next_ = true;
    bool swapped_last_ = false;
    bool swap_this_ = true;
    std::vector<ScreenRect> painted_;  // where this frame painted the window
    Picture scene_picture_;            // the 3D view read for a photo this frame
    std::vector<ScreenRect> interface_changed_;
    bool video_started_ = false;
};

}  // namespace engine
