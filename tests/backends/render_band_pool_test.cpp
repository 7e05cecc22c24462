// The drawing threads: made once, each band of a frame drawn exactly once,
// frame after frame, and none at all on one core.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "backends/window/BandPool.h"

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

TEST(BandPool, TheSharedPoolFollowsTheCores) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(win::BandPool::shared().bands(), static_cast<int>(std::min(cores, win::BandPool::kMostBands)));
}

}  // namespace
