// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the frame loop from spinning: where vsync holds the loop to the display's refresh the pacer
// stays out of the way; where it is missing, or swaps come back much sooner than a refresh (some
// drivers and virtual displays accept a swap interval and then ignore it), it sleeps to a 60 fps cap.
// A window that shows nothing (hidden, minimised) gets no help from vsync and is always capped.
#include <cstdint>
#include <functional>

struct SDL_Window;

namespace engine {

class FramePacer {
  public:
    using Clock = std::function<double()>;      // monotonic seconds
    using Sleep = std::function<void(double)>;  // sleeps about that many seconds

    static constexpr double CAP_FPS = 60.0;
    // Swaps this much shorter than a refresh, this many frames running, mean vsync is not holding.
    static constexpr double FAST_FRACTION = 0.5;
    static constexpr int FAST_FRAMES = 30;
    // The longest one sleep may be, in frame periods of the cap, whatever the clock says.
    static constexpr int MAX_SLEEP_FRAMES = 3;

    // `vsync`: a swap interval was accepted. `refresh_hz`: the display's rate, 0 when unknown.
    FramePacer(Clock clock, Sleep sleep, bool vsync, double refresh_hz);

    // The real clock and sleep, with vsync and the refresh rate read from the window's display.
    static FramePacer for_window(SDL_Window* window);

    // Once a frame, after it is presented (`shown`) or skipped because the window shows nothing:
    // sleeps as long as the cap needs, and never longer than MAX_SLEEP_FRAMES periods. A clock that
    // steps back starts the pacing afresh from where it now is.
    void end_frame(bool shown);

    // Whether frames are being held to the cap by sleeping (false while vsync holds them).
    bool capping() const { return !vsync_holds_; }

  private:
    Clock clock_;
    Sleep sleep_;
    bool vsync_holds_;
    double fast_limit_;  // a shown frame shorter than this did not wait for vsync
    int fast_run_ = 0;
    double last_end_ = 0.0;
    bool started_ = false;
    bool paced_last_ = false;
    double target_ = 0.0;  // when the current paced frame should end
};

// The seconds between two readings of a counter that ticks `frequency` times a second; 0 when the
// later reading is the smaller (a counter stepped back) or the frequency is unknown.
double counter_seconds(std::uint64_t earlier, std::uint64_t later, std::uint64_t frequency);

// Whether a window with these SDL flags shows what is drawn into it.
bool window_shows_frames(std::uint32_t window_flags);

}  // namespace engine
