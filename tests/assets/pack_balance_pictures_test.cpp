// The comparing activity's balance and cart, pixel by pixel: the pans stand
// on the beam's ends, the stones pile up in the left pan without a gap, and
// neither the pan's front nor the cart's near panel hides a group of fruits
// weighed or riding (only their feet).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "tests/assets/pack_pixels.h"

using namespace packtest;

namespace {

// In the beam's own space (its lower-left corner at 0, 0).
constexpr eng::Vec2 kBeamCentre{178, 28};
constexpr std::array<eng::Vec2, 2> kPans{{{7, 77}, {345, 77}}};
constexpr std::array<eng::Vec2, 5> kStoneSpots{{{7, 96}, {7, 142}, {7, 181}, {7, 213}, {7, 237}}};

TEST(BalancePictures, EachPanStandsOnAPostAtTheBeamsEnd) {
    const Pixels beam = load("W4_CMPWSPart2.png");
    const Pixels pan = load("W4_CMPWSPart3.png");
    const Pixels front = load("W4_CMPWSPart4.png");
    ASSERT_TRUE(beam.data && pan.data && front.data);
    EXPECT_EQ(beam.w, 356);  // the level beam puts its right pan under the pan front (412, 515)
    for (const eng::Vec2& at : kPans) {
        // From the bar up to the pan's rim: the beam's post, the pan's stem, its bowl.
        int gaps = 0;
        for (float y = kBeamCentre.y; y <= at.y; y += 1) {
            const eng::Vec2 p{at.x, y};
            gaps += beam.alphaAt(kBeamCentre, p) == 0 && pan.alphaAt(at, p) == 0 && front.alphaAt(at, p) == 0;
        }
        EXPECT_EQ(gaps, 0) << "pan at x " << at.x;
    }
    const Pixels stand = load("W4_CMPWSPart1.png");
    ASSERT_TRUE(stand.data);
    EXPECT_EQ(stand.alphaAt({240, 439}, {245, 466}), 255);  // the knob covers the pivot
}

TEST(BalancePictures, TheStonesPileUpInTheLeftPanWithoutAGap) {
    std::array<Pixels, 5> stones;
    for (int j = 0; j < 5; ++j) {
        stones[static_cast<std::size_t>(j)] = load("W4_CMPStone" + std::to_string(j + 1) + ".png");
        ASSERT_TRUE(stones[static_cast<std::size_t>(j)].data) << j;
    }
    const auto covered = [&](eng::Vec2 p) {
        for (std::size_t j = 0; j < stones.size(); ++j)
            if (stones[j].alphaAt(kStoneSpots[j], p) > 0) return true;
        return false;
    };
    // Up the middle of the pile, from the first stone's foot to the top of
    // the last; a stone may be drawn lower than its spot, but each one above
    // the one it rests on.
    const auto drawnSpan = [&](std::size_t j) {
        const Pixels& p = stones[j];
        float low = 1e9f, high = -1e9f;
        for (float y = kStoneSpots[j].y - p.h / 2.0f; y <= kStoneSpots[j].y + p.h / 2.0f; y += 1)
            if (p.alphaAt(kStoneSpots[j], {7, y}) > 0) low = std::min(low, y), high = std::max(high, y);
        return std::pair{low, high};
    };
    for (std::size_t j = 1; j < stones.size(); ++j)
        EXPECT_GT(drawnSpan(j).second, drawnSpan(j - 1).second) << "stone " << j + 1 << " is not on stone " << j;
    const float foot = drawnSpan(0).first, top = drawnSpan(4).second;
    for (float y = foot; y <= top; y += 1) EXPECT_TRUE(covered({7, y})) << y;
    // The first stone's foot lies behind the pan's front: it sits in the pan.
    const Pixels front = load("W4_CMPWSPart4.png");
    ASSERT_TRUE(front.data);
    EXPECT_GT(front.alphaAt(kPans[0], {7, foot}), 0);
}

struct Seat {
    const char* name;
    const char* cover;   // the picture drawn over the group
    eng::Vec2 coverAt;   // its centre, in the layer
    eng::Vec2 trayAt;    // the group's tray, in the layer
    float trayScale;
    float feet;          // of a fruit's height, the part the cover may hide
    eng::Vec2 solid;     // a point the cover shows, just under the group's feet
};
constexpr Seat kSeats[] = {
    {"in the pan", "W4_CMPWSPart4.png", {412, 515}, {410, 535}, 0.8f, 0.15f, {410, 515}},
    {"in the cart", "W4_CMPShop2.png", {405, 0}, {346, 33}, 1.5f, 0.34f, {346, 24}},
};
struct Spot { float x, y; };
// Where the fruits of a group of 1..5 stand on their tray.
const std::vector<Spot> kGroupSpots[] = {
    {{30, 0}},
    {{5, 0}, {55, 0}},
    {{0, 0}, {30, 0}, {60, 0}},
    {{-10, 20}, {15, 0}, {45, 20}, {70, 0}},
    {{-30, 0}, {0, 20}, {30, 0}, {60, 20}, {90, 0}},
};

TEST(BalancePictures, TheGroupWeighedOrRidingShowsAboveItsFeet) {
    const auto tray = packedSize("W4_BlankImg.png");
    ASSERT_TRUE(tray);
    for (const Seat& seat : kSeats) {
        const Pixels cover = load(seat.cover);
        ASSERT_TRUE(cover.data) << seat.cover;
        const eng::Vec2 corner{seat.trayAt.x - tray->width * seat.trayScale / 2,
                               seat.trayAt.y - tray->height * seat.trayScale / 2};
        for (int id = 1; id <= 26; ++id) {
            const auto size = packedSize("Fruit_" + std::to_string(id) + "_1.png");
            ASSERT_TRUE(size) << id;
            const float s = 0.4f * seat.trayScale;
            for (const auto& group : kGroupSpots) {
                for (const Spot& spot : group) {
                    const eng::Vec2 foot = corner + eng::Vec2{spot.x, spot.y} * seat.trayScale;
                    const eng::Rect box = placedBox(*size, foot, s, s, 0.5f, 0);
                    int hidden = 0;
                    for (float x = box.minX() + 0.5f; x < box.maxX(); x += 2)
                        for (float y = box.minY() + box.size.height * seat.feet; y < box.maxY(); y += 2)
                            hidden += cover.alphaAt(seat.coverAt, {x, y}) > 0 ? 1 : 0;
                    EXPECT_EQ(hidden, 0) << seat.name << ": fruit " << id << " of a group of " << group.size()
                                         << " at " << spot.x << ", " << spot.y;
                }
            }
        }
        // The cover itself is there, under the group.
        EXPECT_EQ(cover.alphaAt(seat.coverAt, seat.solid), 255) << seat.name;
    }
}

}  // namespace
