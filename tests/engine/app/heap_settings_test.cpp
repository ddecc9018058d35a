// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/heap_settings.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A draw's worth of buffers: several blocks held at once, touched, then all freed. The page faults
// of the rounds after the first are what a frame pays when freed memory went back to the system.
long faults_of_later_rounds(int blocks, std::size_t bytes) {
    constexpr int ROUNDS = 4;
    long later = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        const long before = minor_faults();
        std::vector<void*> held;
        for (int b = 0; b < blocks; ++b) {
            held.push_back(std::malloc(bytes));
            std::memset(held.back(), round + 1, bytes);
        }
        for (void* block : held) std::free(block);
        if (round > 0) later += minor_faults() - before;
    }
    return later;
}

TEST(HeapSettings, FreedBlocksAreReusedWithoutFreshPages) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the GNU C library's own allocator has these settings";
#else
    engine::keep_freed_memory_between_frames();
    // Each case touches 1,536 to 6,144 fresh pages a round when the freed memory is given back.
    EXPECT_LT(faults_of_later_rounds(6, 1u << 20), 64);
    EXPECT_LT(faults_of_later_rounds(3, 8u << 20), 64);
#endif
}

}  // namespace
