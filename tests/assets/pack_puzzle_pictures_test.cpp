// The puzzle pictures play as they look: on every dish each half of a card
// lies in its own tap zone, the two right halves join into the puzzle's own
// fruit, every wrong half is plainly another fruit, and the fruit a card
// shows is as big as the living fruit that takes its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "activities/W4_PuzzleView.h"
#include "tests/assets/pack_pixels.h"

using namespace packtest;

namespace {

// The play's numbers: each puzzle's fruit, the candidates that solve its
// upper and lower half, and where its picture stands from a dish's base point.
struct Puzzle {
    int fruitId;
    std::array<int, 2> targets;
    eng::Vec2 pictureOffset;
};
constexpr std::array<Puzzle, 9> kPuzzles{{
    {23, {3, 2}, {0, 0}},    {7, {2, 3}, {0, 0}},      {20, {2, 3}, {0, 0}},
    {4, {3, 2}, {-15, -50}}, {17, {2, 3}, {-5, 20}},   {26, {3, 2}, {-15, -50}},
    {24, {2, 3}, {0, 0}},    {16, {2, 3}, {-5, -40}},  {5, {3, 2}, {-15, -50}},
}};
constexpr std::array<eng::Vec2, 3> kDishBases{{{277, 534}, {777, 534}, {527, 234}}};
constexpr std::array<const char*, 2> kHalves{"_UP", "_DP"};

std::string candidate(int p, int half, int v) {
    return "W4_PZPuzzle" + std::to_string(p) + kHalves[static_cast<std::size_t>(half)] + std::to_string(v) + ".png";
}

// A pixel counts as drawn from half opacity up.
bool drawn(const Pixels& p, int x, int y) { return p.rgba(x, y)[3] >= 128; }

struct Colour {
    double r = 0, g = 0, b = 0;
    double distance(const Colour& o) const { return std::hypot(r - o.r, g - o.g, b - o.b); }
};

// The mean colour of the drawn pixels in rows [from, to), `over` laid on `under`.
Colour meanColour(const Pixels& under, const Pixels* over, int from, int to) {
    Colour sum;
    int count = 0;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < under.w; ++x) {
            const unsigned char* u = under.rgba(x, y);
            const unsigned char* o = over ? over->rgba(x, y) : nullptr;
            const double a = o ? o[3] / 255.0 : 0;
            if (std::max<int>(u[3], o ? o[3] : 0) < 128) continue;
            sum.r += o ? o[0] * a + u[0] * (1 - a) : u[0];
            sum.g += o ? o[1] * a + u[1] * (1 - a) : u[1];
            sum.b += o ? o[2] * a + u[2] * (1 - a) : u[2];
            ++count;
        }
    }
    if (count) sum = {sum.r / count, sum.g / count, sum.b / count};
    return sum;
}

// The drawn pixels' box: first and one past the last column and row.
struct DrawnBox {
    int left, top, right, bottom;
};
DrawnBox drawnBox(const Pixels& p) {
    DrawnBox box{p.w, p.h, 0, 0};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (drawn(p, x, y)) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), y + 1};
    return box;
}

// First and one past the last row holding a drawn pixel.
std::pair<int, int> drawnRows(const Pixels& p) {
    const DrawnBox box = drawnBox(p);
    return {box.top, box.bottom};
}

// First and last drawn column of row y.
std::pair<int, int> drawnSpan(const Pixels& p, int y) {
    int first = -1, last = -1;
    for (int x = 0; x < p.w; ++x)
        if (drawn(p, x, y)) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

// The play's tap zones: its hit picture grown to a half card on each side of
// the cut.
std::array<eng::Rect, 6> playZones(eng::Size button) {
    std::array<eng::Rect, 6> zones;  // upper zones of dishes 1..3, then lower ones
    for (std::size_t d = 0; d < kDishBases.size(); ++d) {
        for (int h = 0; h < 2; ++h) {
            const W4_PuzzleView::Half half = h == 0 ? W4_PuzzleView::kUpper : W4_PuzzleView::kLower;
            zones[static_cast<std::size_t>(h) * 3 + d] = placedBox(button, puzzle::kDishes[d].zone(half),
                                                                   puzzle::kZoneScaleX,
                                                                   puzzle::kZoneScaleY);
        }
    }
    return zones;
}

TEST(PuzzlePictures, EachHalfLiesInItsOwnTapZoneOnEveryDish) {
    const auto button = packedSize("Setting_LevelButton.png");
    ASSERT_TRUE(button);
    const std::array<eng::Rect, 6> zones = playZones(*button);
    for (std::size_t k = 0; k < kDishBases.size(); ++k) {
        ASSERT_EQ(puzzle::kDishes[k].base, kDishBases[k]);
        for (int p = 1; p <= 9; ++p) {
            const eng::Vec2 at = kDishBases[k] + kPuzzles[static_cast<std::size_t>(p - 1)].pictureOffset;
            for (int half = 0; half < 2; ++half) {
                const std::size_t own = static_cast<std::size_t>(half) * 3 + k;
                for (int v = 1; v <= 3; ++v) {
                    const std::string file = candidate(p, half, v);
                    SCOPED_TRACE(testing::Message() << file << " on dish " << k + 1);
                    const Pixels pic = load(file);
                    ASSERT_TRUE(pic.data);
                    int total = 0, elsewhere = 0, outside = 0;
                    eng::Vec2 sum{};
                    for (int y = 0; y < pic.h; ++y) {
                        for (int x = 0; x < pic.w; ++x) {
                            if (!drawn(pic, x, y)) continue;
                            const eng::Vec2 q = pic.pointOf(at, x, y);
                            ++total;
                            sum = sum + q;
                            outside += zones[own].containsPoint(q) ? 0 : 1;
                            for (std::size_t z = 0; z < zones.size(); ++z)
                                elsewhere += z != own && zones[z].containsPoint(q) ? 1 : 0;
                        }
                    }
                    ASSERT_GT(total, 0);
                    // A tap on a half never changes another one, a tap
                    // anywhere on it changes it, and so does one at its middle.
                    EXPECT_EQ(elsewhere, 0);
                    EXPECT_EQ(outside, 0);
                    EXPECT_TRUE(zones[own].containsPoint(sum * (1.0f / static_cast<float>(total))));
                }
            }
        }
    }
}

TEST(PuzzlePictures, TheRightHalvesJoinAtOneCutAndEveryCandidateKeepsToItsSide) {
    for (int p = 1; p <= 9; ++p) {
        SCOPED_TRACE(testing::Message() << "puzzle " << p);
        const Puzzle& puzzle = kPuzzles[static_cast<std::size_t>(p - 1)];
        const Pixels up = load(candidate(p, 0, puzzle.targets[0]));
        const Pixels down = load(candidate(p, 1, puzzle.targets[1]));
        ASSERT_TRUE(up.data && down.data);
        const int cut = drawnRows(down).first;
        EXPECT_EQ(drawnRows(up).second, cut);  // they meet, with no gap and no overlap
        // The outline runs on across the cut.
        const auto above = drawnSpan(up, cut - 1), below = drawnSpan(down, cut);
        EXPECT_NEAR(above.first, below.first, 2);
        EXPECT_NEAR(above.second, below.second, 2);
        for (int v = 1; v <= 3; ++v) {
            EXPECT_LE(drawnRows(load(candidate(p, 0, v))).second, cut) << "upper " << v;
            EXPECT_GE(drawnRows(load(candidate(p, 1, v))).first, cut) << "lower " << v;
        }
    }
}

TEST(PuzzlePictures, TheRightHalvesShowThePuzzlesFruitAndTheWrongOnesAnotherColour) {
    for (int p = 1; p <= 9; ++p) {
        const Puzzle& puzzle = kPuzzles[static_cast<std::size_t>(p - 1)];
        const std::string id = std::to_string(puzzle.fruitId);
        // The fruit's own picture with its face, cut at its middle as the cards are.
        const Pixels body = load("Fruit_" + id + "_1.png");
        const Pixels face = load("Fruit_" + id + "_2.png");
        ASSERT_TRUE(body.data && face.data);
        const std::array<Colour, 2> fruit{meanColour(body, &face, 0, body.h / 2),
                                          meanColour(body, &face, body.h / 2, body.h)};
        for (int half = 0; half < 2; ++half) {
            for (int v = 1; v <= 3; ++v) {
                const std::string file = candidate(p, half, v);
                const Pixels pic = load(file);
                ASSERT_TRUE(pic.data);
                const double d = meanColour(pic, nullptr, 0, pic.h).distance(fruit[static_cast<std::size_t>(half)]);
                if (v == puzzle.targets[static_cast<std::size_t>(half)]) {
                    EXPECT_LT(d, 20) << file << " is not the fruit " << id;
                } else {
                    EXPECT_GT(d, 60) << file << " looks too much like the fruit " << id;
                }
            }
        }
    }
}

// Solving a puzzle puts its living fruit where the card was: the card's
// fruit (its two right halves together) is drawn at the living fruit's size
// on the screen, so the reward does not shrink. The living fruit's size is
// what its own picture draws, at the scale the play stands it at.
class PuzzleFruitSize : public testing::TestWithParam<int> {};

TEST_P(PuzzleFruitSize, TheCardsFruitIsAsBigAsTheLivingFruit) {
    constexpr double kTolerance = 3;  // design units: a pixel of edge at either end, at either scale
    const int p = GetParam();
    const Puzzle& puzzle = kPuzzles[static_cast<std::size_t>(p - 1)];
    const W4_PuzzleView::Puzzle& play = W4_PuzzleView::puzzle(p);
    ASSERT_EQ(play.fruitId, puzzle.fruitId);
    const Pixels body = load("Fruit_" + std::to_string(puzzle.fruitId) + "_1.png");
    const Pixels up = load(candidate(p, 0, puzzle.targets[0]));
    const Pixels down = load(candidate(p, 1, puzzle.targets[1]));
    ASSERT_TRUE(body.data && up.data && down.data);
    const DrawnBox living = drawnBox(body), upper = drawnBox(up), lower = drawnBox(down);
    const double livingTall = (living.bottom - living.top) * play.fruitScale;
    const double livingWide = (living.right - living.left) * play.fruitScale;
    const double onCardTall = lower.bottom - upper.top;
    const double onCardWide = std::max(upper.right, lower.right) - std::min(upper.left, lower.left);
    EXPECT_NEAR(onCardTall, livingTall, kTolerance) << "tall";
    EXPECT_NEAR(onCardWide, livingWide, kTolerance) << "wide";
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, PuzzleFruitSize, testing::Range(1, 10),
                         [](const testing::TestParamInfo<int>& info) { return "puzzle" + std::to_string(info.param); });

}  // namespace
