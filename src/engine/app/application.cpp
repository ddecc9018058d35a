// SPDX-License-Identifier: GPL-3.0-or-later
#define SDL_MAIN_HANDLED
#include "engine/app/application.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/common.hpp>
#include <system_error>

#include "engine/app/event_translator.hpp"
#include "engine/app/frame_pacer.hpp"
#include "engine/app/frame_pixels.hpp"
#include "engine/app/fullscreen.hpp"
#include "engine/app/gamepad_input.hpp"
#include "engine/app/heap_settings.hpp"
#include "engine/app/paths.hpp"
#include "engine/app/photo_file.hpp"
#include "engine/app/png_writer.hpp"
#include "engine/app/scene_paint.hpp"
#include "engine/app/window_icon.hpp"
#include "engine/app/window_manager.hpp"
#include "engine/app/window_memory.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/node3d.hpp"

namespace engine {

namespace {

const char* const NO_DISPLAY = "there is no display to show the window on";
// By this many frames the start's shaders are compiled and its scratch memory free to give back.
constexpr long SETTLED_FRAMES = 120;

}  // namespace

Application::Application(int argc, char** argv, const AppSettings& settings)
    : title_(settings.title),
      remember_in_(settings.remember_in),
      installed_folder_(settings.installed_folder),
      fixed_step_(settings.fixed_step),
      translator_(std::make_unique<EventTranslator>()),
      pads_(std::make_unique<GamepadInput>()) {
    keep_freed_memory_between_frames();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    set_arguments(std::move(arguments));
    if (!open_window(settings)) {
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

// SDL falls back to drivers that show nothing when no display answers; a game nobody can see would
// run on until killed, so those count only when asked for by name.
bool Application::display_named() {
#if defined(__linux__)
    // No display named at all: asking SDL would only make its drivers complain on the way down.
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

bool Application::shows_windows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

bool Application::open_window(const AppSettings& settings) {
    SDL_SetMainReady();
    if (!display_named()) {
        error_ = NO_DISPLAY;
        return false;
    }
    // The game decides what a close request does, and touches reach it once: as touches, and the
    // first finger as the left button through our own translation, never through SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A display that is named but busy (a server just starting, or one refusing a connection for a
    // moment) makes SDL fall back to a driver that shows nothing: give it a few more tries first.
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("cannot start the video system: ") + SDL_GetError();
            return false;
        }
        if (shows_windows()) break;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (attempt == 4) {
            error_ = NO_DISPLAY;
            return false;
        }
        SDL_Delay(200);
    }
    video_started_ = true;
    // Gamepads are welcome but not needed: without the subsystem the game plays as before.
    pads_started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // The kept size and full screen, fitted to the display's usable area. The window opens hidden
    // so that a kept full screen the desktop cannot honour is dropped before anything is shown.
    const WindowSettings opening = opening_window(settings.window_size, settings.remember_in);
    window_ = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.size.x,
        opening.size.y,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    if (opening.fullscreen && fullscreen_honoured(window_))
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    set_window_icon(window_, resource_dir() / "assets");  // the launcher's icon
    SDL_ShowWindow(window_);
    fit_frame_in_usable_area(window_);  // the title bar and borders count against the screen too
    // SDL starts with text input on; it is on only while a text field has the focus, so that an
    // input method never catches the keys of play.
    SDL_StopTextInput();
    gl_context_ = SDL_GL_CreateContext(window_);
    if (!gl_context_) {
        error_ = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, gl_context_) != 0 || epoxy_gl_version() < 33) {
        error_ = "the OpenGL context is older than 3.3 core";
        SDL_GL_DeleteContext(gl_context_);
        gl_context_ = nullptr;
        return false;
    }
    // Adaptive vsync where offered, plain vsync otherwise.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    partial_ = PartialPresenter::for_window(window_);
    renderer_ = std::make_unique<Renderer>(RendererOptions{.target_keeps_pixels = partial_.available()});
    return true;
}

Application::~Application() {
    destroy_waiting();
    if (renderer_) renderer_->release();  // its GPU objects go while the context is still current
    renderer_.reset();
    for (SDL_Cursor*& cursor : cursors_) {
        if (cursor) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    if (gl_context_) SDL_GL_DeleteContext(gl_context_);
    if (window_ && !remember_in_.empty()) remember_window(window_, remember_in_);
    if (window_) SDL_DestroyWindow(window_);
    pads_->close_all();
    if (pads_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Application::drawable_size() const {
    glm::ivec2 size{0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

float Application::density() const {
    if (!window_) return 1.0f;
    const glm::ivec2 points = window_size();
    float ratio = static_cast<float>(drawable_size().x) / static_cast<float>(std::max(points.x, 1));
    float dpi = 0.0f;
    // A display that says its DPI scales the points too (a desktop set to 2x without HiDPI points).
    if (ratio < 1.5f &&
        SDL_GetDisplayDPI(std::max(SDL_GetWindowDisplayIndex(window_), 0), &dpi, nullptr, nullptr) == 0 &&
        dpi > 0.0f)
        ratio *= std::round(dpi / 96.0f * 4.0f) / 4.0f;
    return std::clamp(ratio, 1.0f, 4.0f);
}

glm::ivec2 Application::window_size() const {
    glm::ivec2 size{0};
    if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

std::filesystem::path Application::resource_dir() const {
    return engine::resource_dir(installed_folder_);
}
std::filesystem::path Application::data_dir(std::string_view folder_name) const {
    return engine::data_dir(folder_name);
}
std::filesystem::path Application::cache_dir(std::string_view folder_name) const {
    return engine::cache_dir(folder_name);
}
std::filesystem::path Application::pictures_dir() const {
    return engine::pictures_dir(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"))
        .value_or(std::filesystem::path());
}

int Application::run() {
    if (!ok()) {
        std::fprintf(stderr, "%s: %s\n", title_.c_str(), error_.c_str());
        return 1;
    }
    start_handler();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    FramePacer pacer = FramePacer::for_window(window_);  // vsync, else a 60 fps cap
    while (!quitting()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A counter that stepped back counts as no time at all.
        frame(fixed_step_ > 0.0 ? fixed_step_ : counter_seconds(last, now, frequency));
        last = now;
        if (frame_count() == SETTLED_FRAMES) give_back_freed_memory();
        if (fixed_step_ > 0.0) continue;  // a stepped clock waits for nothing
        // Nothing on screen moves, or only slowly: sleep until input or the next change due, not a
        // frame at a time.
        if (const double idle = idle_for(); idle > 0.0) {
            if (shown_last_frame() && at_rest()) give_back_freed_memory();
            SDL_WaitEventTimeout(nullptr, static_cast<int>(idle * 1000.0 + 0.5));
            continue;
        }
        pacer.end_frame(shown_last_frame() && window_shows_frames(SDL_GetWindowFlags(window_)));
    }
    destroy_waiting();
    return status();
}

void Application::set_text_input(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Application::set_text_input_area(const ScreenRect& area) {
    // SDL takes the window's coordinates, which are the drawable's on a screen of one density.
    const glm::vec2 drawable = drawable_size();
    const glm::vec2 window = window_size();
    if (drawable.x <= 0.0f || drawable.y <= 0.0f) return;
    const glm::vec2 per_pixel = window / drawable;
    SDL_Rect rect{static_cast<int>(static_cast<float>(area.x0) * per_pixel.x),
                  static_cast<int>(static_cast<float>(area.y0) * per_pixel.y),
                  static_cast<int>(static_cast<float>(area.x1 - area.x0) * per_pixel.x),
                  static_cast<int>(static_cast<float>(area.y1 - area.y0) * per_pixel.y)};
    SDL_SetTextInputRect(&rect);
}

void Application::poll_events() {
    ViewGeometry view{window_size(), drawable_size(), density()};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (handle_fullscreen_key(window_, event, remember_in_)) continue;  // F11, Alt+Enter
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                view = ViewGeometry{window_size(), drawable_size(), density()};
            // Uncovered, resized or shown again: what the screen shows of the window is lost.
            if (event.window.event != SDL_WINDOWEVENT_MOVED) {
                swap_next_ = true;
                must_draw();
            }
        }
        std::vector<InputEvent> from_pads;
        if (pads_->translate(event, from_pads)) {
            for (const InputEvent& input : from_pads) route(input);
            continue;
        }
        const TranslatedEvent translated = translator_->translate(event, view);
        if (translated.app) deliver_app_event(*translated.app);
        for (const InputEvent& input : translated.input) route(input);
    }
}

void Application::draw_scene(Node3D* root, OrthographicCamera* camera, Environment* environment) {
    if (!window_shows_frames(SDL_GetWindowFlags(window_))) return;  // hidden or minimised: nothing to see
    partial_.frame_begins(swapped_last_);
    const glm::ivec2 size = drawable_size();
    InterfaceLayer* layer = interface();
    // A window that keeps its pixels is painted only where the picture or the interface changed.
    interface_changed_.clear();
    swap_this_ = !partial_.available() || swap_next_;
    swap_next_ = false;
    // A photo needs the whole view freshly painted, with none of the interface left in it.
    bool paint_whole = swap_this_ || swapped_last_ || photo_wanted();
    if (partial_.available() && layer && layer->prepare(canvas(), interface_changed_)) paint_whole = true;
    if (paint_whole) renderer_->invalidate_target();

    painted_ = paint_scene(*renderer_, root, camera, environment, size, interface_changed_,
                           photo_wanted() ? &scene_picture_ : nullptr);
    if (layer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        if (partial_.available())
            layer->draw_clipped(canvas(), painted_);
        else
            layer->draw(canvas());
    }
}

void Application::finish_drawing() {
    glFinish();
}

void Application::present() {
    if (!window_shows_frames(SDL_GetWindowFlags(window_))) return;
    update_cursor();
    // A frame the window cannot take in part is swapped whole: its back buffer holds the whole
    // picture, painted over the last one.
    swapped_last_ = swap_this_ || !partial_.show(painted_, drawable_size());
    if (swapped_last_) SDL_GL_SwapWindow(window_);
}

bool Application::resize_window(glm::ivec2 size) {
    if (!window_ || size.x <= 0 || size.y <= 0) return false;
    SDL_SetWindowSize(window_, size.x, size.y);
    return true;
}

bool Application::write_capture(const std::filesystem::path& path) {
    if (!ok()) return false;
    const Picture image = read_back_buffer(drawable_size());
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!write_png(path, image.width, image.height, image.rgba.data())) {
        std::fprintf(stderr, "cannot write the capture %s\n", path.string().c_str());
        return false;
    }
    return true;
}

void Application::update_cursor() {
    const int shape = interface() && interface()->cursor() == CursorShape::PointingHand ? 1 : 0;
    if (shape == cursor_shown_) return;
    if (!cursors_[shape]) {
        cursors_[shape] = SDL_CreateSystemCursor(shape ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    }
    if (cursors_[shape]) SDL_SetCursor(cursors_[shape]);
    cursor_shown_ = shape;
}

}  // namespace engine
