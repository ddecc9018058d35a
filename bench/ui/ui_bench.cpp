// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the interface costs per frame on the CPU, before any GL call.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench_switches.hpp"
#include "engine/icons/icon_cache.hpp"
#include "engine/ui/ui_root.hpp"
#include "hud_like.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time as fractional seconds from a steady clock, so a change of the system time during a
// run cannot skew a figure.
double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (auto status =
            answer_switches(argc, argv,
                            "Usage: zuli-bench-ui\n"
                            "Prints what filling the interface's canvas list costs for a HUD-sized tree.\n"))
        return *status;
    // No window or GL context is made in this program, so the loops below call only build, never
    // draw.
    engine::UiRoot ui(ZULI_SOURCE_DIR);
    build_hud_like(ui.root());
    engine::CanvasList list;
    for (double scale : {1.0, 2.0}) {
        engine::CanvasMapping mapping{{static_cast<int>(1280 * scale), static_cast<int>(800 * scale)}};
        ui.build(list, mapping);  // first frame: glyphs and icons rasterised
        const int FRAMES = 2000;
        auto start = Clock::now();
        for (int i = 0; i < FRAMES; ++i) ui.build(list, mapping);
        // A mean, not a median: 0.1 s over 2000 frames gives 0.00005 s, printed as 50.0 us.
        double per_frame = seconds_since(start) / FRAMES;
        std::printf(
            "ui: HUD-sized tree at %dx%d: %.1f us per frame to fill the canvas list (%zu quads, %zu texture "
            "batches)\n",
            mapping.drawable.x, mapping.drawable.y, per_frame * 1e6, list.quad_count(),
            list.batches().size());
    }

    engine::IconCache icons(std::string(ZULI_SOURCE_DIR) + "/assets");
    icons.raster("cat", {8, 8});  // the file read and parse on their own
    auto start = Clock::now();
    const int SIZES = 40;
    // Sizes run from 151 to 190 without a repeat, and 8 is not among them, so no pass asks for a
    // size already requested.
    for (int i = 0; i < SIZES; ++i) icons.raster("cat", {151 + i, 151 + i});
    std::printf("ui: rasterising a ~151 px icon: %.2f ms\n", seconds_since(start) / SIZES * 1e3);
    const int LOOKUPS = 1000000;
    start = Clock::now();
    // Volatile makes the compiler keep every read and write of the sum, so the loop cannot be
    // dropped as unused work.
    volatile size_t sink = 0;
    // Size 151 was already requested by the first pass of the loop above; the rasterisation count
    // printed below tells whether any look-up drew it again.
    for (int i = 0; i < LOOKUPS; ++i) sink = sink + icons.raster("cat", {151, 151}).size.x;
    std::printf("ui: cached icon look-up: %.0f ns (%zu reads, %zu rasterisations)\n",
                seconds_since(start) / LOOKUPS * 1e9, icons.file_reads(), icons.rasterisations());
    return 0;
}
