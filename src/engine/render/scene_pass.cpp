// SPDX-License-Identifier: GPL-3.0-or-later
// The lit scene into the kept frame: whole, or only inside the rectangles that changed.
#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/facing_cull.hpp"
#include "engine/render/gpu_mesh.hpp"
#include "engine/render/renderer_state.hpp"

namespace engine {

namespace {

// Turns the frame's prepared draw lists into GL calls. scene_pass sets the depth, cull and blend
// state, has set_lit_uniforms fill both lit programs, then draws the whole view or each changed
// rectangle through draw_batches, or leaves the work to draw_layered_rects. plan_facing and
// draw_batches both cut a list into runs with run_end, and ranges are matched to runs by position
// alone, so both must see the same list in the same order. Instance data, joint blocks and facing
// indices must already be in their GL buffers when drawing starts.
constexpr GLuint JOINTS_BINDING = 0;

// GL 3.3 has no base-instance draw call, so the start of a run goes into the attribute offsets
// instead: with first = 10, instance 0 reads the record 10 * sizeof(InstanceData) bytes into the
// buffer. The pointers are stored in the bound vertex array, so the mesh's own must be bound
// before this call.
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
    // A matrix attribute takes one location per column, hence four vec4 pointers here and three
    // tightly packed vec3 pointers below.
    for (GLuint c = 0; c < 4; ++c)
        pointer(attrib::MODEL + c, 4, offsetof(InstanceData, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c)
        pointer(attrib::NORMAL_MATRIX + c, 3, offsetof(InstanceData, normal_matrix) + c * sizeof(glm::vec3));
    pointer(attrib::ALBEDO, 4, offsetof(InstanceData, albedo));
    pointer(attrib::MATERIAL, 4, offsetof(InstanceData, material));
}

void scissor(const ScreenRect& r) {
    // x1 and y1 are one past the last pixel, so the plain difference is the size: x0 = 10 and x1 =
    // 30 give a width of 20.
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

}  // namespace

// For skinned items only: a negative joint_offset would index far outside joint_slots. The bound
// range is a full MAX_JOINTS block however few joints the mesh has, so the buffer must reach that
// far past the slot.
void Renderer::State::bind_joints(const DrawItem& item) {
    size_t slot = joint_slots[static_cast<size_t>(item.joint_offset)];
    glBindBufferRange(GL_UNIFORM_BUFFER, JOINTS_BINDING, joint_buffer, static_cast<GLintptr>(slot),
                      static_cast<GLsizeiptr>(shaders::MAX_JOINTS * sizeof(glm::mat4)));
}

// Needs begin < items.size(), and returns at least begin + 1, so the loops over runs always
// advance. With one batch whose facing groups are 0, 0, 1, the main pass gets runs of two and one,
// while a depth pass draws all three together.
size_t Renderer::State::run_end(const std::vector<DrawItem>& items, size_t begin, bool depth_pass) {
    size_t end = begin + 1;
    while (end < items.size() && same_batch(items[begin], items[end]) &&
           (depth_pass || items[end].facing_group == items[begin].facing_group))
        ++end;
    return end;
}

void Renderer::State::plan_facing(const std::vector<DrawItem>& items,
                                  std::vector<render_detail::FacingRange>& ranges) {
    // Only the ranges start afresh; the indices are appended to, so several lists can share one
    // index buffer.
    ranges.clear();
    for (size_t begin = 0; begin < items.size();) {
        const size_t end = run_end(items, begin, false);
        render_detail::FacingRange range;
        const size_t at = facing_plan.indices.size();
        if (options.facing_cull && items[begin].facing_group != facing::NO_GROUP &&
            facing::keep_facing(&items[begin], end - begin, setup.view_dir, facing_plan.scratch,
                                facing_plan.indices)) {
            range.culled = true;
            // With 300 indices already gathered and 120 added for this run, first is 300 and count
            // is 120.
            range.first = static_cast<uint32_t>(at);
            range.count = static_cast<uint32_t>(facing_plan.indices.size() - at);
        }
        // Pushed for unculled runs too, since draw_batches finds a range by its run number.
        ranges.push_back(range);
        begin = end;
    }
}

// Draws `items` (sorted with batch_order, their instance data at `upload_first` in the instance
// buffer) with the lit or the depth program, whose uniforms are already set.
void Renderer::State::draw_batches(const std::vector<DrawItem>& items, size_t upload_first, bool depth_pass,
                                   int& draw_calls, const std::vector<render_detail::FacingRange>* ranges) {
    // Lists planned for another frame index another frame's buffer: drawn whole instead.
    if (facing_plan.frame != frame) ranges = nullptr;
    // Matches neither 0 nor 1, so the first run drawn always binds its program.
    int bound_program = -1;
    size_t run = 0;
    for (size_t begin = 0; begin < items.size(); ++run) {
        const size_t end = run_end(items, begin, depth_pass);
        const DrawItem& item = items[begin];
        const render_detail::FacingRange* culled =
            !depth_pass && ranges && run < ranges->size() && (*ranges)[run].culled ? &(*ranges)[run]
                                                                                   : nullptr;
        // The loop header still counts the skipped run, which keeps the later ranges in step.
        if (culled && culled->count == 0) {  // every face turned away
            begin = end;
            continue;
        }
        int skinned = item.joint_offset >= 0 ? 1 : 0;
        if (skinned != bound_program) {
            glUseProgram(depth_pass ? depth[skinned].id : lit[skinned].id);
            bound_program = skinned;
        }
        if (skinned) bind_joints(item);
        GpuMesh& gpu = GpuMesh::of(*item.mesh);
        glBindVertexArray(gpu.vertex_array);
        bind_instance_attributes(instance_buffer, upload_first + begin);
        // A mirroring transform reverses the winding on screen; without the switch, back-face
        // culling would remove the visible side.
        glFrontFace(item.mirrored ? GL_CW : GL_CCW);
        const uint32_t first = culled ? culled->first : item.first_index;
        const uint32_t count = culled ? culled->count : item.index_count;
        // The index buffer binding belongs to the vertex array. It is therefore set after that is
        // bound and put back after the draw, or the mesh's next unculled draw would read its
        // indices from the facing buffer.
        if (culled) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, facing_plan.buffer);  // into this vertex array
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(size_t(first) * sizeof(uint32_t)),
                                static_cast<GLsizei>(end - begin));
        if (culled) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);  // given back to the mesh
        ++draw_calls;
        (depth_pass ? stats.shadow_triangles : stats.triangles) += long(count / 3) * long(end - begin);
        begin = end;
    }
    glFrontFace(GL_CCW);
}

void Renderer::State::set_lit_uniforms(const ShadowTarget* shadow) {
    // Takes clip coordinates from -1..1 to texture coordinates and depth in 0..1: the scale acts
    // first, so -1 becomes -0.5 and then 0.
    glm::mat4 to_texture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    glm::mat4 shadow_matrix = to_texture * setup.light_view_projection;
    glm::vec3 shadow_dir = setup.light_count == 0 ? glm::vec3(0, 1, 0) : setup.light_dirs[0];
    GLsizei count = static_cast<GLsizei>(setup.light_count);
    // The highlight looks along the way halfway between each light and the viewer: the same for
    // every pixel, as both are directions.
    std::array<glm::vec3, shaders::MAX_LIGHTS> half{};
    for (int i = 0; i < setup.light_count; ++i) {
        const glm::vec3 sum = setup.light_dirs[i] + setup.view_dir;
        const float length = glm::length(sum);
        // A light directly opposite the viewer gives a sum near zero, and dividing by its length
        // would yield NaN or a meaningless direction.
        half[static_cast<size_t>(i)] = length > 1e-6f ? sum / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow ? shadow->texture : 0);
    // Uniform values belong to a program, so the still and the skinned one each need the full set.
    for (LitProgram& p : lit) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.view_projection, 1, GL_FALSE, glm::value_ptr(setup.view_projection));
        glUniformMatrix4fv(p.shadow_matrix, 1, GL_FALSE, glm::value_ptr(shadow_matrix));
        glUniform1f(p.shadow_normal_offset, setup.texel_world * 1.5f);
        glUniform3fv(p.shadow_light_dir, 1, glm::value_ptr(shadow_dir));
        glUniform1i(p.shadow_map, 0);
        glUniform1i(p.has_shadow, shadow ? 1 : 0);
        glUniform2f(p.shadow_texel, 1.0f / static_cast<float>(shadows.SIZE),
                    1.0f / static_cast<float>(shadows.SIZE));
        // The shadow-casting light sits at index 0 of the light arrays; -1 is no light's index.
        glUniform1i(p.shadow_light, setup.has_shadow_light ? 0 : -1);
        glUniform1i(p.light_count, count);
        if (count > 0) {
            glUniform3fv(p.light_dir, count, glm::value_ptr(setup.light_dirs[0]));
            glUniform3fv(p.light_color, count, glm::value_ptr(setup.light_colors[0]));
        }
        glUniform3fv(p.ambient_sky, 1, glm::value_ptr(setup.ambient));
        glm::vec3 ground = setup.ambient * 0.85f;
        glUniform3fv(p.ambient_ground, 1, glm::value_ptr(ground));
        glUniform3fv(p.light_half, count, glm::value_ptr(half[0]));
        glUniform1f(p.exposure, setup.exposure);
        glUniform3fv(p.balance, 1, glm::value_ptr(setup.balance));
    }
}

void Renderer::State::scene_pass() {
    glBindFramebuffer(GL_FRAMEBUFFER, kept.buffer);
    glViewport(0, 0, setup.size.x, setup.size.y);
    glClearColor(setup.background.r, setup.background.g, setup.background.b, 1.0f);
    glClearDepth(1.0);
    // glClear obeys the depth mask, so writing must be on before the depth buffer is cleared.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    set_lit_uniforms(shadows.source);
    int& calls = stats.draw_calls;
    if (full_redraw) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (options.depth_prepass) {
            // Depth first, so the costly lit shading runs once per pixel instead of once per layer.
            for (int k = 0; k < 2; ++k) {
                glUseProgram(depth[k].id);
                glUniformMatrix4fv(depth[k].light_view_projection, 1, GL_FALSE,
                                   glm::value_ptr(setup.view_projection));
            }
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            // Counted apart so that stats.draw_calls covers the lit draws alone.
            int prepass_calls = 0;
            draw_batches(rect_items[0], rect_first[0], true, prepass_calls);  // all faces: the same depth
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // The nearest surface now meets its own depth in the buffer, which GL_LESS would
            // reject. Depth writes can stay off because the values are already there.
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
        }
        draw_batches(rect_items[0], rect_first[0], false, calls, &facing_plan.rects[0]);
        stats.instances = static_cast<int>(rect_items[0].size());
    } else if (layer.in_use) {
        draw_layered_rects();
    } else {
        // Only inside each changed rectangle: cleared, then whatever covers it drawn again in
        // the order of a whole frame, so every pixel comes out as a whole redraw makes it.
        glEnable(GL_SCISSOR_TEST);
        for (size_t r = 0; r < redraw.size(); ++r) {
            // The scissor box limits glClear as well as the draws, so the kept pixels outside the
            // rectangle survive.
            scissor(redraw[r]);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            draw_batches(rect_items[r], rect_first[r], false, calls, &facing_plan.rects[r]);
            // An item listed for two rectangles is drawn in both and counts twice.
            stats.instances += static_cast<int>(rect_items[r].size());
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    // Leaves no mesh's vertex array bound, so a later index buffer binding cannot alter it.
    glBindVertexArray(0);
}

}  // namespace engine
