#define SDL_MAIN_HANDLED
#include "engine/app/application.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <glm/common.hpp>
#include <system_error>

#include "engine/app/frame_pacer.hpp"  // desktop: frame pacing
#include "engine/app/fullscreen.hpp"   // desktop: F11 / Alt+Enter
#include "engine/app/input_routing.hpp"
#include "engine/app/paths.hpp"
#include "engine/app/png_writer.hpp"
#include "engine/app/window_icon.hpp"    // desktop: window icon
#include "engine/app/window_memory.hpp"  // desktop: size and full screen kept
#include "engine/render/renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/node3d.hpp"

namespace engine {

Application::Application(int argc, char** argv, const AppSettings& settings)
    : title_(settings.title), remember_window_(settings.remember_window) {
    for (int i = 1; i < argc; ++i) arguments_.emplace_back(argv[i]);
    if (!open_window(settings)) {
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

bool Application::open_window(const AppSettings& settings) {
    SDL_SetMainReady();
    // The game decides what a close request does, and touches reach it once: as touches, and the
    // first finger as the left button through our own translation, never through SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    video_started_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // desktop: the kept size and full screen, fitted to the display's usable area.
    const WindowSettings opening = opening_window(settings.window_size, settings.remember_window);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               opening.size.x, opening.size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (opening.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    set_window_icon(window_, engine::resource_dir() / "assets");  // desktop: the launcher's icon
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
    renderer_ = std::make_unique<Renderer>();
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
    if (window_ && remember_window_) remember_window(window_);  // desktop: size and full screen kept
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Application::set_scene(Node3D* root, OrthographicCamera* camera, Environment* environment) {
    root_ = root;
    camera_ = camera;
    environment_ = environment;
    sync_camera();
}

glm::ivec2 Application::drawable_size() const {
    glm::ivec2 size{0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

glm::ivec2 Application::window_size() const {
    glm::ivec2 size{0};
    if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

std::filesystem::path Application::resource_dir() const {
    return engine::resource_dir();
}
std::filesystem::path Application::data_dir() const {
    return engine::data_dir();
}

void Application::quit(int status) {
    if (quitting_) return;  // the first status wins
    quitting_ = true;
    status_ = status;
}

int Application::run() {
    if (!ok()) {
        std::fprintf(stderr, "%s: %s\n", title_.c_str(), error_.c_str());
        return 1;
    }
    if (handler_) handler_->start(*this);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FramePacer pacer = FramePacer::for_window(window_);  // desktop: vsync, else a 60 fps cap
    while (!quitting_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        frame(static_cast<double>(now - last) / frequency);
        last = now;
        pacer.end_frame(window_shows_frames(SDL_GetWindowFlags(window_)));  // desktop: frame pacing
    }
    destroy_waiting();
    return status_;
}

void Application::frame(double delta) {
    ++frame_count_;
    poll_events();
    if (quitting_) return;
    sync_camera();
    resume_all(waiting_frame_);
    if (quitting_) return;
    if (handler_) handler_->update_frame(delta);
    if (interface_) interface_->update(delta);

    draw();
    if (!pending_captures_.empty() || !waiting_drawn_.empty()) glFinish();
    frame_finished_ = true;
    std::vector<std::filesystem::path> captures;
    captures.swap(pending_captures_);
    for (const auto& path : captures) read_frame(path);
    resume_all(waiting_drawn_);
    frame_finished_ = false;

    update_cursor();
    SDL_GL_SwapWindow(window_);
    if (root_) root_->release_queued();
    if (interface_) interface_->release_queued();
}

void Application::poll_events() {
    ViewGeometry view{window_size(), drawable_size()};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (handle_fullscreen_key(window_, event, remember_window_)) continue;  // desktop: F11, Alt+Enter
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            view = ViewGeometry{window_size(), drawable_size()};
            sync_camera();
        }
        const TranslatedEvent translated = translator_.translate(event, view);
        if (translated.app) deliver_app_event(*translated.app);
        for (const InputEvent& input : translated.input) route_input(input, handler_, interface_);
    }
}

void Application::deliver_app_event(AppEvent event) {
    if (handler_) {
        handler_->handle_app_event(event);
    } else if (event == AppEvent::CloseRequest) {
        quit(0);
    }
}

void Application::push_event(const InputEvent& event) {
    route_input(event, handler_, interface_);
}

void Application::sync_camera() {
    if (camera_ && window_) camera_->aspect = canvas().aspect();
}

void Application::draw() {
    const glm::ivec2 size = drawable_size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (root_ && camera_ && environment_) {
        camera_->aspect = canvas().aspect();
        renderer_->render(*root_, *camera_, *environment_, size, 0);
    } else {
        const Environment plain;
        glClearColor(plain.background.r, plain.background.g, plain.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (interface_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        interface_->draw(canvas());
    }
}

bool Application::capture_frame(const std::filesystem::path& path) {
    if (!ok()) return false;
    if (frame_finished_) return read_frame(path);
    pending_captures_.push_back(path);
    return true;
}

bool Application::read_frame(const std::filesystem::path& path) {
    const glm::ivec2 size = drawable_size();
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // GL rows run bottom-up; the window shows every pixel opaque, so the image does too.
    std::vector<unsigned char> image(pixels.size());
    for (int y = 0; y < size.y; ++y) {
        const unsigned char* src = pixels.data() + row * static_cast<size_t>(size.y - 1 - y);
        unsigned char* dst = image.data() + row * static_cast<size_t>(y);
        for (size_t x = 0; x < row; x += 4) {
            dst[x] = src[x];
            dst[x + 1] = src[x + 1];
            dst[x + 2] = src[x + 2];
            dst[x + 3] = 255;
        }
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!write_png(path, size.x, size.y, image.data())) {
        std::fprintf(stderr, "cannot write the capture %s\n", path.string().c_str());
        return false;
    }
    return true;
}

void Application::update_cursor() {
    const int shape = interface_ && interface_->cursor() == CursorShape::PointingHand ? 1 : 0;
    if (shape == cursor_shown_) return;
    if (!cursors_[shape]) {
        cursors_[shape] = SDL_CreateSystemCursor(shape ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    }
    if (cursors_[shape]) SDL_SetCursor(cursors_[shape]);
    cursor_shown_ = shape;
}

void Application::wait(Waiting waiting, bool drawn) {
    (drawn ? waiting_drawn_ : waiting_frame_).push_back(waiting);
}

void Application::resume_all(std::vector<Waiting>& waiting) {
    // A routine that waits again while being resumed waits for the next occasion, not this one.
    std::vector<Waiting> now;
    now.swap(waiting);
    for (const Waiting& routine : now) routine.handle.resume();
}

void Application::destroy_waiting() {
    // Routines still waiting when the loop ends never resume. A fire-and-forget Task waiting by
    // itself is freed here; one awaited by another routine belongs to that one's frame, and a frame
    // of another kind belongs to whoever made it, so those are left alone.
    for (auto* list : {&waiting_frame_, &waiting_drawn_}) {
        std::vector<Waiting> routines;
        routines.swap(*list);
        for (const Waiting& routine : routines) {
            if (routine.task && routine.task->detached && !routine.task->continuation) {
                routine.handle.destroy();
            }
        }
    }
}

}  // namespace engine
