// SPDX-License-Identifier: GPL-3.0-or-later
// The frame as a list of passes: collect the scene, tell what moves, fit the shadow map, plan
// what to redraw, split the shadow casters, plan the still layer's use, upload, shadow pass,
// scene pass, finish (smoothing or resolve), present.
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/facing_cull.hpp"
#include "engine/render/gl_objects.hpp"
#include "engine/render/renderer_state.hpp"

namespace engine {

namespace {

void upload_buffer(GLenum kind, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(kind, buffer);
    // The store grows only: a fresh one each frame is memory the driver allocates and frees
    // every frame. Last frame's draws are finished when the next frame writes it.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(kind, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(kind, 0, static_cast<GLsizeiptr>(bytes), data);
}

void push(std::vector<float>& key, const float* values, size_t n) {
    key.insert(key.end(), values, values + n);
}

// A round shape no larger than this on the screen (device pixels, its box's longer side) is drawn
// from the coarser copy its shadows are cast from: with half the segments, its outline stays
// within a third of a pixel of the true one.
constexpr int COARSE_BELOW_PX = 32;

bool use_coarser_copy_when_small(DrawItem& item, const glm::mat4& view_projection, glm::ivec2 size) {
    if (item.shadow_mesh == item.mesh || item.joint_offset >= 0 || item.shadow_only) return false;
    const ScreenRect box = screen_rect_of(view_projection, size, item.world_min, item.world_max);
    if (std::max(box.x1 - box.x0, box.y1 - box.y0) > COARSE_BELOW_PX) return false;
    item.mesh = item.shadow_mesh;
    item.first_index = item.shadow_first_index;
    item.index_count = item.shadow_index_count;
    return true;
}

}  // namespace

Renderer::Renderer(const RendererOptions& options) : state_(std::make_unique<State>()) {
    state_->options = options;
}
Renderer::~Renderer() = default;

const RenderStats& Renderer::stats() const {
    return state_->stats;
}
const RendererOptions& Renderer::options() const {
    return state_->options;
}
void Renderer::set_options(const RendererOptions& options) {
    if (options.target_keeps_pixels != state_->options.target_keeps_pixels) state_->kept_target.valid = false;
    state_->options = options;
}
bool Renderer::edge_smoothing() const {
    return state_->smoothing;
}
int Renderer::msaa_samples() const {
    if (state_->samples_obtained >= 0) return state_->samples_obtained;
    return state_->options.msaa_samples < 0 ? 4 : state_->options.msaa_samples;
}
void Renderer::invalidate() {
    state_->kept.valid = false;
}
void Renderer::release() {
    gl::flush_deferred_deletes();
    state_->release();
    // The cached meshes outlive this context; their GPU copies are made again in the next one.
    gl::end_context();
}

// The scene flattened and sorted for drawing, and the frame's camera and light numbers.
void Renderer::State::collect(const Node3D& root, const OrthographicCamera& camera, const Environment& env,
                              glm::ivec2 size) {
    collect_draw_list(root, list);
    const glm::mat4 view_projection = camera.projection() * camera.view();
    // Before anything compares the items with last frame's: a new level is a change to redraw.
    if (options.level_of_detail)
        detail_choices.apply(list, view_projection, size);
    else
        detail_choices.clear();
    main_items = list.items;
    // Within a batch, nearest first: hidden layers then fail the depth test before shading.
    // Nearest by the far side of each box: a floor or a rug reaches under what stands on it, so
    // its far side lies beyond theirs and it comes after them. Instances that see their mesh from
    // the same side are drawn together, so each group can leave out the faces turned away from
    // the viewer (facing_cull.hpp). The order is total, so a rectangle drawn again sees its
    // surfaces in the same order.
    glm::vec3 toward = camera.forward();
    for (DrawItem& item : main_items) {
        // A coarse copy is drawn whole, in one batch: what culling would spare of a few small
        // shapes costs less than a draw for each group of them.
        const bool coarse =
            options.level_of_detail && use_coarser_copy_when_small(item, view_projection, size);
        const glm::vec3 centre = (item.world_min + item.world_max) * 0.5f;
        const glm::vec3 half = (item.world_max - item.world_min) * 0.5f;
        item.view_depth = glm::dot(centre, toward) + glm::dot(half, glm::abs(toward));
        item.facing_group = options.facing_cull && !coarse && facing::worth_grouping(item)
                                ? facing::group_of(item.data.model, -toward)
                                : facing::NO_GROUP;
    }
    auto order = [](const DrawItem& a, const DrawItem& b) {
        if (batch_order(a, b)) return true;
        if (batch_order(b, a)) return false;
        if (a.group_depth != b.group_depth) return a.group_depth < b.group_depth;
        if (a.facing_group != b.facing_group) return a.facing_group < b.facing_group;
        if (a.view_depth != b.view_depth) return a.view_depth < b.view_depth;
        if (a.node != b.node) return std::less<const MeshInstance*>()(a.node, b.node);
        return a.first_index < b.first_index;
    };
    for (DrawItem& item : main_items) item.group_depth = 0.0f;
    std::sort(main_items.begin(), main_items.end(), order);
    // Then a batch's groups by their nearest member, so the groups keep the batch nearest first
    // as far as they can (in the order of the groups' numbers, a group of rugs could come before
    // one of what stands on them).
    for (size_t begin = 0; begin < main_items.size();) {
        const size_t end = run_end(main_items, begin, false);
        for (size_t k = begin; k < end; ++k) main_items[k].group_depth = main_items[begin].view_depth;
        begin = end;
    }
    std::sort(main_items.begin(), main_items.end(), order);

    FrameSetup& f = setup;
    f.size = size;
    f.view_projection = camera.projection() * camera.view();
    f.view_dir = -camera.forward();
    f.exposure = env.exposure;
    f.background = glm::vec4(env.background.r, env.background.g, env.background.b, 1.0f);
    f.ambient = glm::vec3(env.ambient.linear()) * env.ambient_energy * Renderer::LIGHT_SCALE;
    // The shadow-casting light comes first among the lights the shader sees.
    f.light_count = 0;
    const LightItem* shadow_light = nullptr;
    for (const LightItem& l : list.lights)
        if (l.light->shadow) {
            shadow_light = &l;
            break;
        }
    auto add_light = [&](const LightItem& l) {
        if (f.light_count == shaders::MAX_LIGHTS) return;
        f.light_travel[f.light_count] = l.direction;
        f.light_dirs[f.light_count] = -l.direction;
        f.light_colors[f.light_count] = l.color * Renderer::LIGHT_SCALE;
        ++f.light_count;
    };
    if (shadow_light) add_light(*shadow_light);
    for (const LightItem& l : list.lights)
        if (&l != shadow_light) add_light(l);
    f.has_shadow_light = shadow_light != nullptr;
    // Partial white balance: the light falling on an open floor is pulled part of the way to
    // neutral, so warm light keeps its warmth without turning every pale pastel beige.
    glm::vec3 on_floor = f.ambient;
    for (int i = 0; i < f.light_count; ++i) {
        float ndl = -f.light_travel[i].y;
        float lit = i == 0 && f.has_shadow_light ? std::max(ndl, 0.0f) : std::max((ndl + 0.4f) / 1.4f, 0.0f);
        on_floor += f.light_colors[i] * lit;
    }
    f.balance = glm::vec3(1.0f);
    if (glm::all(glm::greaterThan(on_floor, glm::vec3(1e-4f)))) {
        float grey = glm::dot(on_floor, glm::vec3(0.2126f, 0.7152f, 0.0722f));
        f.balance = glm::mix(glm::vec3(1.0f), glm::vec3(grey) / on_floor, Renderer::WHITE_BALANCE);
    }
}

void render_detail::append_kept_frame_input(KeptFrameInput input, const FrameSetup& f, int samples,
                                            bool smoothing, std::vector<float>& key) {
    switch (input) {
        case KeptFrameInput::ViewSize:
            key.insert(key.end(), {float(f.size.x), float(f.size.y)});
            return;
        case KeptFrameInput::Quality:
            key.insert(key.end(), {float(samples), smoothing ? 1.0f : 0.0f});
            return;
        case KeptFrameInput::Camera:
            push(key, glm::value_ptr(f.view_projection), 16);
            push(key, glm::value_ptr(f.view_dir), 3);
            return;
        case KeptFrameInput::Exposure:
            key.push_back(f.exposure);
            return;
        case KeptFrameInput::Ambient:
            push(key, glm::value_ptr(f.ambient), 3);
            push(key, glm::value_ptr(f.balance), 3);
            return;
        case KeptFrameInput::Background:
            push(key, glm::value_ptr(f.background), 4);
            return;
        case KeptFrameInput::Lights:
            key.push_back(float(f.light_count));
            for (int i = 0; i < f.light_count; ++i) {
                push(key, glm::value_ptr(f.light_dirs[i]), 3);
                push(key, glm::value_ptr(f.light_colors[i]), 3);
            }
            return;
        case KeptFrameInput::ShadowLight:
            key.insert(key.end(),
                       {f.has_shadow_light ? 1.0f : 0.0f, f.shadowed ? 1.0f : 0.0f, f.texel_world});
            push(key, glm::value_ptr(f.light_view_projection), 16);
            return;
    }
}

// Whole frame or only the rectangles that changed: the whole one whenever anything that lights
// or frames every pixel differs from the kept frame's.
void Renderer::State::plan_redraw() {
    const FrameSetup& f = setup;
    kept.inputs.clear();
    for (KeptFrameInput input : KEPT_FRAME_INPUTS)
        render_detail::append_kept_frame_input(input, f, samples, smoothing, kept.inputs);
    bool same_view = kept.valid && options.partial_redraw && kept.inputs == kept.kept_inputs;
    std::swap(kept.inputs, kept.kept_inputs);
    if (!same_view) kept.damage.reset();

    DamageView view;
    view.view_projection = f.view_projection;
    view.size = f.size;
    view.shadowed = f.shadowed;
    view.light_travel = f.light_count ? f.light_travel[0] : glm::vec3(0.0f, -1.0f, 0.0f);
    view.floor_y = list.bounds_min.y;
    // The soft edge, the filter's reach and the lookup's push along the normal.
    view.shadow_blur = f.texel_world * 5.0f;
    full_redraw = !kept.damage.update(list, view, redraw);
    kept.valid = true;
    stats.full_redraw = full_redraw;
    stats.redraw_rects = full_redraw ? 0 : static_cast<int>(redraw.size());
    long area = 0;
    for (const ScreenRect& r : redraw) area += r.area();
    stats.redrawn_fraction = static_cast<float>(area) / static_cast<float>(long(f.size.x) * f.size.y);

    // Each surface's screen box, to tell which rectangles it reaches into. A whole frame is one
    // rectangle, so what lies outside the view is not drawn at all; nor is a shadow-only surface,
    // which has none.
    item_rects.clear();
    for (const DrawItem& item : main_items)
        item_rects.push_back(item.shadow_only
                                 ? ScreenRect{}
                                 : screen_rect_of(f.view_projection, f.size, item.world_min, item.world_max));
}

// Without the still layer, each rectangle draws every surface that reaches into it.
void Renderer::State::gather_rect_items() {
    if (rect_items.size() < redraw.size()) rect_items.resize(redraw.size());
    for (size_t r = 0; r < redraw.size(); ++r) {
        rect_items[r].clear();
        for (size_t i = 0; i < main_items.size(); ++i)
            if (item_rects[i].overlaps(redraw[r])) rect_items[r].push_back(main_items[i]);
    }
}

size_t Renderer::State::append_upload(const std::vector<DrawItem>& items) {
    size_t first = upload.size();
    for (const DrawItem& item : items) upload.push_back(item.data);
    return first;
}

// Everything the frame's draws read, written once before the first of them: a buffer written
// between draws makes a software rasterizer finish the draws before it first.
void Renderer::State::upload_frame() {
    upload.clear();
    rect_first.resize(redraw.size());
    if (layer.in_use) {
        layer.receivers_first.resize(redraw.size());
        layer.rect_moving_first.resize(redraw.size());
        for (size_t r = 0; r < redraw.size(); ++r) {
            layer.receivers_first[r] = append_upload(layer.rect_receivers[r]);
            layer.rect_moving_first[r] = append_upload(layer.rect_moving[r]);
        }
        layer.first = layer.build ? append_upload(layer.items) : 0;
    } else {
        for (size_t r = 0; r < redraw.size(); ++r) rect_first[r] = append_upload(rect_items[r]);
    }
    shadows.still_first = shadows.redraw_still ? append_upload(shadows.still_casters) : 0;
    shadows.moving_first = append_upload(shadows.moving_casters);
    upload_buffer(GL_ARRAY_BUFFER, instance_buffer, instance_capacity, upload.data(),
                  upload.size() * sizeof(InstanceData));

    // The main pass's lists of facing triangles, in the order its draws take them.
    facing_plan.indices.clear();
    if (layer.in_use) {
        facing_plan.receivers.resize(redraw.size());
        facing_plan.moving.resize(redraw.size());
        for (size_t r = 0; r < redraw.size(); ++r) {
            plan_facing(layer.rect_receivers[r], facing_plan.receivers[r]);
            plan_facing(layer.rect_moving[r], facing_plan.moving[r]);
        }
        if (layer.build) plan_facing(layer.items, facing_plan.layer);
    } else {
        facing_plan.rects.resize(redraw.size());
        for (size_t r = 0; r < redraw.size(); ++r) plan_facing(rect_items[r], facing_plan.rects[r]);
    }
    facing_plan.frame = frame;
    // Not the element binding: that belongs to whichever vertex array is bound.
    if (!facing_plan.indices.empty())
        upload_buffer(GL_COPY_WRITE_BUFFER, facing_plan.buffer, facing_plan.capacity,
                      facing_plan.indices.data(), facing_plan.indices.size() * sizeof(uint32_t));

    // Each skinned mesh's joints in a block of their own, as large as the shader's block.
    size_t block = shaders::MAX_JOINTS * sizeof(glm::mat4);
    size_t align = static_cast<size_t>(joint_alignment);
    size_t stride = (block + align - 1) / align * align;
    joint_slots.assign(list.joint_matrices.size(), 0);
    joint_upload.clear();
    int last_offset = -1;
    for (const DrawItem& item : list.items) {
        if (item.joint_offset < 0 || item.joint_offset == last_offset) continue;
        last_offset = item.joint_offset;
        size_t at = joint_upload.size();
        joint_slots[static_cast<size_t>(item.joint_offset)] = at;
        joint_upload.resize(at + stride);
        size_t count = static_cast<size_t>(std::min(item.joint_count, shaders::MAX_JOINTS));
        std::memcpy(&joint_upload[at], &list.joint_matrices[static_cast<size_t>(item.joint_offset)],
                    count * sizeof(glm::mat4));
    }
    if (!joint_upload.empty())
        upload_buffer(GL_UNIFORM_BUFFER, joint_buffer, joint_capacity, joint_upload.data(),
                      joint_upload.size());
}

void Renderer::invalidate_target() {
    state_->kept_target.valid = false;
}
const std::vector<ScreenRect>& Renderer::written_rects() const {
    return state_->kept_target.written;
}

void Renderer::render(const Node3D& root, const OrthographicCamera& camera, const Environment& env,
                      glm::ivec2 size_px, unsigned target, const std::vector<ScreenRect>& also_write) {
    State& s = *state_;
    s.stats = {};
    ++s.frame;
    s.kept_target.written.clear();
    if (size_px.x <= 0 || size_px.y <= 0) return;
    gl::flush_deferred_deletes();
    // Whatever the interface left switched on must not clip or blend the scene.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!s.initialise()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, size_px.x, size_px.y);
        glClearColor(env.background.r, env.background.g, env.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        s.kept_target.written.push_back({0, 0, size_px.x, size_px.y});
        s.kept_target.valid = false;
        return;
    }
    // Only for measurements: each pass's GL work is waited for and timed.
    auto t = std::chrono::steady_clock::now();
    auto lap = [&](double& into) {
        if (!s.options.pass_timing) return;
        glFinish();
        auto now = std::chrono::steady_clock::now();
        into = std::chrono::duration<double, std::milli>(now - t).count();
        t = now;
    };
    RenderStats::PassTimes& ms = s.stats.pass_ms;
    s.ensure_frame_targets(size_px);
    s.collect(root, camera, env, size_px);
    s.classify_motion();
    s.fit_shadow(camera);
    s.plan_redraw();
    s.split_casters();
    s.plan_layers();
    lap(ms.collect);
    s.upload_frame();
    lap(ms.upload);
    s.shadow_pass();
    lap(ms.shadow);
    s.scene_pass();
    lap(ms.scene);
    if (s.finishes_into_target()) {
        s.finish_into_target(target, also_write);
        lap(ms.finish);
    } else {
        s.finish_pass();
        lap(ms.finish);
        s.present(target, also_write);
        lap(ms.present);
    }
}

}  // namespace engine
