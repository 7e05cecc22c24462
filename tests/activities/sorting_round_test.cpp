// The sorting rounds' content: six kinds drawn from the clock, one for each
// car and round, and every fruit node where and how large the scene puts it.
#include <algorithm>
#include <cmath>
#include <set>

#include "tests/activities/sorting_fixture.h"
#include "tests/support/ClockDraw.h"
#include "tests/support/DrawnMiddle.h"

namespace sortingtest {
namespace {

using SortingRoundTest = SortingFixture;
using gametest::referenceDraw;

// Compares the scene's kinds with a reference draw made from the same clock, in order: kind 1 must
// be the first id drawn, kind 6 the last.
TEST_F(SortingRoundTest, SixDifferentKindsAreDrawnFromTheClock) {
    std::set<std::vector<int>> draws;
    for (const Launch& how : gametest::launchesOverTime(20, 300)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        // The clock is the one open() read just before creating the scene, cut to whole seconds:
        // 1234.9 gives 1234. The ids are one above the drawn numbers, hence the step up below.
        std::vector<int> expected = referenceDraw(static_cast<long>(std::floor(setUpClock())), 26, 6);
        for (int& id : expected) ++id;
        std::vector<int> kinds;
        for (int kind = 1; kind <= 6; ++kind) kinds.push_back(view().kindId(kind));
        EXPECT_EQ(kinds, expected);
        // No two cars ask for one kind, and no kind comes back.
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 6u);
        draws.insert(kinds);
    }
    // Equal draws collapse in the set, so at least 16 different ones must come up. The same six
    // ids in another order count as different.
    EXPECT_GT(draws.size(), 15u);
}

struct Scales {
    float belt, carried;
};
// By fruit id: 1..9 and 11; 12, 15, 16, 19, 23, 24; the rest.
Scales expectedScales(int id) {
    if (id <= 9 || id == 11) return {0.6f, 0.6f};
    for (int small : {12, 15, 16, 19, 23, 24})
        if (id == small) return {0.3f, 0.4f};
    // Id 10 lands here too, between the two parts of the first row: 0.5 on the belt and 0.4 when
    // carried.
    return {0.5f, 0.4f};
}

TEST_F(SortingRoundTest, EveryFruitNodeStandsWhereAndAsLargeAsItsPartSays) {
    std::set<float> beltScales;
    for (const Launch& how : gametest::launchesOverTime(8, 400)) {
        SCOPED_TRACE(how.clock);
        open(how);
        for (int kind = 1; kind <= 6; ++kind) {
            SCOPED_TRACE(kind);
            const int id = view().kindId(kind);
            const std::string body = "Fruit_" + std::to_string(id) + "_1.png";
            const eng::Sprite* car = view().car(kind <= 3 ? 0 : 1).body();

            const eng::Sprite* sign = view().kindSign(kind);
            EXPECT_EQ(sign->file(), body);
            EXPECT_EQ(sign->parent(), car);
            // 0.23, or larger where that would draw the sign under 38 units
            // across; what it draws is centred on the board at (435, 110).
            const eng::Rect drawn = *eng::Pictures::instance().drawnBox(sign->file());
            EXPECT_FLOAT_EQ(sign->scale(), std::max(0.23f, 38 / drawn.size.width));
            EXPECT_GE(drawn.size.width * sign->scale(), 36);
            const eng::Vec2 middle = gametest::drawnMiddle(sign);
            EXPECT_NEAR(middle.x, 435, 1e-3);
            EXPECT_NEAR(middle.y, 110, 1e-3);
            EXPECT_EQ(sign->localZOrder(), 0);

            const eng::Sprite* copy = view().carriedCopy(kind);
            EXPECT_EQ(copy->file(), body);
            EXPECT_EQ(copy->position(), kOffScreen);
            EXPECT_EQ(copy->anchorPoint(), eng::Vec2(0.5f, 0));
            EXPECT_FLOAT_EQ(copy->scale(), expectedScales(id).carried);
            EXPECT_EQ(copy->localZOrder(), 10);

            for (int seat = 0; seat < 3; ++seat) {
                const eng::Sprite* s = view().seatFruit(kind, seat);
                EXPECT_EQ(s->file(), body);
                EXPECT_EQ(s->parent(), car);
                EXPECT_EQ(s->position(), eng::Vec2(320.0f + 70.0f * static_cast<float>(seat), 190));
                EXPECT_FLOAT_EQ(s->scale(), 0.33f);
                EXPECT_EQ(s->localZOrder(), -1);  // behind the car picture
                EXPECT_FALSE(s->isVisible());
            }
        }
        for (int round = 1; round <= 3; ++round) {
            for (int number = 1; number <= 6; ++number) {
                const eng::Sprite* f = view().beltFruit(round, number);
                const int id = view().kindId(number % 2 == 1 ? round : round + 3);
                EXPECT_EQ(f->file(), "Fruit_" + std::to_string(id) + "_1.png");
                EXPECT_FLOAT_EQ(f->scale(), expectedScales(id).belt);
                beltScales.insert(f->scale());
                EXPECT_EQ(f->localZOrder(), 1);
                EXPECT_TRUE(f->isVisible());
            }
        }
        // The copies in the kind order 1, 4, 2, 5, 3, 6: later ones drawn on top.
        const auto& drawn = view().children();
        std::vector<int> order;
        for (const eng::Node* n : drawn)
            for (int kind = 1; kind <= 6; ++kind)
                if (n == view().carriedCopy(kind)) order.push_back(kind);
        EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 5, 3, 6}));
    }
    EXPECT_EQ(beltScales.size(), 3u);  // every row of the table was met
}

}  // namespace
}  // namespace sortingtest
