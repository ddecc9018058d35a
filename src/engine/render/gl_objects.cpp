// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/gl_objects.hpp"

#include <mutex>
#include <vector>

namespace engine::gl {

namespace {

// Holds the names of dead GL objects under a mutex until a flush deletes them, and counts
// contexts. Names enter only with the current generation, and ending a context empties both lists
// before raising the count, so a flush meets names of one generation.
struct Queue {
    std::mutex lock;
    unsigned generation = 1;
    std::vector<GLuint> buffers;
    std::vector<GLuint> vertex_arrays;
};

Queue& queue() {
    static Queue* q = new Queue;  // never destroyed: meshes may be released after static teardown
    return *q;
}

}  // namespace

unsigned context_generation() {
    std::lock_guard guard(queue().lock);
    return queue().generation;
}

void end_context() {
    Queue& q = queue();
    std::lock_guard guard(q.lock);
    // What is still queued dies with its context.
    q.buffers.clear();
    q.vertex_arrays.clear();
    ++q.generation;
}

void defer_delete_buffer(GLuint name, unsigned generation) {
    std::lock_guard guard(queue().lock);
    // Reads the field directly because context_generation() would lock the same non-recursive
    // mutex again. A name from generation 1 arriving at generation 2 is dropped: its number may
    // now belong to another object.
    if (name && generation == queue().generation) queue().buffers.push_back(name);
}

void defer_delete_vertex_array(GLuint name, unsigned generation) {
    std::lock_guard guard(queue().lock);
    if (name && generation == queue().generation) queue().vertex_arrays.push_back(name);
}

void flush_deferred_deletes() {
    Queue& q = queue();
    std::lock_guard guard(q.lock);
    if (!q.vertex_arrays.empty())
        glDeleteVertexArrays(static_cast<GLsizei>(q.vertex_arrays.size()), q.vertex_arrays.data());
    if (!q.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(q.buffers.size()), q.buffers.data());
    q.vertex_arrays.clear();
    q.buffers.clear();
}

}  // namespace engine::gl
