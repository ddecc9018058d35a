// SPDX-License-Identifier: GPL-3.0-or-later
// How long the kitten model takes to load, and what animating it costs per frame.
// Usage: zuli-bench-kitten [model.glb]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_switches.hpp"
#include "engine/model/gltf_loader.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/kitten/kitten.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Wall time of one call, on a clock that never goes backwards. Whatever the caller sets up outside
// `work` stays out of the figure.
double milliseconds_of(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's samples keep their order. Needs at least one sample; an even
// count gives the upper of the two middle ones, index 1500 of 3000.
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Sixty frames a second with the mood changing every two seconds, walking now and then, so the
// figures include the cross-fades.
std::vector<double> frame_times(const std::function<void(int frame)>& frame, int frames) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    // Only the call to `frame` is timed, not the storing of its result. The frame number is passed
    // on so that the callback can derive its state from it alone.
    for (int f = 0; f < frames; ++f) times.push_back(milliseconds_of([&] { frame(f); }));
    return times;
}

const std::array<Mood, 6> MOODS = {Mood::Idle,  Mood::Sleep, Mood::Eat,
                                   Mood::Happy, Mood::Groom, Mood::Stretch};

}  // namespace

int main(int argc, char** argv) {
    if (auto status =
            answer_switches(argc, argv,
                            "Usage: zuli-bench-kitten [MODEL.glb]\n"
                            "Prints what loading the kitten's model and posing it cost (the game's own\n"
                            "model unless another is named).\n"))
        return *status;
    // A first argument starting with a dash has been answered or refused above, so what is left
    // here is taken as a path.
    const std::string path = argc > 1 ? argv[1] : std::string(ZULI_SOURCE_DIR) + "/assets/models/nuvi.glb";
    constexpr int LOADS = 15, FRAMES = 3000;

    std::vector<double> loads;
    for (int i = 0; i < LOADS; ++i) {
        // Declared outside the timed call, so freeing the loaded model is not counted as loading.
        engine::ModelLoadResult result;
        loads.push_back(milliseconds_of([&] { result = engine::load_gltf_model(path); }));
        if (!result) {
            std::fprintf(stderr, "%s\n", result.error.c_str());
            return 1;
        }
    }
    std::vector<double> starts;
    for (int i = 0; i < LOADS; ++i) {
        // A new kitten each round, so every start begins from the same state; building and
        // destroying it stay outside the timing.
        ZuliAnimatedKitten kitten;
        starts.push_back(milliseconds_of([&] { kitten.start_with_model(path); }));
    }

    // One kitten serves all the frames, so its state carries over from one to the next. It is also
    // asked for its clip count when the figures are printed.
    ZuliAnimatedKitten kitten;
    if (!kitten.start_with_model(path)) {
        std::fprintf(stderr, "%s\n", kitten.error.c_str());
        return 1;
    }
    auto animated = frame_times(
        [&](int f) {
            // Frames 0 to 119 are Idle, 120 to 239 Sleep, and frame 720 is Idle again.
            kitten.mood = MOODS[static_cast<size_t>(f / 120) % MOODS.size()];
            // Walks during frames 300 to 599, then 1200 to 1499: five seconds in every fifteen.
            // Frame 300 falls in the middle of a mood, so walking also starts away from a mood
            // change.
            kitten.moving = (f / 300) % 3 == 1;
            // A fixed step whatever the frame really took, so each run covers the same 50
            // simulated seconds.
            kitten.animate(1.0 / 60.0);
        },
        FRAMES);

    ZuliKitten primitive;
    auto formula = frame_times(
        [&](int f) {
            // The same schedule as the rigged body, so the two per-frame medians can be compared.
            primitive.mood = MOODS[static_cast<size_t>(f / 120) % MOODS.size()];
            primitive.moving = (f / 300) % 3 == 1;
            primitive.animate(1.0 / 60.0);
        },
        FRAMES);
    std::vector<double> builds;
    // Here the kitten lives inside the timed call, so its destruction counts too, unlike in the
    // starts above.
    for (int i = 0; i < LOADS; ++i) builds.push_back(milliseconds_of([] { ZuliKitten k; }));

    std::printf("kitten model %s (%zu clips)\n", path.c_str(), kitten.player->clip_names().size());
    std::printf("  load glTF                  median %8.3f ms over %d loads\n", median(loads), LOADS);
    std::printf("  start rigged body          median %8.3f ms over %d starts\n", median(starts), LOADS);
    // The maximum shows the slowest single frame, which a median over 3000 would hide.
    std::printf("  animate rigged body        median %8.4f ms per frame over %d frames (max %.4f)\n",
                median(animated), FRAMES, *std::max_element(animated.begin(), animated.end()));
    std::printf("  build primitive body       median %8.3f ms over %d builds\n", median(builds), LOADS);
    std::printf("  animate primitive body     median %8.4f ms per frame over %d frames\n", median(formula),
                FRAMES);
    return 0;
}
