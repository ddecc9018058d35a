// The whole game in its real window, as a player sees it: frame times of home play with the HUD and
// the camera still, with the camera panning every frame, and with a dimming overlay up; the time to
// the first frame; the process's peak memory; and the processor time one second of idle home play
// costs at the paced frame rate. One figure a line:
//   name: median_ms=… p90_ms=… frames=… threads=…
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/setup/game_setup.hpp"

using Clock = std::chrono::steady_clock;

namespace {

int frames_per_figure = 120;  // ZULI_BENCH_FRAMES changes it, for profiling one figure
const Clock::time_point PROGRAM_START = Clock::now();

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The processor time of the calling thread: on the main thread, the driver's front end (vertex
// shading, triangle set-up) and our own work, without the rasteriser threads.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

// The software rasteriser's thread count: what LP_NUM_THREADS asks for, else one per processor.
unsigned renderer_threads() {
    if (const char* asked = std::getenv("LP_NUM_THREADS"); asked && *asked)
        return static_cast<unsigned>(std::atoi(asked));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The window whose frames the benchmark runs itself, one at a time, each finished before the clock
// stops (the software rasteriser works behind the driver's back otherwise).
// Stands between the window and the game's interface to time the interface's drawing.
class TimedInterface : public engine::InterfaceLayer {
    template <class Work>
    auto timed(Work&& work) {
        glFinish();  // the scene's work is not the interface's
        const Clock::time_point start = Clock::now();
        struct Lap {
            TimedInterface& self;
            Clock::time_point start;
            ~Lap() {
                glFinish();
                self.ms += ms_between(start, Clock::now());
            }
        } lap{*this, start};
        return work();
    }

  public:
    explicit TimedInterface(engine::InterfaceLayer& inner) : inner_(inner) {}
    bool route_input(const engine::InputEvent& event) override { return inner_.route_input(event); }
    void set_canvas(const engine::CanvasMapping& canvas) override { inner_.set_canvas(canvas); }
    void update(double delta) override { inner_.update(delta); }
    void release_queued() override { inner_.release_queued(); }
    engine::CursorShape cursor() const override { return inner_.cursor(); }
    bool prepare(const engine::CanvasMapping& canvas, std::vector<engine::ScreenRect>& changed) override {
        return timed([&] { return inner_.prepare(canvas, changed); });
    }
    void draw(const engine::CanvasMapping& canvas) override {
        timed([&] { inner_.draw(canvas); });
    }
    void draw_clipped(const engine::CanvasMapping& canvas,
                      const std::vector<engine::ScreenRect>& clip) override {
        timed([&] { inner_.draw_clipped(canvas, clip); });
    }
    double ms = 0;  // since last taken

  private:
    engine::InterfaceLayer& inner_;
};

// The window whose frames the benchmark runs itself, one at a time, each finished before the clock
// stops (the software rasteriser works behind the driver's back otherwise).
class BenchWindow : public engine::Application {
  public:
    using Application::Application;
    double timed_frame(double delta) {
        const Clock::time_point start = Clock::now();
        const double cpu_start = thread_cpu_ms(), all_start = cpu_seconds();
        frame(delta);
        glFinish();
        detail.main_cpu += thread_cpu_ms() - cpu_start;
        detail.all_cpu += (cpu_seconds() - all_start) * 1e3;
        return ms_between(start, Clock::now());
    }
    void begin() { start_handler(); }

    // With ZULI_BENCH_DETAIL set: where a frame's time goes, summed over the frames of a figure.
    struct Detail {
        double scene = 0, interface = 0, present = 0, main_cpu = 0, all_cpu = 0;
        engine::RenderStats::PassTimes passes;
        double triangles = 0, draws = 0, redrawn = 0, rects = 0, full = 0, layered = 0;
        // How the interface's cache went: see print_detail.
        double interface_redrawn = 0, interface_redrawn_area = 0, interface_direct = 0;
        double interface_direct_area = 0, interface_composited = 0, interface_rects = 0;
        int frames = 0;
    } detail;
    engine::CanvasRenderer::Stats interface_seen;
    bool detailed = false;

  protected:
    void draw_scene(engine::Node3D* root, engine::OrthographicCamera* camera,
                    engine::Environment* environment) override {
        if (!detailed) return Application::draw_scene(root, camera, environment);
        renderer().set_pass_timing(true);
        engine::InterfaceLayer* layer = interface();
        std::optional<TimedInterface> timed;
        if (layer) set_interface(&timed.emplace(*layer));
        glFinish();
        const Clock::time_point t = Clock::now();
        Application::draw_scene(root, camera, environment);
        glFinish();
        const double interface_ms = timed ? timed->ms : 0.0;
        detail.scene += ms_between(t, Clock::now()) - interface_ms;
        detail.interface += interface_ms;
        set_interface(layer);
        const engine::RenderStats& s = renderer().stats();
        detail.passes.collect += s.pass_ms.collect;
        detail.passes.upload += s.pass_ms.upload;
        detail.passes.shadow += s.pass_ms.shadow;
        detail.passes.scene += s.pass_ms.scene;
        detail.passes.finish += s.pass_ms.finish;
        detail.passes.present += s.pass_ms.present;
        detail.triangles += static_cast<double>(s.triangles + s.shadow_triangles);
        detail.draws += static_cast<double>(s.draw_calls + s.shadow_draw_calls);
        detail.redrawn += s.redrawn_fraction;
        detail.rects += s.redraw_rects;
        detail.full += s.full_redraw ? 1 : 0;
        detail.layered += s.layered ? 1 : 0;
        ++detail.frames;
        if (auto* ui = dynamic_cast<engine::UiRoot*>(layer)) {
            const engine::CanvasRenderer::Stats cache = ui->drawing_stats();
            const glm::ivec2 size = canvas().drawable;
            const double pixels = static_cast<double>(size.x) * size.y;
            detail.interface_redrawn += static_cast<double>(cache.redraws - interface_seen.redraws);
            detail.interface_redrawn_area +=
                static_cast<double>(cache.redrawn_pixels - interface_seen.redrawn_pixels) / pixels;
            detail.interface_direct += static_cast<double>(cache.direct_draws - interface_seen.direct_draws);
            detail.interface_direct_area +=
                static_cast<double>(cache.direct_pixels - interface_seen.direct_pixels) / pixels;
            detail.interface_composited += cache.composited_fraction;
            detail.interface_rects += static_cast<double>(cache.composited_rects);
            interface_seen = cache;
        }
    }
    void present() override {
        if (!detailed) return Application::present();
        const Clock::time_point t = Clock::now();
        Application::present();
        glFinish();
        detail.present += ms_between(t, Clock::now());
    }
};

void print_detail(const char* name, BenchWindow& window) {
    BenchWindow::Detail& d = window.detail;
    if (!window.detailed || d.frames == 0) return;
    const double n = d.frames;
    std::printf(
        "  %s detail (mean ms): scene=%.2f [collect=%.2f upload=%.2f shadow=%.2f scene=%.2f "
        "finish=%.2f present=%.2f] interface=%.2f swap=%.2f main_thread_cpu=%.2f all_threads_cpu=%.2f "
        "triangles=%.0f draws=%.0f "
        "redrawn=%.3f rects=%.1f full=%.2f layered=%.2f\n",
        name, d.scene / n, d.passes.collect / n, d.passes.upload / n, d.passes.shadow / n, d.passes.scene / n,
        d.passes.finish / n, d.passes.present / n, d.interface / n, d.present / n, d.main_cpu / n,
        d.all_cpu / n, d.triangles / n, d.draws / n, d.redrawn / n, d.rects / n, d.full / n, d.layered / n);
    // The part of the frames whose interface shapes were drawn into its cache, and the part drawn
    // over the composite, each with the part of the window so drawn; what the composite covers.
    std::printf(
        "  %s interface cache: redrawn=%.3f area=%.3f direct=%.3f area=%.3f composited=%.3f "
        "rects=%.1f\n",
        name, d.interface_redrawn / n, d.interface_redrawn_area / n, d.interface_direct / n,
        d.interface_direct_area / n, d.interface_composited / n, d.interface_rects / n);
    d = {};
}

BenchWindow* detail_window = nullptr;

void print(const char* name, const std::vector<double>& times) {
    std::printf("%s: median_ms=%.2f p90_ms=%.2f frames=%zu threads=%u\n", name, percentile(times, 0.5),
                percentile(times, 0.9), times.size(), renderer_threads());
    if (detail_window) print_detail(name, *detail_window);
    std::fflush(stdout);
}

template <class Step>
std::vector<double> run(BenchWindow& window, Step&& step) {
    // Settle: caches filled, the camera where it goes, and the interface's animations (a card fading
    // in) ended, so a still figure measures still frames.
    for (int i = 0; i < 10 || (i < 600 && window.interface() && window.interface()->moving()); ++i) {
        step(i);
        window.timed_frame(1.0 / 60.0);
    }
    window.detail = {};
    std::vector<double> times;
    for (int i = 0; i < frames_per_figure; ++i) {
        step(i);
        times.push_back(window.timed_frame(1.0 / 60.0));
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string size = argc > 1 ? argv[1] : "1280x800";
    glm::ivec2 window_size{1280, 800};
    std::sscanf(size.c_str(), "%dx%d", &window_size.x, &window_size.y);
    // A scratch data folder: the benchmark never touches a player's save. Emptied first, so every
    // run starts from the same new game (a save left by the last run would change what is seen).
    const std::string scratch = "/tmp/zuli-bench-game";
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    setenv("XDG_DATA_HOME", scratch.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    BenchWindow window(argc, argv,
                       engine::AppSettings{std::string(zuli_setup::WINDOW_TITLE), window_size, "", ""});
    if (!window.ok()) {
        std::fprintf(stderr, "zuli-bench-game: %s\n", window.error().c_str());
        return 1;
    }
    if (const char* frames = std::getenv("ZULI_BENCH_FRAMES"); frames && std::atoi(frames) > 0)
        frames_per_figure = std::atoi(frames);
    // ZULI_BENCH_ONLY=game_still (say) runs that figure alone, for a profiler; a comma list runs several.
    const char* only = std::getenv("ZULI_BENCH_ONLY");
    auto wanted = [&](const char* name) {
        if (!only || !*only) return true;
        std::string list = std::string(",") + only + ",";
        return list.find(std::string(",") + name + ",") != std::string::npos;
    };
    if (const char* detail = std::getenv("ZULI_BENCH_DETAIL"); detail && *detail) {
        window.detailed = true;
        detail_window = &window;
    }
    // ZULI_BENCH_NO_LAYER=1: partial frames without the still layer, to see what it saves.
    if (const char* off = std::getenv("ZULI_BENCH_NO_LAYER"); off && *off)
        window.renderer().set_still_layer(false);
    // ZULI_BENCH_ALL_FACES=1: every batch draws all its faces, to see what culling them before drawing saves.
    if (const char* all = std::getenv("ZULI_BENCH_ALL_FACES"); all && *all)
        window.renderer().set_facing_cull(false);
    ZuliMain game;
    window.set_handler(&game);
    window.begin();
    if (!game.started()) return 1;
    window.timed_frame(1.0 / 60.0);
    std::printf("first_frame_ms: %.1f\n", ms_between(PROGRAM_START, Clock::now()));
    print_detail("first_frame", window);
    game.leave_game();  // "Vamos brincar": home play

    if (wanted("game_still")) print("game_still", run(window, [](int) {}));
    if (wanted("game_pan"))
        print("game_pan", run(window, [&](int i) {
                  // A slow circle around the house: the camera moves every frame.
                  const double a = i * 0.05;
                  game.look_at(
                      {static_cast<float>(4 * std::cos(a)), 0.7f, static_cast<float>(3 * std::sin(a))},
                      game.view().zoom_target);
              }));
    // What the interface itself costs: the same still frames with the HUD hidden.
    game.settle_camera();  // the camera where it was going: still frames again
    game.hud().root->set_visible(false);
    if (wanted("game_still_without_hud")) print("game_still_without_hud", run(window, [](int) {}));
    game.hud().root->set_visible(true);
    game.show_entire_house();
    game.settle_camera();  // measured with the camera at rest, as a player looking at a card
    game.show_help();
    if (wanted("game_overlay")) print("game_overlay", run(window, [](int) {}));
    game.leave_game();

    if (!wanted("idle_cpu")) return 0;
    // One second of idle home play through the real loop and its pacing, once the card just closed
    // has faded out.
    for (int i = 0; i < 600 && window.interface() && window.interface()->moving(); ++i)
        window.timed_frame(1.0 / 60.0);
    const double cpu_before = cpu_seconds();
    [](engine::Platform& platform) -> engine::Task {
        const Clock::time_point start = Clock::now();
        while (ms_between(start, Clock::now()) < 1000.0) co_await platform.next_frame();
        platform.quit(0);
    }(window);
    window.run();
    std::printf("idle_cpu: percent_of_one_core=%.0f\n", (cpu_seconds() - cpu_before) * 100.0);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_memory: mb=%.0f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
