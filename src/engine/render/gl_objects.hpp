// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GL object names owned by CPU-side resources that may die when no context is current (a mesh
// released at exit, a renderer destroyed after its window). Their names wait in a queue that the
// renderer empties on its next frame, when the context is current.
//
// Shared meshes outlive any one context (the primitive cache lives for the whole run), so every GPU
// copy remembers the context generation it was made in: after `end_context` a copy from the old
// context is made again, and its old names are never deleted in the new context.
#include "engine/render/gl_api.hpp"

namespace engine::gl {

// The generation of the current context; starts at 1.
unsigned context_generation();
// The renderer's context is going away: names made so far belong to it alone.
void end_context();

void defer_delete_buffer(GLuint name, unsigned generation);
void defer_delete_vertex_array(GLuint name, unsigned generation);
// Deletes everything queued in the current generation. Needs the context that made the names.
void flush_deferred_deletes();

}  // namespace engine::gl
