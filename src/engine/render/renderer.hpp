// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a 3D scene tree with OpenGL 3.3 core: forward shading in linear light, one shadow-casting
// directional light, further lights without shadows, ambient light, linear tone mapping, output
// encoded back to sRGB. Shapes sharing a mesh are drawn together, instanced, whatever their
// materials; skinned meshes are deformed on the GPU.
//
// No GL call is made until the first render(); GPU copies of meshes are made when first drawn.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/render/frame_damage.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/environment.hpp"
#include "engine/scene/node3d.hpp"

namespace engine {

struct RenderStats {
    int draw_calls = 0;               // in the main pass
    int shadow_draw_calls = 0;        // into the shadow maps this frame (0 when the cached map was reused)
    int instances = 0;                // mesh surfaces drawn in the main pass
    long triangles = 0;               // drawn in the main pass
    long shadow_triangles = 0;        // drawn into the shadow maps
    bool shadow_map_redrawn = false;  // the still casters were drawn again this frame
    bool full_redraw = true;          // the whole view was drawn, not only what changed
    int redraw_rects = 0;             // rectangles drawn again in a partial frame (0 when whole)
    float redrawn_fraction = 1.0f;    // of the view's area
    bool layered = false;             // a partial frame built on the kept layer of still surfaces
    bool still_layer_drawn = false;   // that layer was drawn (again) this frame
    float smoothed_fraction = 0.0f;   // of the view's area the edge smoothing ran over
    // With pass timing on: milliseconds of each pass, the GL work finished after each.
    struct PassTimes {
        double collect = 0, upload = 0, shadow = 0, scene = 0, finish = 0, present = 0;
    } pass_ms;
};

// How the renderer draws, given once (and changed only to compare, in tests and measurements).
struct RendererOptions {
    // 0 or 1 = off; otherwise clamped to what the driver offers. Negative: 4 samples on a GPU; on
    // a software rasterizer, where multisampling multiplies the shading work, a cheap
    // edge-smoothing pass over the finished frame instead.
    int msaa_samples = -1;
    // The target is taken to keep what the renderer last wrote into it (a window whose back
    // buffer survives being shown), so a partial frame writes into it only the rectangles that
    // changed, and `also_write` (where the caller will paint over it afresh); written_rects() says
    // where. A whole frame, a new size or target, or invalidate_target() writes all of it. Off,
    // every frame writes the whole picture.
    bool target_keeps_pixels = false;
    // With the camera, lights, environment, quality and size unchanged (kept_frame_inputs.hpp),
    // only the screen rectangles that changed things cover (now or last frame, their shadows
    // included) are drawn again into the kept frame; the picture equals a whole redraw.
    bool partial_redraw = true;
    // Partial frames built on a kept layer of the still surfaces, drawing over it only what
    // moves and what its shadows fall on; off, a partial frame draws everything that covers its
    // rectangles (for measurements).
    bool still_layer = true;
    // A whole frame's edge smoothing runs only near the drawn surfaces; the rest of the view is
    // the background, which smoothing leaves as it is, and is cleared to it. Off, it runs over the
    // whole view (for measurements).
    bool smoothing_cover = true;
    // The main pass leaves out the triangles that face away from the viewer in every instance of
    // a batch (the rasterizer would cull them after shading their corners). Off, each batch draws
    // its whole index range (for measurements).
    bool facing_cull = true;
    // A round shape small on the screen is drawn from the coarser copy its shadows are cast
    // from, and a mesh with coarser forms of its own (a model's) from the coarsest whose error
    // stays within a pixel (detail_choice.hpp), where the difference hides between the pixels.
    // Off, every shape keeps all its segments and faces (for measurements).
    bool level_of_detail = true;
    // Lays down depth before shading, so hidden layers are never shaded. Drawing each batch
    // nearest first saves most of that shading without drawing everything twice.
    bool depth_prepass = false;
    // Waits for the GL after each pass to time it into stats().pass_ms (for measurements only).
    bool pass_timing = false;
};

class Renderer {
  public:
    // The light energies the game gives are on a small scale; every light and the ambient light
    // are multiplied by this one factor so a sunlit white surface comes out close to white.
    static constexpr float LIGHT_SCALE = 1.7f;
    // How far the colour of the light on an open floor is pulled towards neutral (0 = not at all).
    static constexpr float WHITE_BALANCE = 0.5f;

    explicit Renderer(const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // GL context current. Draws the visible tree under `root` as seen by `camera` into framebuffer
    // `target` (0 = the window) of `size_px` device pixels: clears to env.background, draws, and
    // leaves the result resolved in `target`, depth test off afterwards, viewport = the target.
    // The whole picture is written to `target` every frame (it need keep nothing between frames);
    // the renderer keeps its own copy and redraws only what changed into it.
    void render(const Node3D& root, const OrthographicCamera& camera, const Environment& env,
                glm::ivec2 size_px, unsigned target = 0, const std::vector<ScreenRect>& also_write = {});
    const RenderStats& stats() const;

    // Where this frame wrote into the target (device pixels, GL's way up): the whole view, or the
    // merged changed rectangles (see RendererOptions::target_keeps_pixels).
    const std::vector<ScreenRect>& written_rects() const;
    // The target no longer holds what the renderer last wrote: the next frame writes all of it.
    void invalidate_target();
    // Forget the kept frame: the next render draws everything.
    void invalidate();

    const RendererOptions& options() const;
    // Takes effect from the next render; what the kept frame depends on is drawn again whole.
    void set_options(const RendererOptions& options);
    // Bytes of the driver's memory the renderer's own targets hold now (the kept frame and its
    // finished copy, the still layer, the shadow maps), for measurements.
    size_t target_bytes() const;
    // The samples each pixel of the kept frame has, as the driver gave them (0: none); before the
    // first render, what will be asked for.
    int msaa_samples() const;
    bool edge_smoothing() const;  // the smoothing pass is in use (known after the first render)

    // Frees the renderer's GL objects now and lets every mesh's GPU copy from this context go; call
    // it, with the context current, before the context is destroyed. Without it the objects are
    // left to the context, which frees them when it is destroyed.
    void release();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
