// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/headless_platform.hpp"

#include <cstdio>
#include <glm/common.hpp>

#include "engine/app/paths.hpp"

namespace engine {

// Runs the handler's frames without a window, one for each step() that finds the platform not
// quitting. Data and cache folders sit under the folder given here, or are empty paths without
// one, and captures are counted instead of written. The drawable size given here is raised to at
// least 1 by 1.
HeadlessPlatform::HeadlessPlatform(std::vector<std::string> arguments, glm::ivec2 drawable,
                                   std::filesystem::path data_dir)
    : drawable_(glm::max(drawable, glm::ivec2(1))), data_dir_(std::move(data_dir)) {
    set_arguments(std::move(arguments));
}

HeadlessPlatform::~HeadlessPlatform() { destroy_waiting(); }

void HeadlessPlatform::start() { start_handler(); }

void HeadlessPlatform::step(double delta) {
    start();
    // Checked after start(), so a handler that quits while starting gets no frame.
    if (!quitting()) frame(delta);
}

void HeadlessPlatform::run_frames(int count, double delta) {
    for (int i = 0; i < count && !quitting(); ++i) step(delta);
}

// Only the tests and tools run without a window, from a build: no install to look in.
std::filesystem::path HeadlessPlatform::resource_dir() const {
    return engine::resource_dir({});
}

std::filesystem::path HeadlessPlatform::data_dir(std::string_view folder_name) const {
    // Joining onto an empty base would give a relative path, which would land in the working
    // directory.
    if (data_dir_.empty()) return {};
    return data_dir_ / folder_name;
}

std::filesystem::path HeadlessPlatform::cache_dir(std::string_view folder_name) const {
    if (data_dir_.empty()) return {};
    return data_dir_ / "cache" / folder_name;
}

bool HeadlessPlatform::write_capture(const std::filesystem::path& path) {
    ++skipped_captures_;
    std::fprintf(stderr, "headless: nothing drawn, no capture written to %s\n", path.string().c_str());
    return false;
}

}  // namespace engine
