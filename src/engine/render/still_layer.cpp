// SPDX-License-Identifier: GPL-3.0-or-later
// The still layer. In home play the camera rests and almost everything stands still: the kitten and
// a few flowers move. Once the view and the still surfaces have stayed the same for two frames, the
// still surfaces are drawn once into a layer of their own (colour and depth, shaded with the cached
// shadow map of still casters). A partial frame then copies the layer back into each changed
// rectangle and draws over it only the moving surfaces and the still ones their shadows can reach,
// instead of everything that covers the rectangle. Each pixel still comes out as a whole redraw
// makes it: the nearest surface, shaded with every shadow that falls on it.
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/renderer_state.hpp"

namespace engine {

namespace {

// A surface that moved within this many frames counts as moving: it is drawn into the shadow map
// every frame and kept out of the still layer, instead of forcing both to be drawn again.
constexpr long SETTLE_FRAMES = 8;

// How far a surface's shadow lookups reach beyond its own box, in shadow-map texels: the push
// along the normal (at most 1.35 × 1.5 texels) and the filter's half-texel taps, rounded up.
constexpr int LOOKUP_REACH = 4;

}  // namespace

// Which surfaces moved lately, and a key of everything the still ones are and look like.
void Renderer::State::classify_motion() {
    item_moving.assign(main_items.size(), 0);
    uint64_t key = HASH_START;
    for (size_t i = 0; i < main_items.size(); ++i) {
        const DrawItem& item = main_items[i];
        Motion& m = motion[item.node];
        if (m.seen_frame != frame) {
            if (m.seen_frame >= 0 && (m.model != item.data.model || m.pose != item.pose))
                m.changed_frame = frame;
            m.model = item.data.model;
            m.pose = item.pose;
            m.seen_frame = frame;
        }
        // A skinned shape holding its pose stands as still as any other.
        const bool moving = frame - m.changed_frame < SETTLE_FRAMES;
        item_moving[i] = moving ? 1 : 0;
        if (moving) continue;
        key = hash_bytes(key, &item.node, sizeof item.node);
        key = hash_bytes(key, &item.mesh, sizeof item.mesh);
        key = hash_bytes(key, &item.first_index, sizeof item.first_index);
        key = hash_bytes(key, &item.index_count, sizeof item.index_count);
        const char flags[2] = {item.mirrored ? char(1) : char(0), item.casts_shadow ? char(1) : char(0)};
        key = hash_bytes(key, flags, sizeof flags);
        key = hash_bytes(key, &item.data, sizeof item.data);
        key = hash_bytes(key, &item.pose, sizeof item.pose);
    }
    layer.still_key = key;
    if (frame % 120 == 0)
        std::erase_if(motion, [&](const auto& entry) { return frame - entry.second.seen_frame > 60; });
}

// Whether this partial frame is built on the still layer (drawing the layer first if it is out of
// date and may be drawn now), and what each rectangle then draws.
void Renderer::State::plan_layers() {
    layer.in_use = layer.build = false;
    layer.partial_run = full_redraw ? 0 : layer.partial_run + 1;
    const bool settled = layer.still_key == layer.last_key;
    layer.last_key = layer.still_key;
    // Multisampled frames keep the old way: a layer would have to be multisampled too.
    if (full_redraw || samples > 0 || !options.still_layer) layer.valid = false;
    if (layer.valid && layer.drawn_key == layer.still_key) {
        layer.in_use = true;
    } else if (!full_redraw && samples == 0 && options.still_layer) {
        // Only once the view and the still surfaces stood for a frame already: while the camera
        // glides or things settle, a layer would be drawn for a single frame's use.
        layer.build = layer.in_use = settled && layer.partial_run >= 2 && ensure_layer_target();
    }
    if (!layer.in_use) {
        gather_rect_items();
        return;
    }
    stats.layered = true;

    if (layer.build) {
        layer.items.clear();
        const ScreenRect view{0, 0, setup.size.x, setup.size.y};
        for (size_t i = 0; i < main_items.size(); ++i)
            if (!item_moving[i] && item_rects[i].overlaps(view)) layer.items.push_back(main_items[i]);
    }
    layer.rect_receivers.resize(redraw.size());
    layer.rect_moving.resize(redraw.size());
    for (size_t r = 0; r < redraw.size(); ++r) {
        layer.rect_receivers[r].clear();
        layer.rect_moving[r].clear();
    }
    for (size_t i = 0; i < main_items.size(); ++i) {
        const DrawItem& item = main_items[i];
        bool receives = false;
        if (!item_moving[i] && !shadows.covered.empty()) {
            // A still surface takes a moving shadow only where its lookups reach a patch of the
            // map the moving casters drew into.
            const render_detail::TexelRect box = texel_box(item.world_min, item.world_max, LOOKUP_REACH);
            receives =
                std::any_of(shadows.covered.begin(), shadows.covered.end(),
                            [&](const render_detail::TexelRect& patch) { return box.overlaps(patch); });
        }
        if (!item_moving[i] && !receives) continue;
        for (size_t r = 0; r < redraw.size(); ++r)
            if (item_rects[i].overlaps(redraw[r]))
                (item_moving[i] ? layer.rect_moving : layer.rect_receivers)[r].push_back(item);
    }
}

bool Renderer::State::ensure_layer_target() {
    if (layer.buffer) return true;
    // Textures, so each changed rectangle gets the layer back in one draw; the depth a float, as
    // the frame's is, so it comes back exactly and a still surface drawn again matches it.
    auto texture = [&](GLenum internal, GLenum format, GLenum type) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), kept.size.x, kept.size.y, 0, format,
                     type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return name;
    };
    layer.color = texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    layer.depth = texture(GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &layer.buffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.buffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.depth, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete) return true;
    glDeleteFramebuffers(1, &layer.buffer);
    glDeleteTextures(1, &layer.color);
    glDeleteTextures(1, &layer.depth);
    layer.buffer = layer.color = layer.depth = 0;
    return false;
}

// The scene pass of a layered frame: the layer drawn if it must be, copied into each rectangle,
// then what the moving shadows fall on and what moves drawn over it.
void Renderer::State::draw_layered_rects() {
    int& calls = stats.draw_calls;
    if (layer.build) {
        glBindFramebuffer(GL_FRAMEBUFFER, layer.buffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        set_lit_uniforms(&shadows.still);
        draw_batches(layer.items, layer.first, false, calls, &facing_plan.layer);
        stats.instances += static_cast<int>(layer.items.size());
        layer.valid = true;
        layer.drawn_key = layer.still_key;
        stats.still_layer_drawn = true;
    }
    // The layer back into every rectangle at once, colour and depth.
    glBindFramebuffer(GL_FRAMEBUFFER, kept.buffer);
    glDisable(GL_CULL_FACE);
    rect_copy.draw(layer.color, layer.depth, setup.size, redraw);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    set_lit_uniforms(shadows.source);  // the copy bound textures of its own
    glEnable(GL_SCISSOR_TEST);
    for (size_t r = 0; r < redraw.size(); ++r) {
        glScissor(redraw[r].x0, redraw[r].y0, redraw[r].x1 - redraw[r].x0, redraw[r].y1 - redraw[r].y0);
        // A still surface drawn again lands on exactly the depth the layer holds for it.
        glDepthFunc(GL_LEQUAL);
        draw_batches(layer.rect_receivers[r], layer.receivers_first[r], false, calls,
                     &facing_plan.receivers[r]);
        glDepthFunc(GL_LESS);
        draw_batches(layer.rect_moving[r], layer.rect_moving_first[r], false, calls, &facing_plan.moving[r]);
        stats.instances += static_cast<int>(layer.rect_receivers[r].size() + layer.rect_moving[r].size());
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
