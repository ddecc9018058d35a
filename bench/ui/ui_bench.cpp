// Prints what the interface costs per frame on the CPU, before any GL call.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/ui/icon_cache.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/interface/ui.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// About what the HUD holds: cards, two dozen labels, a dozen and a half buttons, five bars.
void build_hud_like(engine::Control& root) {
    const char* icons[] = {"bowl", "heart", "moon", "ball", "wash", "cards", "sofa", "kitchen", "bed"};
    ZuliUI::card(root, {16, 12}, {1248, 84});
    ZuliUI::texture(root, "home", {34, 22}, {62, 62});
    ZuliUI::label(root, "Casa da Zuli", {108, 22}, {400, 36}, 30);
    ZuliUI::label(root, "Pequenos cuidados. Grandes descobertas.", {110, 60}, {500, 24}, 17);
    auto* needs = ZuliUI::card(root, {16, 112}, {300, 230});
    for (int i = 0; i < 5; ++i) {
        ZuliUI::texture(*needs, icons[i], {20, 54.0f + i * 42.0f}, {31, 31});
        auto* bar = needs->add<engine::ProgressBar>();
        bar->set_rect({62, 62.0f + i * 42.0f}, {220, 16});
        bar->set_value(20.0 * i);
    }
    auto* tray = ZuliUI::card(root, {300, 680}, {860, 115});
    const char* captions[] = {"Comidinha", "Carinho", "Soninho", "Brincar", "Banho", "Joguinhos"};
    for (int i = 0; i < 6; ++i)
        ZuliUI::button(*tray, icons[i], captions[i], {16.0f + i * 140, 9}, {107, 97}, [] {});
    for (int i = 0; i < 4; ++i)
        ZuliUI::button(root, icons[5 + i], "Sala", {1140, 163.0f + 99 * i}, {88, 89}, [] {});
    for (int i = 0; i < 8; ++i) ZuliUI::button(root, icons[i], "", {980.0f + 40 * i, 600}, {52, 52}, [] {});
    for (int i = 0; i < 12; ++i)
        ZuliUI::label(root, "Arraste para olhar • use + e − para aproximar", {300, 640.0f - 10 * i},
                      {700, 24}, 17);
}

}  // namespace

int main() {
    engine::UiRoot ui(ZULI_SOURCE_DIR);
    build_hud_like(ui.root());
    engine::CanvasList list;
    for (double scale : {1.0, 2.0}) {
        engine::CanvasMapping mapping{{static_cast<int>(1280 * scale), static_cast<int>(800 * scale)}};
        ui.build(list, mapping);  // first frame: glyphs and icons rasterised
        const int FRAMES = 2000;
        auto start = Clock::now();
        for (int i = 0; i < FRAMES; ++i) ui.build(list, mapping);
        double per_frame = seconds_since(start) / FRAMES;
        std::printf(
            "ui: HUD-sized tree at %dx%d: %.1f us per frame to fill the canvas list (%zu quads, %zu draw "
            "calls)\n",
            mapping.drawable.x, mapping.drawable.y, per_frame * 1e6, list.quad_count(),
            list.batches().size());
    }

    engine::IconCache icons(std::string(ZULI_SOURCE_DIR) + "/assets");
    icons.raster("cat", {8, 8});  // the file read and parse on their own
    auto start = Clock::now();
    const int SIZES = 40;
    for (int i = 0; i < SIZES; ++i) icons.raster("cat", {151 + i, 151 + i});
    std::printf("ui: rasterising a ~151 px icon: %.2f ms\n", seconds_since(start) / SIZES * 1e3);
    const int LOOKUPS = 1000000;
    start = Clock::now();
    volatile size_t sink = 0;
    for (int i = 0; i < LOOKUPS; ++i) sink = sink + icons.raster("cat", {151, 151}).size.x;
    std::printf("ui: cached icon look-up: %.0f ns (%zu reads, %zu rasterisations)\n",
                seconds_since(start) / LOOKUPS * 1e9, icons.file_reads(), icons.rasterisations());
    return 0;
}
