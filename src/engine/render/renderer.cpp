#include "engine/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.hpp"
#include "engine/render/gl_objects.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/gpu_mesh.hpp"
#include "engine/render/scene_shaders.hpp"

namespace engine {

namespace {

// A caster that moved within this many frames is drawn into the shadow map every frame instead
// of forcing the cached map of still casters to be redrawn.
constexpr long SETTLE_FRAMES = 8;
constexpr GLuint JOINTS_BINDING = 0;

struct LitProgram {
    GLuint id = 0;
    GLint view_projection, shadow_matrix, shadow_normal_offset, shadow_light_dir, shadow_map, has_shadow,
        shadow_texel, shadow_light, light_count, light_dir, light_color, ambient_sky, ambient_ground,
        view_dir, exposure, balance;

    void locate() {
        auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
        view_projection = at("u_view_projection");
        shadow_matrix = at("u_shadow_matrix");
        shadow_normal_offset = at("u_shadow_normal_offset");
        shadow_light_dir = at("u_shadow_light_dir");
        shadow_map = at("u_shadow_map");
        has_shadow = at("u_has_shadow");
        shadow_texel = at("u_shadow_texel");
        shadow_light = at("u_shadow_light");
        light_count = at("u_light_count");
        light_dir = at("u_light_dir");
        light_color = at("u_light_color");
        ambient_sky = at("u_ambient_sky");
        ambient_ground = at("u_ambient_ground");
        view_dir = at("u_view_dir");
        exposure = at("u_exposure");
        balance = at("u_balance");
    }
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

struct TexelRect {
    int x0, y0, x1, y1;
};

struct Motion {
    glm::mat4 model{1.0f};
    long changed_frame = -1000;
    long seen_frame = -1;
};

uint64_t fnv(uint64_t hash, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

void bind_instance_attributes(GLuint buffer, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const size_t stride = sizeof(InstanceData);
    const size_t base = first * stride;
    auto pointer = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint c = 0; c < 4; ++c)
        pointer(attrib::MODEL + c, 4, offsetof(InstanceData, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c)
        pointer(attrib::NORMAL_MATRIX + c, 3, offsetof(InstanceData, normal_matrix) + c * sizeof(glm::vec3));
    pointer(attrib::ALBEDO, 4, offsetof(InstanceData, albedo));
    pointer(attrib::MATERIAL, 4, offsetof(InstanceData, material));
}

}  // namespace

struct Renderer::State {
    bool initialised = false;
    bool failed = false;
    LitProgram lit[2];      // still, skinned
    DepthProgram depth[2];  // still, skinned
    GLuint instance_buffer = 0;
    size_t instance_capacity = 0;
    GLuint joint_buffer = 0;

    int requested_samples = 4;
    bool samples_chosen = false;  // set_msaa_samples was called
    bool software = false;        // a software rasterizer, where multisampling is dear
    int max_samples = 0;
    int samples = -1;
    bool smoothing = false;  // the edge-smoothing pass instead of multisampling
    glm::ivec2 frame_size{0};
    GLuint frame_buffer = 0, frame_color = 0, frame_depth = 0, frame_texture = 0;
    GLuint smooth_program = 0, smooth_vertex_array = 0;
    GLint smooth_frame = -1, smooth_texel = -1;

    int shadow_size = 1024;
    bool shadow_caching = true;
    bool depth_prepass = false;
    int shadow_made_size = 0;
    ShadowTarget shadow_still, shadow_all;
    bool shadow_still_valid = false;
    // Where the map of all casters differs from the still one (drawn moving casters), so only
    // those patches are restored each frame; stale means all of it must be.
    std::vector<TexelRect> shadow_all_dirty;
    bool shadow_all_stale = true;
    uint64_t shadow_signature = 0;
    std::unordered_map<const MeshInstance*, Motion> motion;
    long frame = 0;

    DrawList list;
    std::vector<DrawItem> main_items, still_casters, moving_casters;
    std::vector<InstanceData> upload;
    RenderStats stats;

    bool initialise();
    void ensure_frame_targets(glm::ivec2 size);
    void ensure_shadow_targets();
    void release();
    void draw_batches(const std::vector<DrawItem>& items, size_t upload_first, bool depth_pass,
                      int& draw_calls);
};

bool Renderer::State::initialise() {
    if (initialised) return !failed;
    initialised = true;
    for (int skinned = 0; skinned < 2; ++skinned) {
        gl::ProgramResult lit_result =
            gl::build_program(shaders::lit_vertex(skinned), shaders::lit_fragment());
        gl::ProgramResult depth_result =
            gl::build_program(shaders::depth_vertex(skinned), shaders::depth_fragment());
        if (!lit_result.program || !depth_result.program) {
            std::fprintf(stderr, "renderer: %s%s\n", lit_result.log.c_str(), depth_result.log.c_str());
            failed = true;
            return false;
        }
        lit[skinned].id = lit_result.program;
        lit[skinned].locate();
        depth[skinned].id = depth_result.program;
        depth[skinned].locate();
        for (GLuint program : {lit_result.program, depth_result.program}) {
            GLuint block = glGetUniformBlockIndex(program, "Joints");
            if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, JOINTS_BINDING);
        }
    }
    glGenBuffers(1, &instance_buffer);
    glGenBuffers(1, &joint_buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, joint_buffer);
    glBufferData(GL_UNIFORM_BUFFER, shaders::MAX_JOINTS * sizeof(glm::mat4), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    gl::ProgramResult smooth = gl::build_program(shaders::smooth_vertex(), shaders::smooth_fragment());
    if (!smooth.program) std::fprintf(stderr, "renderer: %s\n", smooth.log.c_str());
    smooth_program = smooth.program;
    if (smooth_program) {
        smooth_frame = glGetUniformLocation(smooth_program, "u_frame");
        smooth_texel = glGetUniformLocation(smooth_program, "u_texel");
        glGenVertexArrays(1, &smooth_vertex_array);
    }
    // Multisampling multiplies the shading work of a software rasterizer; there the edges are
    // smoothed by a pass over the finished frame instead, unless samples were asked for.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer_name = name ? name : "";
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (renderer_name.find(soft) != std::string::npos) software = true;
    return true;
}

void Renderer::State::ensure_frame_targets(glm::ivec2 size) {
    bool want_smoothing = !samples_chosen && software && smooth_program;
    int wanted = want_smoothing || requested_samples < 2 ? 0 : std::min(requested_samples, max_samples);
    if (wanted < 2) wanted = 0;
    if (frame_buffer && size == frame_size && wanted == samples && want_smoothing == smoothing) return;
    if (frame_buffer) {
        glDeleteFramebuffers(1, &frame_buffer);
        glDeleteRenderbuffers(1, &frame_color);
        glDeleteRenderbuffers(1, &frame_depth);
        glDeleteTextures(1, &frame_texture);
        frame_color = frame_texture = 0;
    }
    frame_size = size;
    samples = wanted;
    smoothing = want_smoothing;
    glGenFramebuffers(1, &frame_buffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_buffer);
    if (smoothing) {
        // The smoothing pass reads the frame as a texture.
        glGenTextures(1, &frame_texture);
        glBindTexture(GL_TEXTURE_2D, frame_texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame_texture, 0);
    } else {
        glGenRenderbuffers(1, &frame_color);
        glBindRenderbuffer(GL_RENDERBUFFER, frame_color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frame_color);
    }
    glGenRenderbuffers(1, &frame_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, frame_depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frame_depth);
}

void Renderer::State::ensure_shadow_targets() {
    if (shadow_made_size == shadow_size) return;
    for (ShadowTarget* t : {&shadow_still, &shadow_all}) {
        if (t->texture) {
            glDeleteTextures(1, &t->texture);
            glDeleteFramebuffers(1, &t->framebuffer);
        }
        glGenTextures(1, &t->texture);
        glBindTexture(GL_TEXTURE_2D, t->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow_size, shadow_size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &t->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->texture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    shadow_made_size = shadow_size;
    shadow_still_valid = false;
}

void Renderer::State::release() {
    if (!initialised) return;
    for (int i = 0; i < 2; ++i) {
        glDeleteProgram(lit[i].id);
        glDeleteProgram(depth[i].id);
    }
    glDeleteBuffers(1, &instance_buffer);
    glDeleteBuffers(1, &joint_buffer);
    if (frame_buffer) {
        glDeleteFramebuffers(1, &frame_buffer);
        glDeleteRenderbuffers(1, &frame_color);
        glDeleteRenderbuffers(1, &frame_depth);
        glDeleteTextures(1, &frame_texture);
    }
    if (smooth_program) {
        glDeleteProgram(smooth_program);
        glDeleteVertexArrays(1, &smooth_vertex_array);
    }
    for (ShadowTarget* t : {&shadow_still, &shadow_all}) {
        if (!t->texture) continue;
        glDeleteTextures(1, &t->texture);
        glDeleteFramebuffers(1, &t->framebuffer);
    }
    // Back to a state that makes its GL objects again on the next frame, keeping the settings.
    State fresh;
    fresh.requested_samples = requested_samples;
    fresh.samples_chosen = samples_chosen;
    fresh.shadow_size = shadow_size;
    fresh.shadow_caching = shadow_caching;
    fresh.depth_prepass = depth_prepass;
    *this = std::move(fresh);
}

// Draws `items` (sorted with batch_order, their instance data at `upload_first` in the instance
// buffer) with the lit or the depth program, whose uniforms are already set.
void Renderer::State::draw_batches(const std::vector<DrawItem>& items, size_t upload_first, bool depth_pass,
                                   int& draw_calls) {
    int bound_program = -1;
    for (size_t begin = 0; begin < items.size();) {
        size_t end = begin + 1;
        while (end < items.size() && same_batch(items[begin], items[end])) ++end;
        const DrawItem& item = items[begin];
        int skinned = item.joint_offset >= 0 ? 1 : 0;
        if (skinned != bound_program) {
            glUseProgram(depth_pass ? depth[skinned].id : lit[skinned].id);
            bound_program = skinned;
        }
        if (skinned) {
            int count = std::min(item.joint_count, shaders::MAX_JOINTS);
            glBindBuffer(GL_UNIFORM_BUFFER, joint_buffer);
            glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(glm::mat4)),
                            &list.joint_matrices[static_cast<size_t>(item.joint_offset)]);
            glBindBufferBase(GL_UNIFORM_BUFFER, JOINTS_BINDING, joint_buffer);
        }
        GpuMesh& gpu = GpuMesh::of(*item.mesh);
        glBindVertexArray(gpu.vertex_array);
        bind_instance_attributes(instance_buffer, upload_first + begin);
        glFrontFace(item.mirrored ? GL_CW : GL_CCW);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.index_count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(size_t(item.first_index) * sizeof(uint32_t)),
                                static_cast<GLsizei>(end - begin));
        ++draw_calls;
        begin = end;
    }
    glFrontFace(GL_CCW);
}

Renderer::Renderer() : state_(std::make_unique<State>()) {}
Renderer::~Renderer() = default;

const RenderStats& Renderer::stats() const {
    return state_->stats;
}
void Renderer::set_msaa_samples(int samples) {
    state_->samples_chosen = samples >= 0;
    state_->requested_samples = samples >= 0 ? samples : 4;
}
bool Renderer::edge_smoothing() const {
    return state_->smoothing;
}
int Renderer::msaa_samples() const {
    return state_->samples < 0 ? state_->requested_samples : state_->samples;
}
void Renderer::set_shadow_map_size(int texels) {
    state_->shadow_size = std::clamp(texels, 64, 8192);
}
void Renderer::set_shadow_caching(bool on) {
    state_->shadow_caching = on;
}
void Renderer::set_depth_prepass(bool on) {
    state_->depth_prepass = on;
}
void Renderer::release() {
    gl::flush_deferred_deletes();
    state_->release();
    // The cached meshes outlive this context; their GPU copies are made again in the next one.
    gl::end_context();
}

void Renderer::render(const Node3D& root, const OrthographicCamera& camera, const Environment& env,
                      glm::ivec2 size_px, unsigned target) {
    State& s = *state_;
    s.stats = {};
    ++s.frame;
    if (size_px.x <= 0 || size_px.y <= 0) return;
    gl::flush_deferred_deletes();
    glm::vec4 background(env.background.r, env.background.g, env.background.b, 1.0f);
    // Whatever the interface left switched on must not clip or blend the scene.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!s.initialise()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, size_px.x, size_px.y);
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }

    collect_draw_list(root, s.list);
    DrawList& list = s.list;
    s.main_items = list.items;
    // Within a batch, nearest first: hidden layers then fail the depth test before shading.
    glm::vec3 toward = camera.forward();
    for (DrawItem& item : s.main_items)
        item.view_depth = glm::dot((item.world_min + item.world_max) * 0.5f, toward);
    std::stable_sort(s.main_items.begin(), s.main_items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (batch_order(a, b)) return true;
        if (batch_order(b, a)) return false;
        return a.view_depth < b.view_depth;
    });

    // The shadow-casting light comes first among the lights the shader sees.
    std::vector<LightItem> lights = list.lights;
    std::stable_partition(lights.begin(), lights.end(), [](const LightItem& l) { return l.light->shadow; });
    if (lights.size() > shaders::MAX_LIGHTS) lights.resize(shaders::MAX_LIGHTS);
    bool has_shadow_light = !lights.empty() && lights[0].light->shadow;

    // Fit the shadow map around the scene, within the light's reach of the camera's view centre.
    bool shadowed = false;
    glm::mat4 light_view_projection(1.0f);
    float texel_world = 0.0f;
    if (has_shadow_light && !list.empty()) {
        glm::vec3 d = lights[0].direction;
        glm::vec3 centre = (list.bounds_min + list.bounds_max) * 0.5f;
        glm::vec3 eye = camera.global_position(), forward = camera.forward();
        glm::vec3 focus = eye + forward * glm::dot(centre - eye, forward);
        float reach = lights[0].light->shadow_max_distance;
        // Snapped outwards to half units, so a small change of the scene box keeps the cached map.
        glm::vec3 lo = glm::floor(glm::max(list.bounds_min, focus - glm::vec3(reach)) * 2.0f) * 0.5f;
        glm::vec3 hi = glm::ceil(glm::min(list.bounds_max, focus + glm::vec3(reach)) * 2.0f) * 0.5f;
        glm::vec3 all_min = glm::floor(list.bounds_min * 2.0f) * 0.5f;
        glm::vec3 all_max = glm::ceil(list.bounds_max * 2.0f) * 0.5f;
        centre = glm::round((lo + hi) * 2.0f) * 0.25f;
        if (glm::all(glm::lessThan(lo, hi))) {
            glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            glm::mat4 view = glm::lookAt(centre - d, centre, up);
            glm::vec3 area_lo(1e30f), area_hi(-1e30f), all_lo(1e30f), all_hi(-1e30f);
            for (int c = 0; c < 8; ++c) {
                glm::vec3 a((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
                glm::vec3 b((c & 1) ? all_max.x : all_min.x, (c & 2) ? all_max.y : all_min.y,
                            (c & 4) ? all_max.z : all_min.z);
                glm::vec3 pa(view * glm::vec4(a, 1.0f)), pb(view * glm::vec4(b, 1.0f));
                area_lo = glm::min(area_lo, pa);
                area_hi = glm::max(area_hi, pa);
                all_lo = glm::min(all_lo, pb);
                all_hi = glm::max(all_hi, pb);
            }
            // A margin so soft edges at the rim still find texels; depth spans every caster.
            float margin = 0.02f * std::max(area_hi.x - area_lo.x, area_hi.y - area_lo.y) + 0.05f;
            glm::mat4 projection = glm::ortho(area_lo.x - margin, area_hi.x + margin, area_lo.y - margin,
                                              area_hi.y + margin, -all_hi.z - 1.0f, -all_lo.z + 1.0f);
            light_view_projection = projection * view;
            texel_world = (std::max(area_hi.x - area_lo.x, area_hi.y - area_lo.y) + 2.0f * margin) /
                          static_cast<float>(s.shadow_size);
            shadowed = true;
        }
    }

    int shadow_calls = 0;
    const ShadowTarget* shadow_source = nullptr;
    s.upload.clear();
    for (const DrawItem& item : s.main_items) s.upload.push_back(item.data);
    if (shadowed) {
        s.ensure_shadow_targets();
        // Split the casters into still ones (cached map) and ones that moved lately.
        s.still_casters.clear();
        s.moving_casters.clear();
        for (const DrawItem& item : s.main_items) {
            if (!item.casts_shadow) continue;
            Motion& m = s.motion[item.node];
            if (m.seen_frame != s.frame) {
                if (m.seen_frame >= 0 && m.model != item.data.model) m.changed_frame = s.frame;
                m.model = item.data.model;
                m.seen_frame = s.frame;
            }
            bool moving = item.joint_offset >= 0 || s.frame - m.changed_frame < SETTLE_FRAMES;
            (moving ? s.moving_casters : s.still_casters).push_back(item);
        }
        if (s.frame % 120 == 0)
            std::erase_if(s.motion,
                          [&](const auto& entry) { return s.frame - entry.second.seen_frame > 60; });

        uint64_t signature =
            fnv(1469598103934665603ull, glm::value_ptr(light_view_projection), sizeof(glm::mat4));
        for (const DrawItem& item : s.still_casters) {
            signature = fnv(signature, &item.mesh, sizeof item.mesh);
            signature = fnv(signature, &item.first_index, sizeof item.first_index);
            signature = fnv(signature, glm::value_ptr(item.data.model), sizeof(glm::mat4));
        }
        bool redraw_still = !s.shadow_caching || !s.shadow_still_valid || signature != s.shadow_signature;
        size_t still_first = s.upload.size();
        if (redraw_still)
            for (const DrawItem& item : s.still_casters) s.upload.push_back(item.data);
        size_t moving_first = s.upload.size();
        for (const DrawItem& item : s.moving_casters) s.upload.push_back(item.data);

        // Upload the frame's instance data once, for every pass.
        glBindBuffer(GL_ARRAY_BUFFER, s.instance_buffer);
        size_t bytes = s.upload.size() * sizeof(InstanceData);
        if (bytes > s.instance_capacity) s.instance_capacity = std::max(bytes, s.instance_capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instance_capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.upload.data());

        glViewport(0, 0, s.shadow_size, s.shadow_size);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        for (int k = 0; k < 2; ++k) {
            glUseProgram(s.depth[k].id);
            glUniformMatrix4fv(s.depth[k].light_view_projection, 1, GL_FALSE,
                               glm::value_ptr(light_view_projection));
        }
        if (redraw_still) {
            glBindFramebuffer(GL_FRAMEBUFFER, s.shadow_still.framebuffer);
            glClear(GL_DEPTH_BUFFER_BIT);
            s.draw_batches(s.still_casters, still_first, true, shadow_calls);
            s.shadow_still_valid = true;
            s.shadow_signature = signature;
            s.stats.shadow_map_redrawn = true;
        }
        if (redraw_still) s.shadow_all_stale = true;
        shadow_source = &s.shadow_still;
        if (!s.moving_casters.empty()) {
            // The patch of the map each moving caster covers, a few texels wider for the filter.
            std::vector<TexelRect> covered;
            for (const DrawItem& item : s.moving_casters) {
                glm::vec2 lo(1e30f), hi(-1e30f);
                for (int c = 0; c < 8; ++c) {
                    glm::vec3 corner((c & 1) ? item.world_max.x : item.world_min.x,
                                     (c & 2) ? item.world_max.y : item.world_min.y,
                                     (c & 4) ? item.world_max.z : item.world_min.z);
                    glm::vec4 clip = light_view_projection * glm::vec4(corner, 1.0f);
                    glm::vec2 texel = (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(s.shadow_size);
                    lo = glm::min(lo, texel);
                    hi = glm::max(hi, texel);
                }
                TexelRect r{static_cast<int>(lo.x) - 3, static_cast<int>(lo.y) - 3,
                            static_cast<int>(hi.x) + 4, static_cast<int>(hi.y) + 4};
                r = {std::clamp(r.x0, 0, s.shadow_size), std::clamp(r.y0, 0, s.shadow_size),
                     std::clamp(r.x1, 0, s.shadow_size), std::clamp(r.y1, 0, s.shadow_size)};
                if (r.x1 > r.x0 && r.y1 > r.y0) covered.push_back(r);
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, s.shadow_still.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.shadow_all.framebuffer);
            auto restore = [](const TexelRect& r) {
                glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT,
                                  GL_NEAREST);
            };
            if (s.shadow_all_stale) {
                restore({0, 0, s.shadow_size, s.shadow_size});
                s.shadow_all_stale = false;
            } else {
                for (const TexelRect& r : s.shadow_all_dirty) restore(r);
                for (const TexelRect& r : covered) restore(r);
            }
            s.shadow_all_dirty = std::move(covered);
            glBindFramebuffer(GL_FRAMEBUFFER, s.shadow_all.framebuffer);
            s.draw_batches(s.moving_casters, moving_first, true, shadow_calls);
            shadow_source = &s.shadow_all;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, s.instance_buffer);
        size_t bytes = s.upload.size() * sizeof(InstanceData);
        if (bytes > s.instance_capacity) s.instance_capacity = std::max(bytes, s.instance_capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instance_capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.upload.data());
    }

    // Main pass.
    s.ensure_frame_targets(size_px);
    glBindFramebuffer(GL_FRAMEBUFFER, s.frame_buffer);
    glViewport(0, 0, size_px.x, size_px.y);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    glm::mat4 view_projection = camera.projection() * camera.view();
    glm::mat4 to_texture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    glm::mat4 shadow_matrix = to_texture * light_view_projection;
    glm::vec3 ambient = glm::vec3(env.ambient.linear()) * env.ambient_energy * Renderer::LIGHT_SCALE;
    std::vector<glm::vec3> light_dirs, light_colors;
    for (const LightItem& l : lights) {
        light_dirs.push_back(-l.direction);
        light_colors.push_back(l.color * Renderer::LIGHT_SCALE);
    }
    // Partial white balance: the light falling on an open floor is pulled part of the way to
    // neutral, so warm light keeps its warmth without turning every pale pastel beige.
    glm::vec3 on_floor = ambient;
    for (size_t i = 0; i < lights.size(); ++i) {
        float ndl = -lights[i].direction.y;
        float lit = i == 0 && has_shadow_light ? std::max(ndl, 0.0f) : std::max((ndl + 0.4f) / 1.4f, 0.0f);
        on_floor += light_colors[i] * lit;
    }
    glm::vec3 balance(1.0f);
    if (glm::all(glm::greaterThan(on_floor, glm::vec3(1e-4f)))) {
        float grey = glm::dot(on_floor, glm::vec3(0.2126f, 0.7152f, 0.0722f));
        balance = glm::mix(glm::vec3(1.0f), glm::vec3(grey) / on_floor, Renderer::WHITE_BALANCE);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow_source ? shadow_source->texture : 0);
    for (LitProgram& p : s.lit) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.view_projection, 1, GL_FALSE, glm::value_ptr(view_projection));
        glUniformMatrix4fv(p.shadow_matrix, 1, GL_FALSE, glm::value_ptr(shadow_matrix));
        glUniform1f(p.shadow_normal_offset, texel_world * 1.5f);
        glm::vec3 shadow_dir = lights.empty() ? glm::vec3(0, 1, 0) : -lights[0].direction;
        glUniform3fv(p.shadow_light_dir, 1, glm::value_ptr(shadow_dir));
        glUniform1i(p.shadow_map, 0);
        glUniform1i(p.has_shadow, shadow_source ? 1 : 0);
        glUniform2f(p.shadow_texel, 1.0f / static_cast<float>(s.shadow_size),
                    1.0f / static_cast<float>(s.shadow_size));
        glUniform1i(p.shadow_light, has_shadow_light ? 0 : -1);
        glUniform1i(p.light_count, static_cast<GLint>(lights.size()));
        if (!lights.empty()) {
            glUniform3fv(p.light_dir, static_cast<GLsizei>(lights.size()), glm::value_ptr(light_dirs[0]));
            glUniform3fv(p.light_color, static_cast<GLsizei>(lights.size()), glm::value_ptr(light_colors[0]));
        }
        glUniform3fv(p.ambient_sky, 1, glm::value_ptr(ambient * 1.0f));
        glUniform3fv(p.ambient_ground, 1, glm::value_ptr(ambient * 0.85f));
        glm::vec3 view_dir = -camera.forward();
        glUniform3fv(p.view_dir, 1, glm::value_ptr(view_dir));
        glUniform1f(p.exposure, env.exposure);
        glUniform3fv(p.balance, 1, glm::value_ptr(balance));
    }
    int calls = 0;
    if (s.depth_prepass) {
        // Depth first, so the costly lit shading runs once per pixel instead of once per layer.
        for (int k = 0; k < 2; ++k) {
            glUseProgram(s.depth[k].id);
            glUniformMatrix4fv(s.depth[k].light_view_projection, 1, GL_FALSE,
                               glm::value_ptr(view_projection));
        }
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        int prepass_calls = 0;
        s.draw_batches(s.main_items, 0, true, prepass_calls);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
    s.draw_batches(s.main_items, 0, false, calls);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);

    // Resolve (or smooth) into the target, and leave it ready for the interface.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (s.smoothing) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, size_px.x, size_px.y);
        glUseProgram(s.smooth_program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.frame_texture);
        glUniform1i(s.smooth_frame, 0);
        glUniform2f(s.smooth_texel, 1.0f / static_cast<float>(size_px.x),
                    1.0f / static_cast<float>(size_px.y));
        glBindVertexArray(s.smooth_vertex_array);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame_buffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, size_px.x, size_px.y, 0, 0, size_px.x, size_px.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size_px.x, size_px.y);
    glUseProgram(0);

    s.stats.draw_calls = calls;
    s.stats.shadow_draw_calls = shadow_calls;
    s.stats.instances = static_cast<int>(s.main_items.size());
}

}  // namespace engine
