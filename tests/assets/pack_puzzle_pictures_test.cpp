// The puzzle pictures play as they look: on every dish each half of a card
// lies in its own tap zone, the two right halves join into the puzzle's own
// fruit, and every wrong half is plainly another fruit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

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
struct Dish {
    eng::Vec2 base;
    std::array<eng::Vec2, 2> zones;  // upper, lower
};
constexpr std::array<Dish, 3> kDishes{{
    {{277, 534}, {{{251.97f, 568.32f}, {256.77f, 395.26f}}}},
    {{777, 534}, {{{758.6f, 589.82f}, {763.39f, 404.48f}}}},
    {{527, 234}, {{{505.28f, 272.38f}, {508.16f, 95.23f}}}},
}};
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

// First and one past the last row holding a drawn pixel.
std::pair<int, int> drawnRows(const Pixels& p) {
    int first = p.h, last = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (drawn(p, x, y)) {
                first = std::min(first, y);
                last = y;
            }
    return {first, last + 1};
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

TEST(PuzzlePictures, EachHalfLiesInItsOwnTapZoneOnEveryDish) {
    const auto button = packedSize("Setting_LevelButton.png");
    ASSERT_TRUE(button);
    for (std::size_t k = 0; k < kDishes.size(); ++k) {
        std::array<eng::Rect, 6> zones;  // upper zones of dishes 1..3, then lower ones
        for (std::size_t d = 0; d < kDishes.size(); ++d)
            for (std::size_t h = 0; h < 2; ++h) zones[h * 3 + d] = placedBox(*button, kDishes[d].zones[h], 3, 1.5f);
        for (int p = 1; p <= 9; ++p) {
            const eng::Vec2 at = kDishes[k].base + kPuzzles[static_cast<std::size_t>(p - 1)].pictureOffset;
            for (int half = 0; half < 2; ++half) {
                const std::size_t own = static_cast<std::size_t>(half) * 3 + k;
                for (int v = 1; v <= 3; ++v) {
                    const std::string file = candidate(p, half, v);
                    SCOPED_TRACE(testing::Message() << file << " on dish " << k + 1);
                    const Pixels pic = load(file);
                    ASSERT_TRUE(pic.data);
                    int total = 0, elsewhere = 0;
                    eng::Vec2 sum{};
                    for (int y = 0; y < pic.h; ++y) {
                        for (int x = 0; x < pic.w; ++x) {
                            if (!drawn(pic, x, y)) continue;
                            const eng::Vec2 q = pic.pointOf(at, x, y);
                            ++total;
                            sum = sum + q;
                            for (std::size_t z = 0; z < zones.size(); ++z)
                                elsewhere += z != own && zones[z].containsPoint(q) ? 1 : 0;
                        }
                    }
                    ASSERT_GT(total, 0);
                    // A tap on a half never changes another one, and a tap
                    // at its middle changes it.
                    EXPECT_EQ(elsewhere, 0);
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

}  // namespace
