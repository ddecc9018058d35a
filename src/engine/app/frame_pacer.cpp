// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/frame_pacer.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace engine {

FramePacer::FramePacer(Clock clock, Sleep sleep, bool vsync, double refresh_hz)
    : clock_(std::move(clock)),
      sleep_(std::move(sleep)),
      vsync_holds_(vsync),
      fast_limit_(FAST_FRACTION / (refresh_hz > 0.0 ? refresh_hz : CAP_FPS)) {}

FramePacer FramePacer::for_window(SDL_Window* window) {
    double refresh = 0.0;
    SDL_DisplayMode mode;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) refresh = mode.refresh_rate;
    const auto start = std::chrono::steady_clock::now();
    return FramePacer(
        [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); },
        [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); },
        SDL_GL_GetSwapInterval() != 0, refresh);
}

void FramePacer::end_frame(bool shown) {
    const double now = clock_();
    // Stepped back (a virtual machine restored, a faulty clock source): what was measured before
    // means nothing now.
    if (started_ && now < last_end_) {
        started_ = false;
        paced_last_ = false;
        fast_run_ = 0;
    }
    // Only shown frames tell whether vsync holds: a hidden window's swaps return at once anyway.
    if (shown && vsync_holds_ && started_) {
        fast_run_ = now - last_end_ < fast_limit_ ? fast_run_ + 1 : 0;
        if (fast_run_ >= FAST_FRAMES) vsync_holds_ = false;
    }
    started_ = true;
    const bool pace = !shown || !vsync_holds_;
    if (pace) {
        const double interval = 1.0 / CAP_FPS;
        target_ = paced_last_ ? target_ + interval : now + interval;
        // A frame that ran long is not made up for with a burst of short ones.
        if (now > target_ + interval) target_ = now;
        if (target_ > now) sleep_(std::min(target_ - now, MAX_SLEEP_FRAMES * interval));
    }
    paced_last_ = pace;
    last_end_ = clock_();
}

double counter_seconds(std::uint64_t earlier, std::uint64_t later, std::uint64_t frequency) {
    if (later < earlier || frequency == 0) return 0.0;
    return static_cast<double>(later - earlier) / static_cast<double>(frequency);
}

bool window_shows_frames(std::uint32_t window_flags) {
    return (window_flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

}  // namespace engine
