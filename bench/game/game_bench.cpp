// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game in its real window, as a player sees it, every figure measured through the real
// frame loop with its pacing: how long a drawn frame of home play takes with the camera still and
// with it panning every frame; the processor time the loop costs, in % of one core, with home play
// left alone, the pause card up and the welcome card up; the process's private memory after home
// play; the time to the first frame. One figure a line, each with the software renderer's threads:
//   name: median_ms=… p90_ms=… drawn=… ticks=… cpu_percent=… threads=…
//   name: percent_of_one_core=… seconds=… drawn=… ticks=… threads=…
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench_switches.hpp"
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
    explicit TimedInterface(engine::InterfaceLayer& inner) : inner(inner) {}
    bool route_input(const engine::InputEvent& event) override { return inner.route_input(event); }
    void set_canvas(const engine::CanvasMapping& canvas) override { inner.set_canvas(canvas); }
    void update(double delta) override { inner.update(delta); }
    engine::FrameNeed frame_need() const override { return inner.frame_need(); }
    void release_queued() override { inner.release_queued(); }
    engine::CursorShape cursor() const override { return inner.cursor(); }
    bool prepare(const engine::CanvasMapping& canvas, std::vector<engine::ScreenRect>& changed) override {
        return timed([&] { return inner.prepare(canvas, changed); });
    }
    void draw(const engine::CanvasMapping& canvas) override {
        timed([&] { inner.draw(canvas); });
    }
    void draw_clipped(const engine::CanvasMapping& canvas,
                      const std::vector<engine::ScreenRect>& clip) override {
        timed([&] { inner.draw_clipped(canvas, clip); });
    }
    double ms = 0;  // since last taken
    engine::InterfaceLayer& inner;
};

// The window whose frames the benchmark runs itself, one at a time, each finished before the clock
// stops (the software rasteriser works behind the driver's back otherwise).
class BenchWindow : public engine::Application {
  public:
    using Application::Application;
    // The first frame, run by hand and finished before the clock stops.
    void first_frame() {
        frame(1.0 / 60.0);
        glFinish();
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
    std::optional<TimedInterface> timed;

  protected:
    void draw_scene(engine::Node3D* root, engine::OrthographicCamera* camera,
                    engine::Environment* environment) override {
        if (!detailed) return Application::draw_scene(root, camera, environment);
        if (!renderer().options().pass_timing) {
            engine::RendererOptions timed = renderer().options();
            timed.pass_timing = true;
            renderer().set_options(timed);
        }
        // The game's interface, timed from the first frame on by one stand-in that stays.
        if (interface() && (!timed || interface() != &*timed)) set_interface(&timed.emplace(*interface()));
        engine::InterfaceLayer* layer = timed ? &timed->inner : nullptr;
        if (timed) timed->ms = 0;
        glFinish();
        const Clock::time_point t = Clock::now();
        Application::draw_scene(root, camera, environment);
        glFinish();
        const double interface_ms = timed ? timed->ms : 0.0;
        detail.scene += ms_between(t, Clock::now()) - interface_ms;
        detail.interface += interface_ms;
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
    // The start of each run of the loop, drawn or not.
    void poll_events() override {
        ++ticks;
        tick_start = Clock::now();
        tick_main_cpu = thread_cpu_ms();
        tick_all_cpu = cpu_seconds();
        Application::poll_events();
        if (sleeper && Clock::now() >= wake_at) std::exchange(sleeper, nullptr).resume();
    }
    void present() override {
        ++drawn;
        const Clock::time_point t = Clock::now();
        Application::present();
        if (!timing && !detailed) return;
        glFinish();  // the software rasteriser works behind the driver's back otherwise
        const Clock::time_point end = Clock::now();
        if (timing) frame_ms.push_back(ms_between(tick_start, end));
        if (!detailed) return;
        detail.present += ms_between(t, end);
        detail.main_cpu += thread_cpu_ms() - tick_main_cpu;
        detail.all_cpu += (cpu_seconds() - tick_all_cpu) * 1e3;
    }

  public:
    // co_await window.left_for(seconds): resumes at the first run of the loop that many seconds
    // on, without waiting for every frame in between (a routine waiting for the next frame keeps
    // the loop from sleeping, as a player leaving the game alone would not).
    struct LeftFor {
        BenchWindow* window;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const {
            window->sleeper = handle;
            window->wake_at = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(seconds));
        }
        void await_resume() const noexcept {}
    };
    LeftFor left_for(double seconds) { return {this, seconds}; }
    std::coroutine_handle<> sleeper;
    Clock::time_point wake_at;

    // Runs of the loop and frames drawn (shown) so far; with `timing`, each drawn frame's time from
    // the start of its run of the loop until it is shown and finished.
    long ticks = 0, drawn = 0;
    bool timing = false;
    std::vector<double> frame_ms;

  private:
    Clock::time_point tick_start;
    double tick_main_cpu = 0, tick_all_cpu = 0;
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

// A figure's share of the loop: how many of its runs drew, and the processor time of all threads.
struct Span {
    long ticks = 0, drawn = 0;
    double cpu = 0;
    Clock::time_point wall;
    static Span now(const BenchWindow& window) {
        return {window.ticks, window.drawn, cpu_seconds(), Clock::now()};
    }
};

void print_frames(const char* name, BenchWindow& window, const Span& from) {
    const Span to = Span::now(window);
    const std::vector<double>& times = window.frame_ms;
    const double seconds = ms_between(from.wall, to.wall) / 1000.0;
    std::printf("%s: median_ms=%.2f p90_ms=%.2f drawn=%ld ticks=%ld cpu_percent=%.0f threads=%u\n", name,
                times.empty() ? 0.0 : percentile(times, 0.5), times.empty() ? 0.0 : percentile(times, 0.9),
                to.drawn - from.drawn, to.ticks - from.ticks, (to.cpu - from.cpu) / seconds * 100.0,
                renderer_threads());
    if (detail_window) print_detail(name, *detail_window);
    std::fflush(stdout);
}

void print_idle(const char* name, BenchWindow& window, const Span& from) {
    const Span to = Span::now(window);
    const double seconds = ms_between(from.wall, to.wall) / 1000.0;
    std::printf("%s: percent_of_one_core=%.1f seconds=%.1f drawn=%ld ticks=%ld threads=%u\n", name,
                (to.cpu - from.cpu) / seconds * 100.0, seconds, to.drawn - from.drawn, to.ticks - from.ticks,
                renderer_threads());
    if (detail_window) print_detail(name, *detail_window);
    std::fflush(stdout);
}

// The private memory the process has written (heap, driver buffers), not the shared code it maps.
double private_dirty_mb() {
    std::FILE* file = std::fopen("/proc/self/smaps_rollup", "r");
    if (!file) return -1.0;
    char line[256];
    double kb = -1.0;
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "Private_Dirty: %lf kB", &kb) == 1) break;
    std::fclose(file);
    return kb / 1024.0;
}

using Wanted = std::function<bool(const char*)>;

// `count` runs of the loop, `step` before each one's update, the drawn frames timed.
engine::Task timed_frames(BenchWindow& window, const char* name, int count, std::function<void(int)> step) {
    // Settle: caches filled, the camera where it goes, the interface's animations (a card fading) ended.
    for (int i = 0; i < 10 || (i < 600 && window.interface() && window.interface()->moving()); ++i) {
        step(i);
        co_await window.next_frame();
    }
    window.detail = {};
    window.frame_ms.clear();
    window.timing = true;
    const Span from = Span::now(window);
    for (int i = 0; i < count; ++i) {
        step(i);
        co_await window.next_frame();
    }
    window.timing = false;
    print_frames(name, window, from);
}

// `seconds` of the loop with nobody touching anything.
engine::Task left_alone(BenchWindow& window, const char* name, double seconds) {
    co_await window.next_frame();
    // A card that just opened or closed has faded first.
    for (int i = 0; i < 600 && window.interface() && window.interface()->moving(); ++i)
        co_await window.next_frame();
    window.detail = {};
    const Span from = Span::now(window);
    co_await window.left_for(seconds);
    print_idle(name, window, from);
}

engine::Task play(BenchWindow& window, ZuliMain& game, Wanted wanted) {
    // The welcome card, as the game opens.
    if (wanted("idle_cpu_welcome")) co_await left_alone(window, "idle_cpu_welcome", 5.0);
    game.leave_game();  // "Vamos brincar": home play
    game.settle_camera();
    if (wanted("game_still")) co_await timed_frames(window, "game_still", frames_per_figure, [](int) {});
    if (wanted("game_pan"))
        co_await timed_frames(window, "game_pan", frames_per_figure, [&game](int i) {
            // A slow circle around the house: the camera moves every frame.
            const double a = i * 0.05;
            game.look_at({static_cast<float>(4 * std::cos(a)), 0.7f, static_cast<float>(3 * std::sin(a))},
                         game.view().zoom_target);
        });
    game.look_at({0.0f, 0.7f, 0.0f}, game.view().zoom_target);
    game.settle_camera();  // the camera at rest again
    // Home play left alone: Nuvi breathes, grooms, naps and wanders by itself, as it would.
    if (wanted("idle_cpu_home")) co_await left_alone(window, "idle_cpu_home", 20.0);
    if (wanted("private_mb"))
        std::printf("private_mb: mb=%.1f renderer_targets_mb=%.1f threads=%u\n", private_dirty_mb(),
                    static_cast<double>(window.renderer().target_bytes()) / (1024.0 * 1024.0),
                    renderer_threads());
    game.toggle_pause();
    if (wanted("idle_cpu_pause")) co_await left_alone(window, "idle_cpu_pause", 5.0);
    window.quit(0);
}

// A data folder of this run's own (made with mkdtemp, so only we can enter it and no other run
// shares it), removed at the end: every run starts from the same new game and never touches a
// player's save or another run's.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/zuli-bench-game-XXXXXX";
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

constexpr const char* USAGE =
    "Usage: zuli-bench-game [WIDTHxHEIGHT]\n"
    "Plays the whole game in its window (1280x800 unless given) and prints each figure through the\n"
    "real frame loop: frame times still and panning, the processor time left alone, memory, the time\n"
    "to the first frame and the MSAA samples the driver gave. Its save lives in a folder of its own\n"
    "under $TMPDIR (else /tmp), removed at the end.\n"
    "Environment:\n"
    "  ZULI_BENCH_FRAMES=N       frames for each timed figure (120)\n"
    "  ZULI_BENCH_ONLY=a,b       only the figures so named\n"
    "  ZULI_BENCH_DETAIL=1       each frame split into the passes\n"
    "  ZULI_BENCH_NO_LAYER=1     partial frames without the still layer\n"
    "  ZULI_BENCH_ALL_FACES=1    every face drawn\n"
    "  ZULI_BENCH_NO_LOD=1       small round shapes with all their segments\n";

}  // namespace

int main(int argc, char** argv) {
    if (auto status = answer_switches(argc, argv, USAGE)) return *status;
    const std::string size = argc > 1 ? argv[1] : "1280x800";
    glm::ivec2 window_size{1280, 800};
    std::sscanf(size.c_str(), "%dx%d", &window_size.x, &window_size.y);
    const ScratchFolder scratch;
    if (scratch.path.empty()) {
        std::perror("zuli-bench-game: no scratch folder");
        return 1;
    }
    std::printf("data_folder: %s\n", scratch.path.c_str());
    setenv("XDG_DATA_HOME", scratch.path.c_str(), 1);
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
    engine::RendererOptions options = window.renderer().options();
    // ZULI_BENCH_NO_LAYER=1: partial frames without the still layer, to see what it saves.
    if (const char* off = std::getenv("ZULI_BENCH_NO_LAYER"); off && *off) options.still_layer = false;
    // ZULI_BENCH_ALL_FACES=1: every batch draws all its faces, to see what culling them before drawing saves.
    if (const char* all = std::getenv("ZULI_BENCH_ALL_FACES"); all && *all) options.facing_cull = false;
    // ZULI_BENCH_NO_LOD=1: small round shapes keep all their segments, to see what drawing them coarser
    // saves.
    if (const char* all = std::getenv("ZULI_BENCH_NO_LOD"); all && *all) options.level_of_detail = false;
    window.renderer().set_options(options);
    ZuliMain game;
    window.set_handler(&game);
    window.begin();
    if (!game.started()) return 1;
    window.first_frame();
    std::printf("first_frame_ms: %.1f threads=%u\n", ms_between(PROGRAM_START, Clock::now()),
                renderer_threads());
    print_detail("first_frame", window);
    std::printf("msaa_samples: got=%d smoothing=%s\n", window.renderer().msaa_samples(),
                window.renderer().edge_smoothing() ? "yes" : "no");
    game.seed_random(20);  // the same wanderings every run
    play(window, game, wanted);
    window.run();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_memory: mb=%.0f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
