// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's GL objects: programs, buffers, the kept frame and the shadow maps.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/render/gl_program.hpp"
#include "engine/render/renderer_state.hpp"

namespace engine {

namespace {

// Makes and frees the renderer's GL objects, and needs a current GL context for it. Programs and
// lasting buffers are built once by the initialising step, which also finds out the sample limit
// and whether the rasterizer is software; the frame targets are chosen from those, so it must run
// first. Targets are made on demand and remade when the size or the smoothing choice changes. A
// name of 0 means that the object does not exist, and the validity flags tell the passes whether
// its contents can be reused.
constexpr GLuint JOINTS_BINDING = 0;

}  // namespace

// GL ignores the name 0 when deleting, so this works whichever of the optional objects were made.
// The names are zeroed because later code tests them to see what exists. The still layer goes too,
// as its depth is copied to and from a frame of the same size.
void Renderer::State::delete_frame_targets() {
    glDeleteFramebuffers(1, &kept.buffer);
    glDeleteRenderbuffers(1, &kept.color);
    glDeleteRenderbuffers(1, &kept.depth);
    glDeleteTextures(1, &kept.texture);
    glDeleteFramebuffers(1, &kept.out_buffer);
    glDeleteTextures(1, &kept.out_color);
    glDeleteFramebuffers(1, &layer.buffer);
    glDeleteTextures(1, &layer.color);
    glDeleteTextures(1, &layer.depth);
    kept.buffer = kept.color = kept.depth = kept.texture = kept.out_buffer = kept.out_color = 0;
    layer.buffer = layer.color = layer.depth = 0;
    layer.valid = false;
}

// Call it once `id` holds a linked program. A uniform the program does not use gives -1, which the
// glUniform calls ignore, so absent names need no special handling.
void render_detail::LitProgram::locate() {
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
    light_half = at("u_light_half");
    exposure = at("u_exposure");
    balance = at("u_balance");
}

bool Renderer::State::initialise() {
    if (initialised) return !failed;
    // Set before anything is built, so a failed build is remembered and not tried again on every
    // frame; only release() clears it.
    initialised = true;
    // Index 0 holds the plain programs and index 1 the skinned ones.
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
            // A program with no active Joints block reports GL_INVALID_INDEX, and binding that
            // would be a GL error.
            if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, JOINTS_BINDING);
        }
    }
    glGenBuffers(1, &instance_buffer);
    glGenBuffers(1, &facing_plan.buffer);
#if defined(__EMSCRIPTEN__)
    // WebGL fixes a buffer's kind at its first binding: this one is bound as indices from the start,
    // outside any vertex array, so that its uploads through the copy binding are allowed.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, facing_plan.buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
#endif
    glGenBuffers(1, &joint_buffer);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &joint_alignment);
    // Keeps the alignment at 16 or more: a reported 4 becomes 16, while 256 stays.
    if (joint_alignment < 16) joint_alignment = 16;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    gl::ProgramResult smooth = gl::build_program(shaders::smooth_vertex(), shaders::smooth_fragment());
    // Not fatal: without this program the automatic setting falls back to multisampling.
    if (!smooth.program) std::fprintf(stderr, "renderer: %s\n", smooth.log.c_str());
    smooth_program = smooth.program;
    if (smooth_program) {
        smooth_frame = glGetUniformLocation(smooth_program, "u_frame");
        smooth_texel = glGetUniformLocation(smooth_program, "u_texel");
        // It has no attributes, but a core profile draws nothing without a vertex array bound.
        glGenVertexArrays(1, &smooth_vertex_array);
    }
    gl::ProgramResult smooth_rects = gl::build_program(RectCopy::vertex_source(), shaders::smooth_fragment());
    // When this fails to build, finish_pass() uses the full-screen program with a scissor per
    // rectangle, and smoothed frames are no longer finished straight into the target.
    smooth_rect_program = smooth_rects.program;
    if (smooth_rect_program) {
        smooth_rect_frame = glGetUniformLocation(smooth_rect_program, "u_frame");
        smooth_rect_texel = glGetUniformLocation(smooth_rect_program, "u_texel");
        smooth_rect_viewport = glGetUniformLocation(smooth_rect_program, "u_viewport");
    }
    // Multisampling multiplies the shading work of a software rasterizer; there the edges are
    // smoothed by a pass over the finished frame instead, unless samples were asked for.
    const char* name = gl_renderer_name();
    std::string renderer_name = name ? name : "";
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (renderer_name.find(soft) != std::string::npos) software = true;
    return true;
}

size_t Renderer::target_bytes() const {
    const State& s = *state_;
    const size_t pixels = static_cast<size_t>(s.kept.size.x) * static_cast<size_t>(s.kept.size.y);
    size_t bytes = 0;
    // Four bytes of colour and four of depth per sample: 1280 by 720 with 4 samples is 29491200
    // bytes. It counts the samples requested, not those the driver gave.
    if (s.kept.buffer) bytes += pixels * (4 + 4) * static_cast<size_t>(std::max(1, s.samples));
    if (s.kept.out_buffer) bytes += pixels * 4;
    if (s.layer.buffer) bytes += pixels * (4 + 4);
    // Two maps, the still one and the full one, at two bytes a texel for 16-bit depth.
    if (s.shadows.made) bytes += 2 * size_t{2} * s.shadows.SIZE * s.shadows.SIZE;
    return bytes;
}

void Renderer::State::ensure_frame_targets(glm::ivec2 size) {
    // A negative setting means automatic: smoothing without samples on a software rasterizer,
    // otherwise 4 samples. An explicit 8 with a limit of 4 gives 4, and an explicit 0 or 1 gives a
    // plain frame.
    const int requested = options.msaa_samples < 0 ? 4 : options.msaa_samples;
    bool want_smoothing = options.msaa_samples < 0 && software && smooth_program;
    int wanted = want_smoothing || requested < 2 ? 0 : std::min(requested, max_samples);
    // A driver limit below 2 can leave a single sample here, which counts as no multisampling.
    if (wanted < 2) wanted = 0;
    // Compares the samples wanted, not those obtained: a driver that rounds up would otherwise
    // have its targets remade on every call.
    if (kept.buffer && size == kept.size && wanted == samples && want_smoothing == smoothing) return;
    if (kept.buffer) delete_frame_targets();
    kept.size = size;
    samples = wanted;
    smoothing = want_smoothing;
    // New storage has undefined contents, so nothing in it may pass for the last frame.
    kept.valid = false;
    glGenFramebuffers(1, &kept.buffer);
    glBindFramebuffer(GL_FRAMEBUFFER, kept.buffer);
    if (smoothing) {
        // The smoothing pass reads the frame as a texture.
        glGenTextures(1, &kept.texture);
        glBindTexture(GL_TEXTURE_2D, kept.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept.texture, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glGenRenderbuffers(1, &kept.color);
        glBindRenderbuffer(GL_RENDERBUFFER, kept.color);
        // With 0 samples this is ordinary single-sampled storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, kept.color);
    }
    // A driver may give more samples than asked for (a software one offers only 4).
    samples_obtained = 0;
    // Reads whichever renderbuffer is bound, so it must come before the depth buffer is bound
    // below. A smoothed frame has no colour renderbuffer to ask.
    if (!smoothing) glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples_obtained);
    glGenRenderbuffers(1, &kept.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, kept.depth);
    // Float depth, like the still layer's, which is copied back into it exactly.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT32F, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, kept.depth);
    kept.out_valid = false;
    // Multisampled frames get their resolved picture at once, while smoothed ones wait until
    // finish_pass() needs it. Making it leaves its framebuffer bound instead of the scene's, so
    // bind the wanted one before drawing.
    if (samples > 0) ensure_out_target();
}

// The finished picture kept beside the scene, so a partial frame finishes only its rectangles
// and copies the whole picture out. A smoothed frame finished straight into a target that keeps
// its pixels has no need of it.
void Renderer::State::ensure_out_target() {
    // Relies on `kept.size` being current; a resize deletes this picture along with the frame, so
    // an existing one always fits.
    if (kept.out_buffer) return;
    // Makes finish_pass() fill the whole picture the first time, not just the changed rectangles.
    kept.out_valid = false;
    glGenFramebuffers(1, &kept.out_buffer);
    glBindFramebuffer(GL_FRAMEBUFFER, kept.out_buffer);
    // A texture, so the changed parts are copied to the target in one draw.
    glGenTextures(1, &kept.out_color);
    glBindTexture(GL_TEXTURE_2D, kept.out_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kept.size.x, kept.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, and with only level 0 the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept.out_color, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::State::ensure_shadow_targets() {
    if (shadows.made) return;
    for (ShadowTarget* t : {&shadows.still, &shadows.all}) {
        if (t->texture) {
            glDeleteTextures(1, &t->texture);
            glDeleteFramebuffers(1, &t->framebuffer);
        }
        glGenTextures(1, &t->texture);
        glBindTexture(GL_TEXTURE_2D, t->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadows.SIZE, shadows.SIZE, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling then returns a comparison instead of a depth: 1 where the reference is no
        // farther than the stored value. Linear filtering can blend the results of neighbouring
        // texels, softening the edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &t->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->texture, 0);
        // There is no colour attachment, so drawing and reading colour are turned off; some GL
        // versions treat the framebuffer as incomplete otherwise.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    shadows.made = true;
    // The new maps hold nothing yet, so both are marked for drawing.
    shadows.still_valid = false;
    shadows.all_stale = true;
}

void Renderer::State::release() {
    // Nothing was made before the first initialise(), so no GL call is issued.
    if (!initialised) return;
    for (int i = 0; i < 2; ++i) {
        glDeleteProgram(lit[i].id);
        glDeleteProgram(depth[i].id);
    }
    glDeleteBuffers(1, &instance_buffer);
    glDeleteBuffers(1, &facing_plan.buffer);
    glDeleteBuffers(1, &joint_buffer);
    if (kept.buffer) delete_frame_targets();
    rect_copy.release();
    if (smooth_rect_program) glDeleteProgram(smooth_rect_program);
    if (smooth_program) {
        glDeleteProgram(smooth_program);
        glDeleteVertexArrays(1, &smooth_vertex_array);
    }
    for (ShadowTarget* t : {&shadows.still, &shadows.all}) {
        if (!t->texture) continue;
        glDeleteTextures(1, &t->texture);
        glDeleteFramebuffers(1, &t->framebuffer);
    }
    // Back to a state that makes its GL objects again on the next frame, keeping the options.
    State fresh;
    // The fresh state has `initialised` and `failed` unset, so a failed build is tried again too.
    // All deletions must come before the assignment, which overwrites the names.
    fresh.options = options;
    *this = std::move(fresh);
}

}  // namespace engine
