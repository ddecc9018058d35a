#pragma once
// Stands in for the scene renderer in builds that do not have it yet: clears to the background.
#include <epoxy/gl.h>

#include <glm/vec2.hpp>

#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"

namespace engine {

struct RenderStats {
    int draw_calls = 0;
    int shadow_draw_calls = 0;
    int instances = 0;
};

class Renderer {
  public:
    void render(const Node3D&, const OrthographicCamera&, const Environment& env, glm::ivec2 size_px,
                unsigned target = 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, size_px.x, size_px.y);
        glClearColor(env.background.r, env.background.g, env.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const RenderStats& stats() const { return stats_; }

  private:
    RenderStats stats_;
};

}  // namespace engine
