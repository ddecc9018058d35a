// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in a browser tab: a WebGL 2 context on the page's canvas, the page's touch, mouse,
// wheel, key and visibility events, and frames asked of requestAnimationFrame only while something
// moves. The frame's order is the platform's (platform.hpp). The per-user folder lives in the
// page's IndexedDB (mounted by the page before the game starts); after a frame that changed it,
// the page is asked to store it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/platform.hpp"
#include "engine/web/web_events.hpp"
#include "engine/web/web_pads.hpp"

namespace engine {

class Renderer;

class WebPlatform : public Platform {
  public:
    // Where the bundle's files and the stored folders are in the page's file system.
    static constexpr const char* BUNDLE_DIR = "/zuli";
    static constexpr const char* STORED_DIR = "/stored";
    static constexpr const char* PICTURES_DIR = "/pictures";

    // Makes the WebGL 2 context on the canvas `canvas_selector` at once; ok() says whether it could.
    // Without `storage` (the browser refused IndexedDB) there is no per-user folder: the game plays
    // and says that its progress cannot be kept.
    WebPlatform(std::vector<std::string> arguments, bool storage, std::string canvas_selector = "#canvas");
    ~WebPlatform() override;

    bool ok() const { return context_ > 0; }
    // Calls the handler's start and asks for the first frame; the browser runs the rest.
    void run();

    bool draws() const override { return ok(); }
    glm::ivec2 drawable_size() const override { return drawable_; }
    float density() const override { return density_; }
    std::filesystem::path resource_dir() const override { return BUNDLE_DIR; }
    std::filesystem::path data_dir(std::string_view folder_name) const override;
    // What can be made again lives in the page's memory only, never in its stored folder.
    std::filesystem::path cache_dir(std::string_view folder_name) const override;
    // Kept with the stored folder, so the album still has them at the next visit.
    std::filesystem::path pictures_dir() const override;
    bool keeps_files() const override { return storage_ && !store_failed_; }

    // The page goes away (reload, closed tab) or hides: the game saves and pauses, and what it
    // wrote is stored at once.
    void leave();
    void back();
    // The page's answer to the last store.
    void stored(bool ok);

    WebEvents& events() { return events_; }
    void wake();
    void pad_connected(bool connected);
    // While a pad is plugged in, a sleeping page looks at it this often (the browser sends no
    // events for pads, only states).
    static constexpr double PAD_LOOK_MS = 100.0;

  protected:
    void poll_events() override;
    void draw_scene(Node3D* root, OrthographicCamera* camera, Environment* environment) override;
    bool write_capture(const std::filesystem::path& path) override;
    Picture take_scene_picture() override { return std::move(scene_picture_); }

  private:
    static int on_animation_frame(double time, void* self);
    static void on_timeout(void* self);
    void animation_frame(double time_ms);
    // Reads the pads into the event queue; true when one of them changed.
    bool sample_pads();
    void sleep_for(double ms);
    void follow_canvas();
    // Stores the folder in the page's storage when it changed since the last store; `retry_failed`:
    // also when the last store failed, though nothing changed since.
    void store_if_changed(bool retry_failed = false);
    // A photo that has just landed in the pictures folder is offered as a download as well.
    void offer_new_pictures();
    void listen();
    void update_cursor();

    std::string canvas_;
    bool storage_ = true;
    int context_ = 0;
    std::unique_ptr<Renderer> renderer_;
    glm::ivec2 drawable_{1280, 800};
    float density_ = 1.0f;  // the page's devicePixelRatio
    WebEvents events_;
    WebPads pads_;
    int pads_connected_ = 0;
    double idle_until_ms_ = 0.0;  // the end of the current sleep, in the page's clock
    Picture scene_picture_;
    std::vector<ScreenRect> interface_changed_;
    std::vector<ScreenRect> painted_;  // where this frame painted the canvas
    bool paint_whole_next_ = true;
    bool frame_asked_ = false;
    int cursor_shown_ = -1;
    long timeout_ = 0;  // the browser's id of the wake-up asked for, 0 for none
    double last_time_ms_ = -1.0;
    std::string stored_signature_;
    bool storing_ = false;
    bool store_again_ = false;
    bool store_failed_ = false;
    std::vector<std::string> pictures_known_;
    bool pictures_listed_ = false;
    bool started_ = false;
};

}  // namespace engine
