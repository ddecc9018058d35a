#include "engine/app/heap_settings.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

namespace {

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Allocates, touches and frees a block the size of a big mesh's vertex buffers; the page faults
// the second round takes are what a frame pays when freed memory went back to the system.
long faults_of_second_round(std::size_t bytes) {
    for (int round = 0;; ++round) {
        const long before = minor_faults();
        void* block = std::malloc(bytes);
        std::memset(block, round + 1, bytes);
        std::free(block);
        if (round == 1) return minor_faults() - before;
    }
}

TEST(HeapSettings, FreedBlocksAreReusedWithoutFreshPages) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the GNU C library's own allocator has these settings";
#else
    constexpr std::size_t SIZE = 8u << 20;  // 2,048 pages
    engine::keep_freed_memory_between_frames();
    EXPECT_LT(faults_of_second_round(SIZE), 64);
    EXPECT_LT(faults_of_second_round(512u << 10), 16);
#endif
}

}  // namespace
