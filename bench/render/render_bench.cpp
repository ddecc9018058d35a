// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the renderer's frame times, one figure a line as
//   name: median_ms=… p90_ms=… frames=… threads=…
// for the whole house drawn from scratch at each quality and size, a "still" sequence (camera
// fixed, Nuvi walking and the flowers bobbing: only what changed is redrawn), a "pan" sequence
// (the camera moves every frame), the time to the first frame and the peak resident memory.
// Frames are drawn into an offscreen target of the size and finished (glFinish) before the clock
// stops, as a presented frame would be. LP_NUM_THREADS sets the software rasterizer's threads.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // RUSAGE_THREAD
#endif
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_switches.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/mesh_instance.hpp"
#include "game/kitten/animated_kitten.hpp"
#include "game/world/connected_house.hpp"
#include "support/game_lighting.hpp"

using Clock = std::chrono::steady_clock;
using namespace engine;

namespace {

const glm::vec3 VIEW_OFFSET{12.0f, 23.0f, 28.0f};
const glm::vec3 HOUSE_FOCUS{0.0f, 0.7f, 0.0f};

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

std::string threads() {
    const char* env = std::getenv("LP_NUM_THREADS");
    return env ? env : std::to_string(std::thread::hardware_concurrency());
}

void print_figure(const std::string& name, const std::vector<double>& ms) {
    std::printf("%s: median_ms=%.2f p90_ms=%.2f frames=%zu threads=%s\n", name.c_str(), percentile(ms, 0.5),
                percentile(ms, 0.9), ms.size(), threads().c_str());
    std::fflush(stdout);
}

// A colour target of its own size, so sizes larger than the screen can be measured.
struct Target {
    GLuint framebuffer = 0, color = 0;
    explicit Target(glm::ivec2 size) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Target() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
    }
};

struct World {
    Node3D root;
    Environment env;
    OrthographicCamera* camera = nullptr;
    ZuliConnectedHouse* house = nullptr;
    ZuliAnimatedKitten* kitten = nullptr;
    double time = 0.0;

    void look_at(glm::vec3 focus, glm::ivec2 size) {
        camera->size = 26.0f;
        camera->aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        camera->position = focus + VIEW_OFFSET;
        camera->look_at(focus);
    }
    // One frame's worth of change: the flowers bob, and Nuvi (when shown) walks to and fro.
    void step(double delta) {
        time += delta;
        house->update_treasures({}, time);
        if (!kitten) return;
        double phase = std::fmod(time * 0.25, 2.0);
        float x = static_cast<float>(phase < 1.0 ? phase : 2.0 - phase) * 4.0f - 10.0f;
        kitten->position = {x, 0.0f, 3.5f};
        kitten->rotation.y = phase < 1.0 ? 1.57f : -1.57f;
        kitten->animate(delta);
    }
};

// A route between every ordered pair of room spawn points, in microseconds.
void time_routes(const ZuliConnectedHouse& house) {
    std::vector<double> us;
    for (int round = 0; round < 20; ++round)
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                Clock::time_point t = Clock::now();
                auto route =
                    house.path_to(ZuliConnectedHouse::room_spawn(a), ZuliConnectedHouse::room_spawn(b));
                us.push_back(ms_since(t) * 1000.0);
                if (route.empty() && a != b) std::printf("no route from room %d to room %d\n", a, b);
            }
    std::printf("path_to_room_pairs: median_us=%.1f p90_us=%.1f\n", percentile(us, 0.5), percentile(us, 0.9));
}

// Resident memory now, in megabytes.
double rss_mb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Quality {
    const char* name;
    int samples;  // as RendererOptions::msaa_samples takes it
};

}  // namespace

int main(int argc, char** argv) {
    Clock::time_point start = Clock::now();
    if (auto status = answer_switches(
            argc, argv,
            "Usage: zuli-bench-render [--quick] [--passes] [--only PREFIX]\n"
            "Prints the 3D renderer's frame times: the house at each quality and size, home play still\n"
            "and panning, each with the MSAA samples the driver gave.\n"
            "  --quick        fewer frames\n"
            "  --passes       the time of each pass as well\n"
            "  --only PREFIX  only the figures whose names begin so\n"
            "Environment: ZULI_BENCH_ALL_FACES=1 draws every face, to see what culling saves.\n",
            {"--quick", "--passes", "--only"}, {"--only"}))
        return *status;
    // --quick: fewer frames; --passes: time each pass; --only PREFIX: the figures named so.
    bool quick = false, timing = false;
    std::string only;
    for (int a = 1; a < argc; ++a) {
        std::string_view arg = argv[a];
        quick = quick || arg == "--quick";
        timing = timing || arg == "--passes";
        if (arg == "--only" && a + 1 < argc) only = argv[++a];
    }
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("render bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 800, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no GL window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    std::printf("GL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("rss_with_gl_context_mb: %.1f\n", rss_mb());

    World world;
    zuli_support::set_game_environment(world.env);
    zuli_support::add_game_lights(world.root);
    world.house = world.root.make_child<ZuliConnectedHouse>();
    world.house->build();
    std::printf("rss_with_house_mb: %.1f\n", rss_mb());
    world.house->set_theme(0);
    world.camera = world.root.make_child<OrthographicCamera>("camera");
    auto kitten = std::make_unique<ZuliAnimatedKitten>();
    if (!kitten->start_with_model(std::string(ZULI_SOURCE_DIR) + "/" +
                                  std::string(ZuliAnimatedKitten::MODEL_PATH))) {
        std::fprintf(stderr, "kitten: %s\n", kitten->error.c_str());
        return 1;
    }
    kitten->moving = true;
    std::printf("rss_with_kitten_mb: %.1f\n", rss_mb());

    auto renderer = std::make_unique<Renderer>(RendererOptions{.pass_timing = timing});
    const glm::ivec2 window_size{1280, 800};
    world.look_at(HOUSE_FOCUS, window_size);
    world.step(1.0 / 60.0);
    renderer->render(world.root, *world.camera, world.env, window_size, 0);
    SDL_GL_SwapWindow(window);
    glFinish();
    std::printf("first_frame_ms: %.1f\n", ms_since(start));
    std::printf("rss_after_first_frame_mb: %.1f\n", rss_mb());

    const int frames = quick ? 12 : 60;
    auto run = [&](const std::string& name, glm::ivec2 size, int samples, int count, auto&& before_frame) {
        if (name.rfind(only, 0) != 0) return;
        Target target(size);
        RendererOptions options = renderer->options();
        options.msaa_samples = samples;
        // ZULI_BENCH_ALL_FACES=1: every batch draws all its faces, to see what culling them saves.
        if (const char* all = std::getenv("ZULI_BENCH_ALL_FACES"); all && *all) options.facing_cull = false;
        renderer->set_options(options);
        world.look_at(HOUSE_FOCUS, size);
        std::vector<double> ms;
        RenderStats::PassTimes passes;
        long faults = 0;
        for (int i = -5; i < count; ++i) {  // the first five settle the targets and the maps
            before_frame(i);
            world.step(1.0 / 60.0);
            rusage before{};
            getrusage(RUSAGE_THREAD, &before);
            Clock::time_point begin = Clock::now();
            renderer->render(world.root, *world.camera, world.env, size, target.framebuffer);
            glFinish();
            if (i >= 0) ms.push_back(ms_since(begin));
            rusage after{};
            getrusage(RUSAGE_THREAD, &after);
            if (i >= 0) faults += after.ru_minflt - before.ru_minflt;
            const RenderStats::PassTimes& p = renderer->stats().pass_ms;
            if (i >= 0)
                for (auto [sum, v] : {std::pair{&passes.collect, p.collect},
                                      {&passes.upload, p.upload},
                                      {&passes.shadow, p.shadow},
                                      {&passes.scene, p.scene},
                                      {&passes.finish, p.finish},
                                      {&passes.present, p.present}})
                    *sum += v / count;
        }
        print_figure(name, ms);
        // Asked and given can differ: a driver may offer only some counts (a software one only 4).
        std::printf("  msaa samples: asked %d, got %d%s\n", samples, renderer->msaa_samples(),
                    renderer->edge_smoothing() ? " (edges smoothed by a pass instead)" : "");
        const RenderStats& st = renderer->stats();
        std::printf(
            "  last frame: %s, %d rects over %.1f%% of the view, %d draws (%ld triangles), %d shadow "
            "draws (%ld triangles)%s; %ld page faults a frame on the main thread\n",
            st.full_redraw ? "whole" : "partial", st.redraw_rects, st.redrawn_fraction * 100.0f,
            st.draw_calls, st.triangles, st.shadow_draw_calls, st.shadow_triangles,
            st.shadow_map_redrawn ? ", shadow map redrawn" : "", faults / count);
        if (timing)
            std::printf(
                "  mean pass ms: collect %.2f upload %.2f shadow %.2f scene %.2f finish %.2f present %.2f\n",
                passes.collect, passes.upload, passes.shadow, passes.scene, passes.finish, passes.present);
    };

    // The house alone, drawn whole every frame (the camera moves a hair each frame).
    const Quality qualities[] = {{"default", -1}, {"noaa", 0}, {"msaa2", 2}, {"msaa4", 4}};
    auto house_alone = [&](glm::ivec2 size) {
        world.kitten->visible = false;
        for (const Quality& q : qualities) {
            std::string name =
                std::string("house_") + q.name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
            run(name, size, q.samples, size.x > 1280 ? frames / 2 : frames, [&](int i) {
                world.look_at(HOUSE_FOCUS + glm::vec3(0.001f * static_cast<float>(i & 1), 0.0f, 0.0f), size);
            });
        }
        world.kitten->visible = true;
    };
    auto peak_rss = [](const char* name) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%s: %.1f\n", name, static_cast<double>(usage.ru_maxrss) / 1024.0);
    };
    world.kitten = world.root.add_child(std::move(kitten));
    house_alone(window_size);
    // Home play: Nuvi walks, the flowers bob, the camera stands still.
    for (const Quality& q : {qualities[0], qualities[1], qualities[3]})
        run(std::string("still_") + q.name + "_1280x800", window_size, q.samples, frames * 2, [](int) {});
    // The camera follows a slow pan every frame.
    for (const Quality& q : {qualities[0], qualities[1], qualities[3]})
        run(std::string("pan_") + q.name + "_1280x800", window_size, q.samples, frames, [&](int i) {
            float t = static_cast<float>(i + 5) * 0.05f;
            world.look_at(HOUSE_FOCUS + glm::vec3(std::sin(t) * 3.0f, 0.0f, std::cos(t) * 1.5f), window_size);
        });
    peak_rss("peak_rss_mb");  // what the game at its window size needs
    house_alone({1920, 1080});
    house_alone({2560, 1600});
    peak_rss("peak_rss_mb_with_large_sizes");

    time_routes(*world.house);
    renderer->release();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
