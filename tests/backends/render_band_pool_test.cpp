// The drawing threads: made once, each band of a frame drawn exactly once,
// frame after frame, and none at all on one core.
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

#include "backends/draw/BandPool.h"

namespace {

TEST(BandPool, EveryBandOnceInEveryRound) {
    win::BandPool pool(3);
    ASSERT_EQ(pool.bands(), 4);
    std::vector<std::atomic<int>> hits(4);
    constexpr int kRounds = 2000;  // frames in a row reuse the same threads
    for (int round = 0; round < kRounds; ++round) {
        pool.run(round % 2 ? 4 : 2, [&](int band) { hits[static_cast<std::size_t>(band)]++; });
    }
    EXPECT_EQ(hits[0], kRounds);
    EXPECT_EQ(hits[1], kRounds);
    EXPECT_EQ(hits[2], kRounds / 2);
    EXPECT_EQ(hits[3], kRounds / 2);
}

TEST(BandPool, OneCoreDrawsEverythingOnTheCallersThread) {
    win::BandPool pool(0);
    EXPECT_EQ(pool.bands(), 1);
    const std::thread::id caller = std::this_thread::get_id();
    int calls = 0;
    pool.run(3, [&](int band) {
        EXPECT_EQ(band, 0);
        EXPECT_EQ(std::this_thread::get_id(), caller);
        ++calls;
    });
    EXPECT_EQ(calls, 1) << "asked for more bands than there are: as many as there are";
}

#if defined(__linux__)
// Pinned to one core (as the benchmarks run) there is nobody to share with.
TEST(BandPool, PinnedToOneCoreCountsOneCore) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(win::BandPool::usableCores(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(win::BandPool::usableCores(), static_cast<unsigned>(CPU_COUNT(&before)));
}
#endif

}  // namespace
