// Opens a 1280 × 800 window and prints the renderer's frame times (median and 90th percentile),
// draw calls per frame and the time to the first presented frame, for a few settings, for the
// whole house (or, with --synthetic or without the house library, ~300 shapes); with the
// house built, also the median time of a route between every ordered pair of room spawn points.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/render/renderer.hpp"
#include "engine/scene/light.hpp"
#include "engine/scene/mesh_instance.hpp"

#include "game/world/connected_house.hpp"
#include "support/game_lighting.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace engine;

namespace {

constexpr glm::ivec2 WINDOW{1280, 800};
constexpr int FRAMES = 90;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Processor time of every thread of the program (the software rasterizer's too): steadier than
// wall time on a busy machine, and what a machine with fewer cores would have to spend.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

void add_lights(Node3D& root, Environment& env) {
    zuli_support::set_game_environment(env);
    zuli_support::add_game_lights(root);
}

struct Scene {
    Node3D root;
    Environment env;
    OrthographicCamera* camera = nullptr;
    std::function<void(double)> animate;  // moves what moves every frame
    const char* name = "";
};

MaterialRef material(const char* hex) {
    auto m = std::make_shared<Material>();
    m->albedo = Color::hex(hex);
    m->roughness = 0.82f;
    m->specular = 0.15f;
    return m;
}

// About three hundred shapes of four kinds in a pastel palette on a floor, six of them bobbing.
void build_synthetic(Scene& scene) {
    scene.name = "synthetic scene, 300 shapes";
    const char* palette[] = {"f7c6c7", "c6e2f7", "d9f7c6", "f7ecc6", "e3c6f7", "ffffff", "e9dcc9"};
    auto shape = [&](MeshRef mesh, glm::vec3 p, glm::vec3 s, const char* color) {
        auto* node = scene.root.make_child<MeshInstance>();
        node->mesh = std::move(mesh);
        node->position = p;
        node->scale = s;
        node->material_override = material(color);
        return node;
    };
    shape(Mesh::box(), {0.0f, -0.1f, 0.0f}, {20.8f, 0.2f, 15.2f}, "e9dcc9")->cast_shadow = false;
    std::vector<MeshInstance*> bobbing;
    for (int i = 0; i < 300; ++i) {
        glm::vec3 p(-9.5f + static_cast<float>(i % 20) * 1.0f, 0.3f,
                    -7.0f + static_cast<float>(i / 20) * 0.95f);
        const char* color = palette[i % 7];
        MeshInstance* node = nullptr;
        switch (i % 4) {
            case 0:
                node = shape(Mesh::box(), p, {0.6f, 0.6f, 0.6f}, color);
                break;
            case 1:
                node = shape(Mesh::sphere(0.5f, 1.0f, 24, 12), p, glm::vec3(0.6f), color);
                break;
            case 2:
                node = shape(Mesh::cylinder(0.3f, 0.3f, 0.6f, 32), p, glm::vec3(1.0f), color);
                break;
            default:
                node = shape(Mesh::torus(0.15f, 0.3f, 24, 12), p, glm::vec3(1.0f), color);
                break;
        }
        if (i % 50 == 7) bobbing.push_back(node);
    }
    scene.animate = [bobbing](double t) {
        for (size_t i = 0; i < bobbing.size(); ++i)
            bobbing[i]->position.y =
                static_cast<float>(0.5 + 0.13 * std::sin(2.0 * t + static_cast<double>(i)));
    };
}

ZuliConnectedHouse* build_house(Scene& scene) {
    scene.name = "whole house";
    auto* house = scene.root.make_child<ZuliConnectedHouse>();
    house->build();
    house->set_theme(0);
    scene.animate = [house](double t) { house->update_treasures({}, t); };
    return house;
}

void time_routes(const ZuliConnectedHouse& house) {
    std::vector<double> us;
    size_t points = 0;
    for (int round = 0; round < 20; ++round)
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) {
                Clock::time_point t = Clock::now();
                auto route =
                    house.path_to(ZuliConnectedHouse::room_spawn(a), ZuliConnectedHouse::room_spawn(b));
                us.push_back(ms_since(t) * 1000.0);
                points += route.size();
            }
    std::printf("path_to over the 16 room spawn pairs: median %.1f us, 90th %.1f us (%zu points per round)\n",
                percentile(us, 0.5), percentile(us, 0.9), points / 20);
}

struct Setting {
    const char* name;
    int msaa;
    bool shadows;
    bool cache;
    bool empty = false;  // nothing drawn: the cost of clearing and resolving alone
    bool still = false;  // nothing moves
    bool prepass = false;
};

}  // namespace

int main(int argc, char** argv) {
    Clock::time_point start = Clock::now();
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
                                          WINDOW.x, WINDOW.y, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no GL window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    std::printf("GL: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    Scene scene;
    add_lights(scene.root, scene.env);
    bool synthetic = argc > 1 && std::string_view(argv[1]) == "--synthetic";
    ZuliConnectedHouse* house = synthetic ? nullptr : build_house(scene);
    if (synthetic) build_synthetic(scene);
    scene.camera = scene.root.make_child<OrthographicCamera>("camera");
    glm::vec3 focus(0.0f, 0.7f, 0.0f);
    scene.camera->size = 26.0f;
    scene.camera->aspect = static_cast<float>(WINDOW.x) / static_cast<float>(WINDOW.y);
    scene.camera->position = focus + glm::vec3(12.0f, 23.0f, 28.0f);
    scene.camera->look_at(focus);
    std::vector<DirectionalLight*> lights;
    for (const auto& child : scene.root.children())
        if (auto* light = dynamic_cast<DirectionalLight*>(child.get())) lights.push_back(light);

    auto renderer = std::make_unique<Renderer>();
    bool animate = true;
    auto frame = [&](double t) {
        if (animate) scene.animate(t);
        renderer->render(scene.root, *scene.camera, scene.env, WINDOW, 0);
        SDL_GL_SwapWindow(window);
        glFinish();
        SDL_PumpEvents();
    };
    frame(0.0);
    std::printf("%s: first presented frame %.0f ms after start\n", scene.name, ms_since(start));

    const Setting settings[] = {
        {"default: edge smoothing on a software GL", -1, true, true},
        {"4x MSAA, shadows, cached still casters", 4, true, true},
        {"2x MSAA, shadows, cached still casters", 2, true, true},
        {"no MSAA, shadows, cached still casters", 0, true, true},
        {"no MSAA, shadows, nothing moving", 0, true, true, false, true},
        {"no MSAA, shadows, with depth pre-pass", 0, true, true, false, false, true},
        {"4x MSAA, shadows drawn every frame", 4, true, false},
        {"no MSAA, no shadows", 0, false, true},
        {"4x MSAA, no shadows", 4, false, true},
        {"4x MSAA, empty view (clear and resolve)", 4, false, true, true},
        {"no MSAA, empty view (clear and copy)", 0, false, true, true},
    };
    for (const Setting& setting : settings) {
        renderer->set_msaa_samples(setting.msaa);
        renderer->set_shadow_caching(setting.cache);
        for (DirectionalLight* light : lights) light->shadow = setting.shadows && light->name == "sun";
        scene.root.visible = !setting.empty;
        animate = !setting.still;
        renderer->set_depth_prepass(setting.prepass);
        std::vector<double> ms, cpu;
        double t = 0.0;
        for (int i = 0; i < 5; ++i) frame(t += 1.0 / 60.0);  // settle: targets made, map cached
        for (int i = 0; i < FRAMES; ++i) {
            Clock::time_point begin = Clock::now();
            double cpu_begin = cpu_ms();
            frame(t += 1.0 / 60.0);
            ms.push_back(ms_since(begin));
            cpu.push_back(cpu_ms() - cpu_begin);
        }
        const RenderStats& s = renderer->stats();
        std::printf(
            "%-42s median %6.2f ms  90th %6.2f ms  (cpu %6.1f ms)  draw calls %d (+%d shadow)  shapes %d\n",
            setting.name, percentile(ms, 0.5), percentile(ms, 0.9), percentile(cpu, 0.5), s.draw_calls,
            s.shadow_draw_calls, s.instances);
    }
    if (house) time_routes(*house);
    renderer->release();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
