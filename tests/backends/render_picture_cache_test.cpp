// The window's pictures: decoded ahead on background threads when asked,
// kept within a budget, the least recently used let go first, and never one
// the frame being drawn still uses.
#include "backends/draw/PictureCache.h"
#include "tests/backends/render_fixture.h"

namespace {

class PictureCacheTest : public rendertest::RenderFixture {
protected:
    // 64 x 64 ARGB: 16 KiB decoded.
    static constexpr std::size_t kPictureBytes = 64 * 64 * 4;
    std::string tile(const std::string& name) { return picture(name, 64, 64, rendertest::kRed); }
};

TEST_F(PictureCacheTest, PrefetchedPicturesBecomeReadyWithoutBeingDrawn) {
    const std::vector<std::string> files{tile("a.png"), tile("b.png"), tile("c.png"), "not there.png"};
    win::PictureCache cache;
    EXPECT_FALSE(cache.ready(files));
    cache.prefetch(files);
    for (int tries = 0; tries < 2000 && !cache.ready(files); ++tries) SDL_Delay(1);
    ASSERT_TRUE(cache.ready(files));
    EXPECT_EQ(cache.bytes(), 3 * kPictureBytes);
    const win::Picture& a = cache.get("a.png");
    EXPECT_EQ(a.width, 64);
    EXPECT_FALSE(a.missing());
    EXPECT_TRUE(a.opaque);
    EXPECT_TRUE(cache.get("not there.png").missing());
}

TEST_F(PictureCacheTest, AskedForWhileStillDecodingItWaitsForThatDecode) {
    win::PictureCache cache;
    cache.prefetch({tile("a.png")});
    EXPECT_EQ(cache.get("a.png").height, 64);  // whether or not the thread was done
    EXPECT_EQ(cache.bytes(), kPictureBytes);
}

TEST_F(PictureCacheTest, OverItsBudgetTheLeastRecentlyUsedGoFirst) {
    win::PictureCache cache(nullptr, 2 * kPictureBytes);
    for (const char* name : {"a.png", "b.png", "c.png"}) tile(name);
    cache.get("a.png");
    cache.endFrame();
    cache.get("b.png");
    cache.endFrame();
    cache.get("a.png");  // a is newer than b now
    cache.get("c.png");
    cache.endFrame();
    EXPECT_EQ(cache.bytes(), 2 * kPictureBytes) << "b went";
    EXPECT_TRUE(cache.ready({"a.png", "c.png"}));
    EXPECT_FALSE(cache.ready({"b.png"}));
    EXPECT_EQ(cache.get("b.png").width, 64) << "and comes back when it is used again";
}

TEST_F(PictureCacheTest, WhatTheFrameUsesStaysThoughItIsOverTheBudget) {
    win::PictureCache cache(nullptr, kPictureBytes);
    for (const char* name : {"a.png", "b.png", "c.png"}) cache.get(tile(name));
    cache.endFrame();
    EXPECT_EQ(cache.bytes(), 3 * kPictureBytes);
    cache.get("c.png");
    cache.endFrame();
    EXPECT_EQ(cache.bytes(), kPictureBytes);
    EXPECT_TRUE(cache.ready({"c.png"}));
}

}  // namespace
