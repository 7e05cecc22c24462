// A solved puzzle's living fruit comes where its card drew the fruit, so the
// reward does not jump: for each of the nine puzzles, on the dish a launch
// puts it on, the middle of what the two right halves draw on the card and
// the middle of what the living fruit draws, both read from the pack's
// pixels, lie within a few units of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/W4_PuzzleView.h"
#include "engine/Sprite.h"
#include "tests/assets/pack_pixels.h"
#include "tests/support/ActivityFixture.h"
#include "tests/support/ClockDraw.h"

namespace packtest {
namespace {

constexpr float kWithin = 3;  // units
constexpr int kOpaque = 128;
constexpr int kLaunches = 60;  // enough for every puzzle to come in a first round

// The pixels of `picture` drawn at `scale`, its anchor standing at `at`, into `box`.
void addDrawn(PointBox& box, const Pixels& picture, const eng::Sprite* sprite, eng::Vec2 at, float scale) {
    const eng::Vec2 corner = at - eng::Vec2{sprite->anchorPoint().x * picture.w, sprite->anchorPoint().y * picture.h} * scale;
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            if (picture.rgba(x, y)[3] < kOpaque) continue;
            box.add(corner + eng::Vec2{x + 0.5f, picture.h - y - 0.5f} * scale);
        }
    }
}

class PuzzleFruitPlaceTest : public gametest::AnyActivityFixture, public testing::WithParamInterface<int> {};

TEST_P(PuzzleFruitPlaceTest, TheLivingFruitStandsWhereTheCardDrewIt) {
    const int p = GetParam();
    for (const gametest::Launch& how : gametest::launchesOverTime(kLaunches, 11)) {
        W4_PuzzleView* view = openScene<W4_PuzzleView>(how);
        ASSERT_NE(view, nullptr);
        for (int dish = 0; dish < puzzle::kDishCount; ++dish) {
            if (view->puzzleOnDish(dish) != p) continue;
            SCOPED_TRACE("dish " + std::to_string(dish));
            const eng::Sprite* card = view->picture(p);
            PointBox onCard;
            for (W4_PuzzleView::Half half : {W4_PuzzleView::kUpper, W4_PuzzleView::kLower}) {
                const Pixels right = load(W4_PuzzleView::candidatePicture(half, p, W4_PuzzleView::puzzle(p).targets[half]));
                ASSERT_TRUE(right.data);
                addDrawn(onCard, right, card, card->position(), 1);
            }
            const eng::Sprite* fruit = view->fruit(p);
            const Pixels living = load(fruit->file());
            ASSERT_TRUE(living.data);
            PointBox alive;
            addDrawn(alive, living, fruit, fruit->position(), W4_PuzzleView::puzzle(p).fruitScale);
            const eng::Vec2 a = onCard.middle(), b = alive.middle();
            EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), kWithin)
                << "the card draws its fruit about (" << a.x << ", " << a.y << "), the living fruit stands about ("
                << b.x << ", " << b.y << ")";
            return;
        }
    }
    FAIL() << "puzzle " << p << " came on no dish in " << kLaunches << " launches";
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, PuzzleFruitPlaceTest, testing::Range(1, 10),
                         [](const testing::TestParamInfo<int>& info) { return "puzzle" + std::to_string(info.param); });

}  // namespace
}  // namespace packtest
