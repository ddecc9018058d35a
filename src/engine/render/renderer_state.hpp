// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The renderer's private state and its passes, shared by the files that implement them
// (renderer.cpp: the frame as a list of passes; shadow_pass.cpp; scene_pass.cpp; still_layer.cpp;
// finish_pass.cpp; frame_targets.cpp).
#include <array>
#include <glm/mat4x4.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/canvas/canvas_cover.hpp"
#include "engine/render/detail_choice.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame_damage.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/render/kept_frame_inputs.hpp"
#include "engine/render/rect_copy.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scene_shaders.hpp"

namespace engine::render_detail {

struct LitProgram {
    GLuint id = 0;
    GLint view_projection, shadow_matrix, shadow_normal_offset, shadow_light_dir, shadow_map, has_shadow,
        shadow_texel, shadow_light, light_count, light_dir, light_color, ambient_sky, ambient_ground,
        light_half, exposure, balance;
    void locate();
};

struct DepthProgram {
    GLuint id = 0;
    GLint light_view_projection;
    void locate() { light_view_projection = glGetUniformLocation(id, "u_light_view_projection"); }
};

struct ShadowTarget {
    GLuint texture = 0;
    GLuint framebuffer = 0;
};

// Texels of a shadow map, x1 and y1 one past the last.
using TexelRect = ScreenRect;

struct Motion {
    glm::mat4 model{1.0f};
    uint64_t pose = 0;
    long changed_frame = -1000;
    long seen_frame = -1;
};

// What this frame's passes share, worked out once before any of them.
struct FrameSetup {
    glm::ivec2 size{0};
    glm::mat4 view_projection{1.0f};
    glm::vec3 view_dir{0.0f, 0.0f, 1.0f};  // towards the viewer
    int light_count = 0;
    std::array<glm::vec3, shaders::MAX_LIGHTS> light_dirs{};    // towards each light
    std::array<glm::vec3, shaders::MAX_LIGHTS> light_colors{};  // linear, scaled
    std::array<glm::vec3, shaders::MAX_LIGHTS> light_travel{};  // the way each light travels
    bool has_shadow_light = false;
    bool shadowed = false;  // the shadow map is in use this frame
    glm::mat4 light_view_projection{1.0f};
    float texel_world = 0.0f;
    glm::vec3 ambient{0.0f};
    glm::vec3 balance{1.0f};
    float exposure = 1.0f;
    glm::vec4 background{0.0f};
};

// What one run of a main-pass list (one batch, one facing group) draws: its own index range,
// or, when culled, `count` indices at `first` in the frame's index buffer of facing triangles.
struct FacingRange {
    bool culled = false;
    uint32_t first = 0, count = 0;
};

// The numbers of one input of the kept frame as this frame has them (kept_frame_inputs.hpp).
void append_kept_frame_input(KeptFrameInput input, const FrameSetup& setup, int samples, bool smoothing,
                             std::vector<float>& key);

// The kept frame: the scene as drawn (multisampled or not), and, when smoothing or multisampling,
// the finished picture beside it; both survive from frame to frame, and a partial frame draws
// into them only what changed.
struct KeptFrame {
    glm::ivec2 size{0};
    GLuint buffer = 0, color = 0, depth = 0, texture = 0;
    GLuint out_buffer = 0, out_color = 0;
    bool out_valid = false;  // out_color holds the whole finished picture
    bool valid = false;      // it holds a whole picture, drawn for `inputs`
    // What every pixel depends on (KEPT_FRAME_INPUTS), this frame's and the kept picture's.
    std::vector<float> inputs, kept_inputs;
    FrameDamage damage;
};

// The still layer: only what has not moved lately, drawn once for a still view with the cached
// shadow map; a partial frame copies it back into each changed rectangle and draws only the
// moving surfaces and what their shadows fall on over it (still_layer.cpp).
struct StillLayer {
    GLuint buffer = 0, color = 0, depth = 0;
    bool valid = false;
    uint64_t drawn_key = 0;                // the still surfaces it was drawn with
    uint64_t still_key = 0, last_key = 0;  // what the still surfaces are and look like, now and last frame
    int partial_run = 0;                   // partial frames in a row, this one included
    bool in_use = false;                   // this frame is built on the layer
    bool build = false;                    // and the layer is drawn first
    std::vector<DrawItem> items;           // what the layer draws when it is built
    std::vector<std::vector<DrawItem>> rect_receivers, rect_moving;  // per rectangle, when in use
    std::vector<size_t> receivers_first, rect_moving_first;
    size_t first = 0;
};

// The shadow map of the still casters, kept while they and the light's view stay the same, and
// the map of all casters: a copy of it with the moving casters drawn over (shadow_pass.cpp).
struct ShadowCache {
    static constexpr int SIZE = 1024;  // texels along an edge, of 16-bit depth: ample over a house
    bool made = false;
    ShadowTarget still, all;
    bool still_valid = false;
    uint64_t signature = 0;  // the light's view and the still casters the still map was drawn with
    // Where the map of all casters differs from the still one (drawn moving casters), so only
    // those patches are restored each frame; stale means all of it must be.
    std::vector<TexelRect> all_dirty, covered, restore;
    bool all_stale = true;
    std::vector<DrawItem> still_casters, moving_casters;
    size_t still_first = 0, moving_first = 0;
    bool redraw_still = false;             // this frame
    const ShadowTarget* source = nullptr;  // the map the main pass reads this frame
};

// This frame's index lists of the triangles that may face the viewer, per run of each list the
// main pass draws (facing_cull.hpp), uploaded in one piece.
struct FacingPlan {
    GLuint buffer = 0;
    size_t capacity = 0;
    long frame = -1;  // the frame the lists were made for: valid only then
    std::vector<uint32_t> indices;
    std::vector<glm::vec3> scratch;
    std::vector<std::vector<FacingRange>> rects, receivers, moving;
    std::vector<FacingRange> layer;
};

// A target that keeps its pixels (RendererOptions::target_keeps_pixels), and what it holds.
struct KeptTarget {
    bool valid = false;
    unsigned last = 0;
    glm::ivec2 size{0};
    std::vector<ScreenRect> written;  // this frame
};

}  // namespace engine::render_detail

namespace engine {

struct Renderer::State {
    using LitProgram = render_detail::LitProgram;
    using DepthProgram = render_detail::DepthProgram;
    using ShadowTarget = render_detail::ShadowTarget;
    using TexelRect = render_detail::TexelRect;
    using Motion = render_detail::Motion;
    using FrameSetup = render_detail::FrameSetup;

    RendererOptions options;

    bool initialised = false;
    bool failed = false;
    LitProgram lit[2];      // still, skinned
    DepthProgram depth[2];  // still, skinned
    GLuint instance_buffer = 0;
    size_t instance_capacity = 0;
    GLuint joint_buffer = 0;
    size_t joint_capacity = 0;
    GLint joint_alignment = 256;
    GLuint smooth_program = 0, smooth_vertex_array = 0;
    GLint smooth_frame = -1, smooth_texel = -1;
    // The same pass over rectangles only, all in one draw.
    GLuint smooth_rect_program = 0;
    GLint smooth_rect_frame = -1, smooth_rect_texel = -1, smooth_rect_viewport = -1;
    RectCopy rect_copy;

    bool software = false;  // a software rasterizer, where multisampling is dear
    int max_samples = 0;
    int samples = -1;
    int samples_obtained = -1;  // what the driver gave for `samples` (it may give more)
    bool smoothing = false;     // the edge-smoothing pass instead of multisampling

    render_detail::KeptFrame kept;
    render_detail::StillLayer layer;
    render_detail::ShadowCache shadows;
    render_detail::FacingPlan facing_plan;
    render_detail::KeptTarget kept_target;

    std::unordered_map<const MeshInstance*, Motion> motion;
    DetailChoices detail_choices;  // the level each group was last drawn at
    long frame = 0;

    // Reused from frame to frame, so a frame allocates nothing once the scene has been seen.
    DrawList list;
    FrameSetup setup;
    std::vector<DrawItem> main_items;
    std::vector<InstanceData> upload;
    std::vector<size_t> joint_slots;  // by joint_offset of the list: its block's byte offset in the buffer
    std::vector<unsigned char> joint_upload;
    std::vector<ScreenRect> redraw;                 // this frame's rectangles (the whole view when full)
    std::vector<std::vector<DrawItem>> rect_items;  // what each rectangle draws (one when whole)
    std::vector<size_t> rect_first;                 // where each one's instance data starts
    std::vector<ScreenRect> item_rects;             // per main item, its screen box
    std::vector<char> item_moving;                  // per main item: it moved lately (or is skinned)
    bool full_redraw = true;
    RenderStats stats;
    std::vector<ScreenRect> smooth_rects;
    TileCover surface_tiles{glm::ivec2(0), 1};  // where a whole frame drew surfaces

    // Set-up and GL objects (frame_targets.cpp).
    bool initialise();
    void ensure_frame_targets(glm::ivec2 size);
    void delete_frame_targets();
    bool ensure_layer_target();
    void draw_layered_rects();
    void ensure_shadow_targets();
    void release();

    // The frame's passes, in order.
    void collect(const Node3D& root, const OrthographicCamera& camera, const Environment& env,
                 glm::ivec2 size);
    void fit_shadow(const OrthographicCamera& camera);
    void classify_motion();
    void plan_redraw();
    void split_casters();
    void plan_layers();
    void gather_rect_items();
    void upload_frame();
    void shadow_pass();
    void scene_pass();
    bool finishes_into_target() const;
    void finish_into_target(unsigned target, const std::vector<ScreenRect>& also_write);
    void finish_pass();
    void ensure_out_target();
    void smooth_rects_from_frame(const std::vector<ScreenRect>& rects);
    void clear_to_background();
    void written_for(unsigned target, const std::vector<ScreenRect>& also_write, int reach);
    bool cover_surfaces(std::vector<ScreenRect>& rects);
    void present(unsigned target, const std::vector<ScreenRect>& also_write);

    // Helpers of the passes.
    void set_lit_uniforms(const ShadowTarget* shadow_source);
    // One past the last item of the run that starts at `begin`: a batch, and in the main pass
    // one facing group of it.
    static size_t run_end(const std::vector<DrawItem>& items, size_t begin, bool depth_pass);
    // The main pass's index lists for the runs of `items`, into facing_plan.indices.
    void plan_facing(const std::vector<DrawItem>& items, std::vector<render_detail::FacingRange>& ranges);
    // `ranges`: the main-pass runs' ranges from plan_facing (null in the depth passes).
    void draw_batches(const std::vector<DrawItem>& items, size_t upload_first, bool depth_pass,
                      int& draw_calls, const std::vector<render_detail::FacingRange>* ranges = nullptr);
    size_t append_upload(const std::vector<DrawItem>& items);
    void bind_joints(const DrawItem& item);
    render_detail::TexelRect texel_box(glm::vec3 lo, glm::vec3 hi, int grow) const;
};

}  // namespace engine
