// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/heap_settings.hpp"

#include <cstdlib>  // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void keep_freed_memory_between_frames() {
#if defined(__GLIBC__)
    // Setting either one turns off the allocator's own adjustment of both, so both are set: a
    // trim threshold alone would leave big blocks on mappings of their own, unmapped on free.
    constexpr int KEPT_FREE = 64 << 20;
    constexpr int OWN_MAPPING_FROM = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE);
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_FROM);
#endif
}

void give_back_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
