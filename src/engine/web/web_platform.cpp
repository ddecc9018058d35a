// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/web/web_platform.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/app/frame_pixels.hpp"
#include "engine/app/png_writer.hpp"
#include "engine/app/scene_paint.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/environment.hpp"

// What the page offers the game (page.js).
extern "C" {
void zuli_page_store();
void zuli_page_frame_shown(long count);
void zuli_page_offer_download(const char* path);
void zuli_page_set_cursor(int hand);
}

namespace engine {

namespace {

WebPlatform* the_platform = nullptr;  // the page's callbacks reach it through plain C entries

std::vector<TouchPoint> points_of(const EmscriptenTouchEvent& event) {
    std::vector<TouchPoint> points;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& t = event.touches[i];
        points.push_back(
            {t.identifier, {static_cast<float>(t.targetX), static_cast<float>(t.targetY)}, t.isChanged != 0});
    }
    return points;
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Start
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Move
                             : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::End
                                                                  : TouchPhase::Cancel;
    const std::vector<TouchPoint> points = points_of(*event);
    platform->events().touches(phase, points);
    platform->wake();
    return EM_TRUE;  // the page neither scrolls, zooms nor makes mouse events of it
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    const glm::vec2 at{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        platform->events().mouse_move(
            at, {static_cast<float>(event->movementX), static_cast<float>(event->movementY)}, event->buttons);
    } else {
        platform->events().mouse_button(event->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
    }
    platform->wake();
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL on_wheel(int, const EmscriptenWheelEvent* event, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    platform->events().wheel(event->deltaY, static_cast<int>(event->deltaMode), event->mouse.ctrlKey != 0);
    platform->wake();
    return EM_TRUE;  // never the page's scroll or zoom
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    // Ctrl, Alt and Meta combinations are the browser's (reload, new tab, …).
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    const bool used = platform->events().key(event->key, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0,
                                             event->shiftKey != 0);
    if (used) platform->wake();
    return used;
}

EM_BOOL on_focus(int type, const EmscriptenFocusEvent*, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    platform->events().app(type == EMSCRIPTEN_EVENT_BLUR ? AppEvent::FocusOut : AppEvent::FocusIn);
    platform->wake();
    return EM_FALSE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    auto* platform = static_cast<WebPlatform*>(user);
    if (event->hidden) {
        platform->leave();
    } else {
        platform->events().app(AppEvent::Resumed);
        platform->wake();
    }
    return EM_FALSE;
}

EM_BOOL on_gamepad(int type, const EmscriptenGamepadEvent*, void* user) {
    static_cast<WebPlatform*>(user)->pad_connected(type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED);
    return EM_FALSE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebPlatform*>(user)->wake();
    return EM_FALSE;
}

}  // namespace

WebPlatform::WebPlatform(std::vector<std::string> arguments, bool storage, std::string canvas_selector)
    : canvas_(std::move(canvas_selector)), storage_(storage) {
    set_arguments(std::move(arguments));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer resolves its samples into the canvas: WebGL asks for the same format on both sides.
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;  // the renderer smooths its own edges
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context <= 0) return;
    context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    follow_canvas();
    renderer_ = std::make_unique<Renderer>(RendererOptions{.target_keeps_pixels = true});
    the_platform = this;
    listen();
}

WebPlatform::~WebPlatform() {
    destroy_waiting();
    if (renderer_) renderer_->release();
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
    if (the_platform == this) the_platform = nullptr;
}

void WebPlatform::listen() {
    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, this, EM_FALSE, on_touch);
    emscripten_set_touchmove_callback(c, this, EM_FALSE, on_touch);
    emscripten_set_touchend_callback(c, this, EM_FALSE, on_touch);
    emscripten_set_touchcancel_callback(c, this, EM_FALSE, on_touch);
    emscripten_set_mousedown_callback(c, this, EM_FALSE, on_mouse);
    emscripten_set_mouseup_callback(c, this, EM_FALSE, on_mouse);
    emscripten_set_mousemove_callback(c, this, EM_FALSE, on_mouse);
    emscripten_set_wheel_callback(c, this, EM_FALSE, on_wheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_focus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_focus);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, on_visibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_resize);
    emscripten_set_gamepadconnected_callback(this, EM_FALSE, on_gamepad);
    emscripten_set_gamepaddisconnected_callback(this, EM_FALSE, on_gamepad);
}

std::filesystem::path WebPlatform::data_dir(std::string_view folder_name) const {
    if (!storage_) return {};
    return std::filesystem::path(STORED_DIR) / folder_name;
}

std::filesystem::path WebPlatform::cache_dir(std::string_view folder_name) const {
    return std::filesystem::path("/tmp") / folder_name;
}

std::filesystem::path WebPlatform::pictures_dir() const {
    if (!storage_) return PICTURES_DIR;
    return std::filesystem::path(STORED_DIR) / "Pictures";
}

namespace {

std::vector<std::string> pictures_in(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code e;
        if (it->is_regular_file(e) && it->path().extension() == ".png") out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void WebPlatform::offer_new_pictures() {
    std::vector<std::string> now = pictures_in(pictures_dir());
    if (pictures_listed_) {
        for (const std::string& file : now)
            if (!std::binary_search(pictures_known_.begin(), pictures_known_.end(), file))
                zuli_page_offer_download(file.c_str());
    }
    pictures_listed_ = true;  // the photos of earlier visits are in the album, not offered again
    pictures_known_ = std::move(now);
}

void WebPlatform::run() {
    start_handler();
    started_ = true;
    wake();
}

// Input, a page event or a wake-up due: a frame soon, and only one asked at a time.
void WebPlatform::wake() {
    if (!started_ || quitting() || frame_asked_) return;
    if (timeout_) {
        emscripten_clear_timeout(timeout_);
        timeout_ = 0;
    }
    frame_asked_ = true;
    emscripten_request_animation_frame(&WebPlatform::on_animation_frame, this);
}

int WebPlatform::on_animation_frame(double time, void* self) {
    static_cast<WebPlatform*>(self)->animation_frame(time);
    return EM_FALSE;  // each frame asks for the next one only when it needs it
}

void WebPlatform::on_timeout(void* self) {
    auto* platform = static_cast<WebPlatform*>(self);
    platform->timeout_ = 0;
    const double now = emscripten_get_now();
    // Asleep with a pad plugged in: only a pad that changed, or the end of the sleep, wakes it.
    if (platform->pads_connected_ > 0 && now < platform->idle_until_ms_ && !platform->sample_pads()) {
        platform->sleep_for(platform->idle_until_ms_ - now);
        return;
    }
    // The sleep is over: this frame runs here, without an animation frame, since a still screen
    // mostly draws nothing; one that draws is shown at the browser's next paint all the same.
    if (!platform->frame_asked_) platform->animation_frame(now);
}

void WebPlatform::sleep_for(double ms) {
    const double step = pads_connected_ > 0 ? std::min(ms, PAD_LOOK_MS) : ms;
    timeout_ = emscripten_set_timeout(&WebPlatform::on_timeout, step, this);
}

void WebPlatform::pad_connected(bool connected) {
    pads_connected_ = std::max(0, pads_connected_ + (connected ? 1 : -1));
    wake();
}

bool WebPlatform::sample_pads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
    std::vector<PadSample> samples;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected)
            continue;
        // Only the standard layout says which button is which.
        if (std::string_view(state.mapping) != "standard") continue;
        PadSample sample;
        sample.index = state.index;
        for (int b = 0; b < std::min<int>(state.numButtons, static_cast<int>(sample.buttons.size())); ++b)
            sample.buttons[static_cast<size_t>(b)] =
                std::max(state.analogButton[b], state.digitalButton[b] ? 1.0 : 0.0);
        for (int a = 0; a < std::min<int>(state.numAxes, static_cast<int>(sample.axes.size())); ++a)
            sample.axes[static_cast<size_t>(a)] = state.axis[a];
        samples.push_back(sample);
    }
    std::vector<InputEvent> out;
    pads_.sample(samples, out);
    for (const InputEvent& e : out) events_.pad(e);
    return !out.empty();
}

void WebPlatform::animation_frame(double time_ms) {
    frame_asked_ = false;
    if (quitting()) return;
    const double delta = last_time_ms_ < 0.0 ? 1.0 / 60.0 : std::max(0.0, (time_ms - last_time_ms_) / 1000.0);
    last_time_ms_ = time_ms;
    follow_canvas();
    frame(delta);
    if (shown_last_frame()) zuli_page_frame_shown(shown_frame_count());
    update_cursor();
    offer_new_pictures();
    store_if_changed();
    if (quitting()) {
        destroy_waiting();
        return;
    }
    // Nothing on screen moves: no animation frame until input comes or the next change is due.
    if (const double idle = idle_for(); idle > 0.0) {
        idle_until_ms_ = emscripten_get_now() + idle * 1000.0;
        sleep_for(idle * 1000.0);
        return;
    }
    wake();
}

void WebPlatform::follow_canvas() {
    double css_w = 0.0, css_h = 0.0;
    emscripten_get_element_css_size(canvas_.c_str(), &css_w, &css_h);
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 wanted =
        glm::max(glm::ivec2(static_cast<int>(css_w * ratio + 0.5), static_cast<int>(css_h * ratio + 0.5)),
                 glm::ivec2(1));
    glm::ivec2 now{0};
    emscripten_get_canvas_element_size(canvas_.c_str(), &now.x, &now.y);
    if (wanted != now || wanted != drawable_) {
        emscripten_set_canvas_element_size(canvas_.c_str(), wanted.x, wanted.y);
        drawable_ = wanted;
        paint_whole_next_ = true;  // a canvas given a new size starts empty
        must_draw();
    }
    density_ = static_cast<float>(ratio);
    events_.set_view({static_cast<float>(css_w), static_cast<float>(css_h)}, drawable_, density_);
}

void WebPlatform::update_cursor() {
    const int shape = interface() && interface()->cursor() == CursorShape::PointingHand ? 1 : 0;
    if (shape == cursor_shown_) return;
    zuli_page_set_cursor(shape);
    cursor_shown_ = shape;
}

void WebPlatform::poll_events() {
    sample_pads();
    for (const WebQueued& queued : events_.take()) {
        if (queued.is_app) {
            deliver_app_event(queued.app);
        } else {
            route(queued.input);
        }
    }
}

void WebPlatform::leave() {
    if (!started_) return;
    // Delivered now, with what came before it, not at the next frame: a hidden page may get no
    // more frames.
    events_.app(AppEvent::Paused);
    poll_events();
    store_if_changed(true);
    wake();
}

void WebPlatform::back() {
    events_.app(AppEvent::GoBack);
    wake();
}

namespace {

// Files up to this size are told apart by what they hold (the save, its backup, the settings):
// two saves within the same second can have the same size and time and still differ.
constexpr std::uintmax_t READ_WHOLE_BYTES = 256 * 1024;

// What the stored folder holds now: every file's name and size, with a hash of what a small file
// holds and the time of a photo or a large file (a photo is written once and never replaced, so it
// is not read again every frame).
std::string signature_of(const std::filesystem::path& dir) {
    std::string out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const std::uintmax_t size = it->file_size(e);
        out += it->path().string() + ':' + std::to_string(size) + ':';
        if (size <= READ_WHOLE_BYTES && it->path().extension() != ".png") {
            std::ifstream in(it->path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            out += std::to_string(std::hash<std::string>{}(text));
        } else {
            out += std::to_string(
                static_cast<long long>(std::filesystem::last_write_time(it->path(), e).time_since_epoch().count()));
        }
        out += '\n';
    }
    return out;
}

}  // namespace

void WebPlatform::store_if_changed(bool retry_failed) {
    if (!storage_) return;
    std::string now = signature_of(STORED_DIR);
    // After a store that failed, the page's copy is older than the files: leaving tries again.
    if (now == stored_signature_ && !(store_failed_ && retry_failed)) return;
    if (storing_) {
        store_again_ = true;  // one store at a time; the next takes what changed meanwhile
        return;
    }
    stored_signature_ = std::move(now);
    storing_ = true;
    zuli_page_store();
}

void WebPlatform::stored(bool ok) {
    storing_ = false;
    store_failed_ = !ok;
    if (!ok) std::fprintf(stderr, "the browser did not keep the game's files\n");
    if (store_again_) {
        store_again_ = false;
        store_if_changed();
    }
}

void WebPlatform::draw_scene(Node3D* root, OrthographicCamera* camera, Environment* environment) {
    const glm::ivec2 size = drawable_size();
    InterfaceLayer* layer = interface();
    // The canvas keeps its pixels between frames (preserveDrawingBuffer): a frame paints only
    // where the picture or the interface changed, as a window that keeps its pixels does.
    interface_changed_.clear();
    bool paint_whole = paint_whole_next_ || photo_wanted();
    paint_whole_next_ = false;
    if (layer && layer->prepare(canvas(), interface_changed_)) paint_whole = true;
    if (paint_whole) renderer_->invalidate_target();
    painted_ = paint_scene(*renderer_, root, camera, environment, size, interface_changed_,
                           photo_wanted() ? &scene_picture_ : nullptr);
    if (layer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        layer->draw_clipped(canvas(), painted_);
    }
}

bool WebPlatform::write_capture(const std::filesystem::path& path) {
    if (!ok()) return false;
    const Picture image = read_back_buffer(drawable_size());
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return write_png(path, image.width, image.height, image.rgba.data());
}

}  // namespace engine

// The page's calls into the game (page.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void zuli_web_stored(int ok) {
    if (engine::the_platform) engine::the_platform->stored(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void zuli_web_leave() {
    if (engine::the_platform) engine::the_platform->leave();
}
EMSCRIPTEN_KEEPALIVE void zuli_web_back() {
    if (engine::the_platform) engine::the_platform->back();
}
}
