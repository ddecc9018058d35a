// SPDX-License-Identifier: GPL-3.0-or-later
// What drawing the interface costs the GPU (the software rasteriser here): a HUD-sized tree, and
// the same under a dimming overlay (a full-window shade and a big card), drawn over a 1280 × 800
// framebuffer, each frame finished before the clock stops. One figure a line:
//   name: median_ms=… p90_ms=… frames=…
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench_switches.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "hud_like.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

void time_frames(const char* name, engine::UiRoot& ui, glm::ivec2 size) {
    const engine::CanvasMapping mapping{size};
    std::vector<double> times;
    for (int i = 0; i < 130; ++i) {
        glClearColor(0.94f, 0.89f, 0.88f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        const Clock::time_point start = Clock::now();
        ui.draw(mapping);
        glFinish();
        if (i >= 10) times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("%s: median_ms=%.2f p90_ms=%.2f frames=%zu\n", name, percentile(times, 0.5),
                percentile(times, 0.9), times.size());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (auto status =
            answer_switches(argc, argv,
                            "Usage: zuli-bench-ui-draw\n"
                            "Prints what drawing the interface costs on the GPU (needs a display).\n"))
        return *status;
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zuli-bench-ui-draw: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("ui draw bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "zuli-bench-ui-draw: %s\n", SDL_GetError());
        return 1;
    }
    const glm::ivec2 size{1280, 800};
    GLuint fbo = 0, colour = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glViewport(0, 0, size.x, size.y);
    {
        engine::UiRoot ui(ZULI_SOURCE_DIR);
        build_hud_like(ui.root());
        time_frames("ui_draw_hud", ui, size);
        // A dimming overlay over it: the shade over the whole window and a big card with a title.
        auto* shade = ui.root().add<engine::ColorRect>(engine::Color{0.24f, 0.19f, 0.28f, 0.35f});
        shade->set_cover_canvas(true);
        shade->set_rect({0, 0}, {1280, 800});
        ZuliUI::card(ui.root(), {240, 110}, {800, 580});
        ZuliUI::label(ui.root(), "Como brincar", {280, 140}, {720, 40}, 30);
        time_frames("ui_draw_overlay", ui, size);
        ui.release_gpu();
    }
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &fbo);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
