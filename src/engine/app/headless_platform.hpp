// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A platform with no window: frames are stepped by the caller with a chosen delta and nothing is
// drawn or captured. The game's controller runs on it in tests exactly as in a window, along the
// same frame order and input route.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/platform.hpp"

namespace engine {

class HeadlessPlatform : public Platform {
  public:
    // `data_dir` stands for the per-user data directory (tests give a scratch folder; empty means
    // there is none).
    explicit HeadlessPlatform(std::vector<std::string> arguments = {}, glm::ivec2 drawable = {1280, 800},
                              std::filesystem::path data_dir = {});
    ~HeadlessPlatform() override;

    // Starts the handler (once), as a window would before its first frame.
    void start();
    // Runs one frame `delta` seconds after the last; nothing once quitting.
    void step(double delta = 1.0 / 60.0);
    // Runs frames until `count` have run or the platform quits.
    void run_frames(int count, double delta = 1.0 / 60.0);

    // Lifecycle notifications and window changes, as the platform's own events would bring them.
    void send_app_event(AppEvent event) { deliver_app_event(event); }
    void set_drawable_size(glm::ivec2 size) { drawable_ = size; }
    bool resize_window(glm::ivec2 size) override {
        drawable_ = size;
        return true;
    }

    bool draws() const override { return false; }
    glm::ivec2 drawable_size() const override { return drawable_; }
    void set_density(float density) { density_ = density; }
    float density() const override { return density_; }
    std::filesystem::path resource_dir() const override;
    std::filesystem::path data_dir(std::string_view folder_name) const override;
    // "cache" in the scratch data folder.
    std::filesystem::path cache_dir(std::string_view folder_name) const override;
    // "Pictures" in the scratch data folder, so photos taken in a test stay there.
    std::filesystem::path pictures_dir() const override {
        return data_dir_.empty() ? std::filesystem::path() : data_dir_ / "Pictures";
    }
    // What a photo shows here, where nothing is drawn (empty unless a test gives one).
    void set_scene_picture(Picture picture) { scene_picture_ = std::move(picture); }
    // Captures asked for and skipped.
    int skipped_captures() const { return skipped_captures_; }

  protected:
    void poll_events() override {}
    void draw_scene(Node3D*, OrthographicCamera*, Environment*) override {}
    bool write_capture(const std::filesystem::path& path) override;
    Picture take_scene_picture() override { return scene_picture_; }

  private:
    glm::ivec2 drawable_;
    float density_ = 1.0f;
    std::filesystem::path data_dir_;
    int skipped_captures_ = 0;
    Picture scene_picture_;
};

}  // namespace engine
