// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the C library's allocator treats memory freed during a frame.

namespace engine {

// The software GL allocates and frees its vertex buffers on every draw. With the allocator's
// defaults the freed top of the heap goes back to the system after each one and comes back as
// fresh zeroed pages on the next, thousands of page faults a frame. This keeps up to 64 MB of
// freed memory for reuse and serves blocks up to 32 MB from the heap rather than from their own
// mappings. Called once, before the first window opens; does nothing where the C library has no
// such settings.
void keep_freed_memory_between_frames();

// Gives the freed memory kept that way back to the system: once the start's shader compiling is
// over, and whenever the game goes to sleep over a still screen.
void give_back_freed_memory();

}  // namespace engine
