#pragma once
// GL object names owned by CPU-side resources that may die when no context is current (a mesh
// released at exit, a renderer destroyed after its window). Their names wait in a queue that the
// renderer empties on its next frame, when the context is current.
#include <epoxy/gl.h>

namespace engine::gl {

void defer_delete_buffer(GLuint name);
void defer_delete_vertex_array(GLuint name);
// Deletes everything queued so far. Needs the context that made the names.
void flush_deferred_deletes();

}  // namespace engine::gl
