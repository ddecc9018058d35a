// SPDX-License-Identifier: GPL-3.0-or-later
// The finished picture: the kept frame's edges smoothed (or its samples resolved), whole or
// only around what changed, and copied or finished straight into the target.
#include "engine/render/renderer_state.hpp"

namespace engine {

namespace {

// How far the smoothing pass reads around a pixel: a changed pixel changes its neighbours' result.
constexpr int SMOOTH_REACH = 4;

void scissor(const ScreenRect& r) {
    glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

// Each rectangle of `from` copied as it is into `target` (its samples resolved, if it has them).
void blit_rects(GLuint from, unsigned target, const ScreenRect* rects, size_t count) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    for (size_t i = 0; i < count; ++i) {
        const ScreenRect& r = rects[i];
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}
void blit_rects(GLuint from, unsigned target, const std::vector<ScreenRect>& rects) {
    blit_rects(from, target, rects.data(), rects.size());
}

}  // namespace

// A whole frame's tiles within the smoothing's reach of a drawn surface, in `rects`. False when
// they cover most of the view: the whole view is then smoothed in one go.
bool Renderer::State::cover_surfaces(std::vector<ScreenRect>& rects) {
    constexpr int TILE = 16;
    constexpr double MOST = 0.85;
    if (surface_tiles.drawable() != setup.size)
        surface_tiles = TileCover(setup.size, TILE);
    else
        surface_tiles.clear();
    for (const ScreenRect& item : item_rects) {
        if (item.empty()) continue;  // drawn nowhere
        const ScreenRect r = item.grown(SMOOTH_REACH);
        surface_tiles.mark({r.x0, r.y0, r.x1, r.y1});
    }
    rects.clear();
    long area = 0;
    for (const PixelRect& p : surface_tiles.rects()) {
        rects.push_back({p.x0, p.y0, p.x1, p.y1});
        area += p.area();
    }
    return static_cast<double>(area) < MOST * static_cast<double>(setup.size.x) * setup.size.y;
}

// The edge smoothing, read from the frame, over `rects` of whatever framebuffer is bound, in
// one draw.
void Renderer::State::smooth_rects_from_frame(const std::vector<ScreenRect>& rects) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, setup.size.x, setup.size.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, kept.texture);
    long area = 0;
    for (const ScreenRect& r : rects) area += r.area();
    stats.smoothed_fraction =
        static_cast<float>(static_cast<double>(area) / (static_cast<double>(setup.size.x) * setup.size.y));
    glUseProgram(smooth_rect_program);
    glUniform1i(smooth_rect_frame, 0);
    glUniform2f(smooth_rect_texel, 1.0f / static_cast<float>(setup.size.x),
                1.0f / static_cast<float>(setup.size.y));
    rect_copy.draw_with(smooth_rect_program, smooth_rect_viewport, setup.size, rects);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// What this frame writes into `target`: all of it, or, into a target that kept the last frame,
// only what changed (`reach` pixels wider) and what the caller asked for.
void Renderer::State::written_for(unsigned target, const std::vector<ScreenRect>& also_write, int reach) {
    const bool partial = options.target_keeps_pixels && kept_target.valid && !full_redraw &&
                         target == kept_target.last && setup.size == kept_target.size;
    kept_target.written.clear();
    if (partial) {
        for (const ScreenRect& r : redraw) kept_target.written.push_back(r.grown(reach).clipped(setup.size));
        for (const ScreenRect& r : also_write) kept_target.written.push_back(r.clipped(setup.size));
        merge_rects(kept_target.written);
    } else {
        kept_target.written.push_back({0, 0, setup.size.x, setup.size.y});
    }
    kept_target.valid = options.target_keeps_pixels;
    kept_target.last = target;
    kept_target.size = setup.size;
}

// A smoothed frame into a target that keeps its pixels is finished straight into it: the kept
// frame is whole, so any rectangle of the finished picture can be made again from it, and the
// picture needs no copy of its own to be copied out of. The same holds for a multisampled frame,
// whose samples are resolved straight into the target; and a whole multisampled frame is
// resolved into any target, as it would be resolved whole into the picture and copied out whole.
bool Renderer::State::finishes_into_target() const {
    if (smoothing) return smooth_rect_program && options.target_keeps_pixels;
    return samples > 0 && (options.target_keeps_pixels || full_redraw);
}

void Renderer::State::finish_into_target(unsigned target, const std::vector<ScreenRect>& also_write) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    written_for(target, also_write, smoothing ? SMOOTH_REACH : 0);
    kept.out_valid = false;  // left behind, if there is one
    if (!smoothing) {
        glDisable(GL_SCISSOR_TEST);
        blit_rects(kept.buffer, target, kept_target.written);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, setup.size.x, setup.size.y);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const bool whole = kept_target.written.size() == 1 &&
                       kept_target.written.front() == ScreenRect{0, 0, setup.size.x, setup.size.y};
    if (whole && options.smoothing_cover && cover_surfaces(smooth_rects)) {
        clear_to_background();
        smooth_rects_from_frame(smooth_rects);
    } else {
        smooth_rects_from_frame(kept_target.written);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, setup.size.x, setup.size.y);
    glUseProgram(0);
}

// Far from every surface the picture is the background, which smoothing leaves as it is (the
// same clear, to the same 8 bits): a whole frame clears its target and smooths only the rest.
void Renderer::State::clear_to_background() {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(setup.background.r, setup.background.g, setup.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Smooths the edges or resolves the samples into the finished picture, inside what changed.
void Renderer::State::finish_pass() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (!smoothing && samples == 0) return;  // the scene itself is the picture
    ensure_out_target();
    // A picture left behind by frames finished straight into their target is made whole again.
    const bool whole = full_redraw || !kept.out_valid;
    kept.out_valid = true;
    if (smoothing) {
        glBindFramebuffer(GL_FRAMEBUFFER, kept.out_buffer);
        glViewport(0, 0, setup.size.x, setup.size.y);
        if (smooth_rect_program) {
            if (!whole) {
                // Every changed rectangle, a few pixels wider, in one draw.
                smooth_rects.clear();
                for (const ScreenRect& r : redraw)
                    smooth_rects.push_back(r.grown(SMOOTH_REACH).clipped(setup.size));
            } else if (options.smoothing_cover && cover_surfaces(smooth_rects)) {
                clear_to_background();
            } else {
                smooth_rects.assign(1, ScreenRect{0, 0, setup.size.x, setup.size.y});
            }
            smooth_rects_from_frame(smooth_rects);
        } else {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, kept.texture);
            glUseProgram(smooth_program);
            glUniform1i(smooth_frame, 0);
            glUniform2f(smooth_texel, 1.0f / static_cast<float>(setup.size.x),
                        1.0f / static_cast<float>(setup.size.y));
            glBindVertexArray(smooth_vertex_array);
            stats.smoothed_fraction = whole ? 1.0f : stats.redrawn_fraction;
            if (whole) {
                glDrawArrays(GL_TRIANGLES, 0, 3);
            } else {
                glEnable(GL_SCISSOR_TEST);
                for (const ScreenRect& r : redraw) {
                    scissor(r.grown(SMOOTH_REACH).clipped(setup.size));
                    glDrawArrays(GL_TRIANGLES, 0, 3);
                }
            }
            glBindVertexArray(0);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
    } else {
        glDisable(GL_SCISSOR_TEST);
        const ScreenRect view{0, 0, setup.size.x, setup.size.y};
        if (whole)
            blit_rects(kept.buffer, kept.out_buffer, &view, 1);
        else
            blit_rects(kept.buffer, kept.out_buffer, redraw);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The finished picture into the target: all of it, or, into a target that kept the last frame,
// only what changed and what the caller asked for.
void Renderer::State::present(unsigned target, const std::vector<ScreenRect>& also_write) {
    // Smoothing changed the pixels a little way around each rectangle too.
    written_for(target, also_write, smoothing ? SMOOTH_REACH : 0);
    // A draw rather than a blit, whole or not: a software rasterizer compiles its blit shader on
    // the first frame (tens of milliseconds before the first picture) and sets up each blit anew.
    if (kept.out_buffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, setup.size.x, setup.size.y);
        rect_copy.draw(kept.out_color, 0, setup.size, kept_target.written);
    } else {
        blit_rects(kept.buffer, target, kept_target.written);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, setup.size.x, setup.size.y);
    glUseProgram(0);
}

}  // namespace engine
