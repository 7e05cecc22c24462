// Where the play depends on what a picture shows, the pixels say so: the
// fruits of a counting group can each be seen, the shape pipes are hollow
// along the tracing checkpoints, the hiding scenery covers a hidden fruit and
// lets a peeking one show, the bags are see-through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "activities/CountingTables.h"
#include "tests/assets/pack_pixels.h"

using namespace packtest;

namespace {

constexpr eng::Vec2 kScreenCentre{512, 384};

// The share of each fruit of a counting group of `count` that shows, the
// fruits drawn in the game's order (the back row, then the front row; within
// a row, later fruits over earlier ones). Counted on a fine grid of design
// points with the body and its rest face as one picture.
std::vector<double> shownShares(int id, int count) {
    const std::string n = std::to_string(id);
    const Pixels body = load("Fruit_" + n + "_1.png"), face = load("Fruit_" + n + "_2.png");
    if (!body.data || !face.data) return {};
    const float scale = id <= 9 || id == 11 ? 0.6f : 0.4f;
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int i) { return counting::spotOf(count, i).inFront; });
    const float halfW = body.w * scale / 2, high = body.h * scale, step = 0.25f;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < count; ++i) {
        const eng::Vec2 at = counting::spotOf(count, i).at;
        x0 = std::min(x0, at.x - halfW), x1 = std::max(x1, at.x + halfW);
        y0 = std::min(y0, at.y), y1 = std::max(y1, at.y + high);
    }
    std::vector<double> whole(order.size()), shown(order.size());
    for (float y = y0 + step / 2; y < y1; y += step) {
        for (float x = x0 + step / 2; x < x1; x += step) {
            double cover = 0;   // of the fruits drawn after the one in hand
            for (auto k = order.rbegin(); k != order.rend(); ++k) {
                const eng::Vec2 foot = counting::spotOf(count, *k).at;
                const eng::Vec2 sc{scale, scale};
                const double a = std::max(body.alphaAtScaled(foot, sc, {x, y}), face.alphaAtScaled(foot, sc, {x, y})) / 255.0;
                whole[static_cast<std::size_t>(*k)] += a;
                shown[static_cast<std::size_t>(*k)] += a * (1 - cover);
                cover += (1 - cover) * a;
            }
        }
    }
    std::vector<double> shares;
    for (std::size_t i = 0; i < order.size(); ++i) shares.push_back(whole[i] > 0 ? shown[i] / whole[i] : 0);
    return shares;
}

TEST(PixelLayout, EveryFruitOfACountingGroupShowsMostOfItself) {
    // A child counts the fruits on a tray: in the groups of four and five,
    // which stand 25 to 55 apart, no fruit may hide behind its neighbours.
    constexpr double kLeastShown = 0.7;
    for (int id = 1; id <= counting::kFruitKinds; ++id) {
        for (int count : {4, 5}) {
            const auto shares = shownShares(id, count);
            ASSERT_EQ(shares.size(), static_cast<std::size_t>(count)) << "fruit " << id;
            for (std::size_t i = 0; i < shares.size(); ++i)
                EXPECT_GE(shares[i], kLeastShown) << "fruit " << id << ", group of " << count << ": fruit " << i + 1
                                                  << " shows " << std::lround(shares[i] * 100) << " %";
        }
    }
}

TEST(PixelLayout, ShapePipesAreHollowAlongEveryCheckpoint) {
    // The tracing checkpoints of the three shapes: the pipe's channel (clear,
    // so the water below shows) runs through each, the water fills it.
    static constexpr std::array<std::array<eng::Vec2, 18>, 3> kCheckpoints{{
        {{{905, 493}, {894, 445}, {868, 406}, {832, 378}, {790, 359}, {742, 357}, {696, 372}, {657, 398}, {630, 440},
          {617, 486}, {622, 542}, {648, 588}, {686, 624}, {736, 640}, {786, 642}, {832, 625}, {868, 599}, {892, 560}}},
        {{{846, 636}, {858, 591}, {871, 545}, {883, 503}, {894, 457}, {898, 420}, {854, 419}, {811, 420}, {767, 420},
          {724, 419}, {679, 422}, {640, 422}, {653, 470}, {666, 516}, {679, 563}, {695, 621}, {747, 646}, {785, 647}}},
        {{{885, 631}, {886, 580}, {888, 524}, {888, 478}, {883, 423}, {833, 421}, {779, 421}, {727, 423}, {669, 426},
          {661, 483}, {661, 535}, {660, 590}, {663, 639}, {707, 644}, {747, 643}, {784, 645}, {808, 643}, {832, 644}}},
    }};
    const eng::Vec2 at{562, 384};   // where the activity puts the three pictures
    for (int shape = 1; shape <= 3; ++shape) {
        const Pixels pipe = load("W4_SVPipe" + std::to_string(shape) + ".png");
        const Pixels water = load("W4_SVWater" + std::to_string(shape) + ".png");
        ASSERT_TRUE(pipe.data && water.data);
        for (const eng::Vec2& c : kCheckpoints[static_cast<std::size_t>(shape - 1)]) {
            EXPECT_EQ(pipe.alphaAt(at, c), 0) << "shape " << shape << " pipe not hollow at " << c.x << ", " << c.y;
            EXPECT_EQ(water.alphaAt(at, c), 255) << "shape " << shape << " no water at " << c.x << ", " << c.y;
        }
    }
}

// The water of a traced shape stays inside its pipe: no water pixel lies in
// the open space around the pipe's outer edge (reached from the picture's
// border without crossing the pipe).
TEST(PixelLayout, ShapeWaterStaysInsideItsPipe) {
    for (int shape = 1; shape <= 3; ++shape) {
        const Pixels pipe = load("W4_SVPipe" + std::to_string(shape) + ".png");
        const Pixels water = load("W4_SVWater" + std::to_string(shape) + ".png");
        ASSERT_TRUE(pipe.data && water.data);
        ASSERT_EQ(pipe.w, water.w);
        ASSERT_EQ(pipe.h, water.h);
        const int w = pipe.w, h = pipe.h;
        auto alpha = [](const Pixels& p, int x, int y) {
            return p.data.get()[(static_cast<std::size_t>(y) * p.w + x) * 4 + 3];
        };
        std::vector<char> outside(static_cast<std::size_t>(w) * h, 0);
        std::vector<std::pair<int, int>> todo;
        auto reach = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return;
            char& seen = outside[static_cast<std::size_t>(y) * w + x];
            if (seen || alpha(pipe, x, y) != 0) return;
            seen = 1;
            todo.emplace_back(x, y);
        };
        for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
        for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
        }
        int spilt = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!outside[static_cast<std::size_t>(y) * w + x] || alpha(water, x, y) == 0) continue;
                if (spilt++ == 0) firstX = x, firstY = y;
            }
        }
        EXPECT_EQ(spilt, 0) << "shape " << shape << ": water outside the pipe, first at pixel " << firstX
                            << ", " << firstY;
    }
}

TEST(PixelLayout, HidingSceneryCoversAHiddenFruitAndShowsAPeekingOne) {
    // A hiding fruit turns about its centre, so a disc stands for it: at the
    // scales there fruits are about 50 units across, the farthest pixel of
    // the largest 27 from its centre, of the smallest (id 9 at 0.4) 18. Every
    // scenery picture drawn over the fruit counts.
    struct Scenery { const char* picture; eng::Vec2 at; int z; };
    static constexpr std::array<Scenery, 4> kScenery{{
        {"W4_HASBgItem1.png", kScreenCentre, 3}, {"W4_HASBgItem2.png", kScreenCentre, 5},
        {"W4_HASBgItem3.png", {712, 213}, 7},    {"W4_HASBgItem4.png", {121, 221}, 9},
    }};
    struct Spot { eng::Vec2 hide, peek; int z; };
    static constexpr std::array<Spot, 8> kSpots{{
        {{136, 222}, {206, 222}, 6}, {{959, 238}, {929, 238}, 2}, {{301, 577}, {301, 637}, 2},
        {{685, 222}, {635, 252}, 6}, {{856, 464}, {906, 504}, 2}, {{580, 410}, {530, 440}, 4},
        {{722, 569}, {772, 599}, 2}, {{222, 377}, {172, 407}, 2},
    }};
    constexpr float kLargest = 27, kSmallest = 18;
    constexpr double kLeastShown = 0.3;   // of a peeking fruit, at either size
    std::vector<Pixels> pictures;
    for (const Scenery& s : kScenery) {
        pictures.push_back(load(s.picture));
        ASSERT_TRUE(pictures.back().data) << s.picture;
    }
    for (const Spot& s : kSpots) {
        SCOPED_TRACE(testing::Message() << "the fruit hiding at " << s.hide.x << ", " << s.hide.y);
        // The most opaque scenery drawn over the fruit at p.
        const auto cover = [&](eng::Vec2 p) {
            int alpha = 0;
            for (std::size_t i = 0; i < kScenery.size(); ++i)
                if (kScenery[i].z > s.z) alpha = std::max(alpha, pictures[i].alphaAt(kScenery[i].at, p));
            return alpha;
        };
        // The share of the disc of `radius` round `centre` where `seen` holds.
        const auto share = [](eng::Vec2 centre, float radius, const std::function<bool(eng::Vec2)>& seen) {
            int in = 0, all = 0;
            for (float dy = -radius; dy <= radius; dy += 1) {
                for (float dx = -radius; dx <= radius; dx += 1) {
                    if (dx * dx + dy * dy > radius * radius) continue;
                    ++all;
                    in += seen(centre + eng::Vec2{dx, dy}) ? 1 : 0;
                }
            }
            return static_cast<double>(in) / all;
        };
        EXPECT_EQ(share(s.hide, kLargest, [&](eng::Vec2 p) { return cover(p) < 255; }), 0) << "it shows";
        for (float radius : {kLargest, kSmallest}) {
            EXPECT_GE(share(s.peek, radius, [&](eng::Vec2 p) { return cover(p) < 128; }), kLeastShown)
                << "a fruit of radius " << radius << " hardly peeks out";
        }
    }
}

TEST(PixelLayout, TheTrolleyRailRunsUnderTheRidersAndLeavesTheirFaces) {
    // The tracing activity's riders keep their centre anchor at their places
    // on the trolley. The rail, drawn over them, runs along under each one's
    // body (none starts more than 10 above it) and never over a face.
    constexpr eng::Vec2 kRail{607, 146};   // the rail's centre on the trolley
    constexpr float kMostAbove = 10;
    struct Rider { int id; float scale; eng::Vec2 at; };
    static constexpr std::array<Rider, 8> kRiders{{
        {6, 0.6f, {642, 160}}, {6, 0.6f, {523, 160}}, {6, 0.6f, {275, 160}},   // shape 1
        {27, 1, {656, 174}},   {27, 1, {522, 174}},   {27, 1, {254, 174}},     // shape 2
        {28, 1, {570, 170}},   {28, 1, {255, 170}},                            // shape 3
    }};
    const Pixels rail = load("W4_PVTrollyUP.png");
    ASSERT_TRUE(rail.data);
    for (const Rider& r : kRiders) {
        const std::string n = std::to_string(r.id);
        const Pixels body = load("Fruit_" + n + "_1.png");
        ASSERT_TRUE(body.data);
        const eng::Vec2 scale{r.scale, r.scale}, foot{r.at.x, r.at.y - body.h * r.scale / 2};
        float bodyBottom = 1e9f;   // across the middle half of the fruit
        for (int y = 0; y < body.h; ++y) {
            for (int x = body.w / 4; x < body.w * 3 / 4; ++x)
                if (body.alphaOfPixel(x, y) >= 128) bodyBottom = std::min(bodyBottom, body.pointOfScaled(x, y, foot, scale).y);
        }
        float railTop = -1e9f;
        for (float y = kRail.y - rail.h / 2.0f; y <= kRail.y + rail.h / 2.0f; y += 0.5f)
            if (rail.alphaAt(kRail, {r.at.x, y}) == 255) railTop = y;
        EXPECT_LE(bodyBottom - railTop, kMostAbove) << "fruit " << r.id << " at x " << r.at.x << " stands "
                                                    << bodyBottom - railTop << " above the rail";
        int faceHidden = 0;
        for (const std::string& f : {"Fruit_" + n + "_2.png", "Fruit_" + n + "_3.png"}) {
            const Pixels face = load(f);
            ASSERT_TRUE(face.data);
            for (int y = 0; y < face.h; ++y) {
                for (int x = 0; x < face.w; ++x)
                    if (face.alphaOfPixel(x, y) > 0 && rail.alphaAt(kRail, face.pointOfScaled(x, y, foot, scale)) > 0) ++faceHidden;
            }
        }
        EXPECT_EQ(faceHidden, 0) << "the rail runs over the face of fruit " << r.id << " at x " << r.at.x;
    }
}

TEST(PixelLayout, MatchingBoxesHideTheirFruitsWhole) {
    // Wherever a fruit, its faces included, is drawn, its box (dropped to 10
    // under the fruit's place, at 0.99 x 1.1) is opaque.
    constexpr eng::Vec2 kPlace{380.55f, 179.2f}, kBoxScale{0.99f, 1.1f};
    const Pixels box = load("W4_MTCBox1.png"), flicker = load("W4_MTCBox2.png");
    ASSERT_TRUE(box.data && flicker.data);
    for (int id = 1; id <= 20; ++id) {
        const bool big = id <= 9 || id == 11 || id == 20;
        const eng::Vec2 scale{big ? 0.6f : 0.4f, big ? 0.6f : 0.4f};
        int shows = 0;
        for (int part = 1; part <= 4; ++part) {
            const Pixels fruit = load("Fruit_" + std::to_string(id) + "_" + std::to_string(part) + ".png");
            ASSERT_TRUE(fruit.data);
            for (int y = 0; y < fruit.h; ++y) {
                for (int x = 0; x < fruit.w; ++x) {
                    if (fruit.alphaOfPixel(x, y) == 0) continue;
                    const eng::Vec2 p = fruit.pointOfScaled(x, y, kPlace, scale), boxFoot{kPlace.x, kPlace.y - 10};
                    shows += box.alphaAtScaled(boxFoot, kBoxScale, p) < 255 || flicker.alphaAtScaled(boxFoot, kBoxScale, p) < 255;
                }
            }
        }
        EXPECT_EQ(shows, 0) << "fruit " << id << " shows past its box";
    }
}

TEST(PixelLayout, FullScreenPicturesGoOnWhereWideScreensShowMore) {
    // A wide screen shows 128 units more at each side of the design area, so
    // a picture centred on it that reaches the design area's side is at least
    // 1280 wide. A background (opaque at the design area's corners) goes on
    // as far as a 4:3 layout shows on a 20:9 screen, 1707 units across, and
    // is opaque out to its own sides.
    constexpr int kWideScreen = 1280, kWidestShown = 1707;
    int backgrounds = 0;
    for (const auto& e : manifest()) {
        if (!pack::isPicture(e.kind) || e.height != 768 || e.width < 1024 || !e.recipe.numbers("at").empty()) continue;
        const Pixels p = load(e.file);
        ASSERT_TRUE(p.data);
        const auto rowsWithAlpha = [&](int x, int least) {
            int rows = 0;
            for (int y = 0; y < p.h; ++y) rows += p.alphaOfPixel(x, y) >= least;
            return rows;
        };
        if (p.w == 1024) {
            EXPECT_EQ(rowsWithAlpha(0, 1) + rowsWithAlpha(p.w - 1, 1), 0)
                << e.file << " stops at the design area's side: wide screens need it " << kWideScreen << " wide";
            continue;
        }
        ASSERT_GE(p.w, kWideScreen) << e.file;
        const int left = (p.w - 1024) / 2, right = left + 1023;
        if (p.alphaOfPixel(left, 0) < 255 || p.alphaOfPixel(right, 0) < 255 || p.alphaOfPixel(left, p.h - 1) < 255 ||
            p.alphaOfPixel(right, p.h - 1) < 255)
            continue;   // an overlay, not a background
        ++backgrounds;
        EXPECT_GE(p.w, kWidestShown) << e.file << ": a 20:9 screen shows beyond its sides";
        EXPECT_EQ(rowsWithAlpha(0, 255), p.h) << e.file << ": the left bleed is not filled";
        EXPECT_EQ(rowsWithAlpha(p.w - 1, 255), p.h) << e.file << ": the right bleed is not filled";
    }
    EXPECT_GT(backgrounds, 15);
}

TEST(PixelLayout, ShoppingBagsAreSeeThrough) {
    // The fruits collected in a bag are drawn behind it.
    for (const char* bag : {"W4_FNTPolythine1.png", "W4_FNTPolythine2.png"}) {
        const Pixels p = load(bag);
        ASSERT_TRUE(p.data);
        const int centre = p.data.get()[(static_cast<std::size_t>(p.h / 2) * p.w + p.w / 2) * 4 + 3];
        EXPECT_GT(centre, 60) << bag;
        EXPECT_LT(centre, 200) << bag;
    }
}

TEST(PixelLayout, TheShopCartStaysUnderTheShelfFruitsAndCarriesTheBag) {
    // The cart waits at (275, 0) through every round, in front of the
    // shelves: no part of it may hide a fruit (about 60 wide and tall, feet
    // on its place) at a shelf place of a 4:3 or a wide screen.
    struct Slot { float x, y, wide; };
    static constexpr std::array<Slot, 15> kSlots{{
        {145.46f, 346.29f, -1}, {115.72f, 217.26f, -1}, {226.06f, 107.7f, -0.5}, {280.76f, 237.74f, -0.5},
        {364.23f, 348.34f, 0},  {441.95f, 218.29f, 0},  {379.59f, 99.5f, 0},     {565.73f, 340.14f, 0},
        {549.42f, 104.62f, 0},  {639.62f, 209.07f, 0},  {729.81f, 336.05f, 0.5}, {874.7f, 322.74f, 1},
        {807.53f, 199.86f, 1},  {728.85f, 94.38f, 0.5}, {907.32f, 96.43f, 1},
    }};
    constexpr eng::Vec2 kCart{275, 0};
    const Pixels front = load("W4_FNTShop1.png"), back = load("W4_FNTShop2.png");
    ASSERT_TRUE(front.data && back.data);
    for (const Slot& slot : kSlots) {
        for (float shift : {0.0f, slot.wide * 110}) {
            int hidden = 0;
            for (float dx = -30; dx <= 30; dx += 5)
                for (float y = slot.y; y <= slot.y + 60; y += 4) {
                    const eng::Vec2 p{slot.x + shift + dx, y};
                    hidden += front.alphaAt(kCart, p) > 0 || back.alphaAt(kCart, p) > 0 ? 1 : 0;
                }
            EXPECT_EQ(hidden, 0) << "place at " << slot.x + shift << ", " << slot.y;
        }
    }
    // The closed bag (190 x 160 at (225, 100)) rides between the two
    // pictures: its top shows above the front's rim, its bottom inside.
    int shown = 0, inside = 0, samples = 0;
    for (float x = 150; x <= 300; x += 10, ++samples) {
        shown += front.alphaAt(kCart, {x, 160}) == 0 ? 1 : 0;
        inside += front.alphaAt(kCart, {x, 40}) > 0 ? 1 : 0;
    }
    EXPECT_EQ(shown, samples);
    EXPECT_EQ(inside, samples);
}

TEST(PixelLayout, TheBrushWipesItsMiddleAndKeepsItsCorners) {
    // Stamped with a multiplying blend: clear in the middle wipes the paint,
    // opaque white at the corners leaves it as it was.
    const Pixels p = load("W4_Brush.png");
    ASSERT_TRUE(p.data);
    const auto rgba = [&](int x, int y) { return p.data.get() + (static_cast<std::size_t>(y) * p.w + x) * 4; };
    EXPECT_EQ(rgba(p.w / 2, p.h / 2)[3], 0);
    for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}}}) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(rgba(x, y)[c], 255) << x << ", " << y;
    }
}

TEST(PixelLayout, WornAccessoriesShowInsideTheZoneThatTakesThemOff) {
    // The dress-up characters stand on (509.12, 225) by the middle of their
    // lower edge; each accessory is centred on its place of the character's
    // picture. A tap on what is drawn must reach its own zone first (zones
    // are tested top, middle, lower, bottom; the first filled one takes the
    // tap), and the shoes, worn behind the body, must show below it.
    struct Zone { float x, y, sx, sy; };
    struct Dancer {
        std::array<eng::Vec2, 4> places;  // top, middle, lower, bottom
        std::array<Zone, 4> zones;
    };
    static constexpr std::array<Dancer, 3> kDancers{{
        {{{{113.91f, 195.58f}, {87.04f, 89.09f}, {89.92f, 9.21f}, {87.8f, -5.67f}}},
         {{{509.12f, 398.14f, 2.3f, 1.2f}, {509.12f, 322.56f, 2.3f, 0.5f}, {513.92f, 278.53f, 2.3f, 0.5f}, {512, 208.9f, 2.3f, 1}}}},
        {{{{144.03f, 242.97f}, {115.24f, 123.16f}, {119.08f, 46.36f}, {122.92f, 3.23f}}},
         {{{509, 436, 2.3f, 1.2f}, {506, 353, 2.3f, 0.5f}, {510, 309, 2.3f, 0.5f}, {510, 220, 2.3f, 1}}}},
        {{{{119.95f, 220.44f}, {94.04f, 97.56f}, {104.6f, 8.47f}, {104.6f, 1.18f}}},
         {{{510, 419, 2.3f, 1.2f}, {509, 334, 2.3f, 0.5f}, {510, 284, 2.3f, 0.5f}, {510, 211, 2.3f, 1}}}},
    }};
    static constexpr std::array<std::pair<int, std::array<int, 5>>, 4> kWorn{{
        {4, {1, 3, 5}}, {1, {1, 3, 5, 6, 8}}, {1, {2, 4, 7}}, {4, {2, 4, 6}}}};  // 4: right items
    constexpr eng::Vec2 kStand{509.12f, 225};
    const eng::Size button{100, 100};
    for (int n = 1; n <= 3; ++n) {
        const Dancer& d = kDancers[static_cast<std::size_t>(n - 1)];
        const Pixels body = load("W4_CRTChar" + std::to_string(n) + "_1.png");
        ASSERT_TRUE(body.data);
        const eng::Vec2 corner{kStand.x - body.w / 2.0f, kStand.y};
        const eng::Vec2 bodyCentre{kStand.x, kStand.y + body.h / 2.0f};
        std::array<eng::Rect, 4> zones;
        for (std::size_t p = 0; p < 4; ++p)
            zones[p] = placedBox(button, {d.zones[p].x, d.zones[p].y}, d.zones[p].sx, d.zones[p].sy);
        for (std::size_t p = 0; p < 4; ++p) {
            for (int item : kWorn[p].second) {
                if (item == 0) continue;
                const std::string file = std::string(kWorn[p].first == 4 ? "W4_CRTCARItem" : "W4_CRTCALItem") +
                                         std::to_string(item) + ".png";
                const Pixels worn = load(file);
                ASSERT_TRUE(worn.data);
                const eng::Vec2 at = corner + d.places[p];
                int drawn = 0, reached = 0, showing = 0;
                for (int y = 0; y < worn.h; ++y) {
                    for (int x = 0; x < worn.w; ++x) {
                        const eng::Vec2 q{at.x - worn.w / 2.0f + x + 0.5f, at.y + worn.h / 2.0f - y - 0.5f};
                        if (worn.alphaAt(at, q) < 128) continue;
                        ++drawn;
                        std::size_t first = 4;
                        for (std::size_t z = 0; z < 4 && first == 4; ++z)
                            if (zones[z].containsPoint(q)) first = z;
                        reached += first == p ? 1 : 0;
                        showing += body.alphaAt(bodyCentre, q) < 128 ? 1 : 0;
                    }
                }
                EXPECT_GT(drawn, 400) << file << " on character " << n;
                EXPECT_GE(reached, drawn * 97 / 100) << file << " on character " << n;
                if (p == 3) {
                    EXPECT_GE(showing, drawn / 2) << file << " on character " << n;
                }
            }
        }
    }
}

TEST(PixelLayout, PizzaHalvesLieApartAlongTheCutAndUnderTheirGrabRegions) {
    // At their places the two halves make up the pizza (537, 384; radius 212)
    // without a pixel in common, and each is taken where its grab region lies.
    static constexpr std::array<eng::Vec2, 2> kHomes{{{484, 463}, {584, 323}}};
    static constexpr std::array<eng::Vec2, 2> kGrab{{{445, 537}, {660, 266}}};
    constexpr eng::Vec2 kPizza{537, 384};
    for (int sauce = 1; sauce <= 2; ++sauce) {
        const Pixels one = load("W4_AngPizzaPart" + std::to_string(sauce) + "_1.png");
        const Pixels two = load("W4_AngPizzaPart" + std::to_string(sauce) + "_2.png");
        ASSERT_TRUE(one.data && two.data);
        int both = 0, neither = 0;
        for (float y = kPizza.y - 200; y <= kPizza.y + 200; y += 10) {
            for (float x = kPizza.x - 200; x <= kPizza.x + 200; x += 10) {
                const eng::Vec2 p{x, y};
                const float dx = x - kPizza.x, dy = y - kPizza.y;
                if (dx * dx + dy * dy > 195.0f * 195.0f) continue;
                const bool a = one.alphaAt(kHomes[0], p) > 0, b = two.alphaAt(kHomes[1], p) > 0;
                both += a && b;
                neither += !a && !b;
            }
        }
        EXPECT_EQ(both, 0) << "sauce " << sauce;
        // The cut leaves a gap of a few units; a 10-unit band along it would hold 42 samples.
        EXPECT_LT(neither, 42) << "sauce " << sauce << ": more of the pizza is missing than the cut";
        EXPECT_EQ(one.alphaAt(kHomes[0], kGrab[0]), 255) << "sauce " << sauce;
        EXPECT_EQ(two.alphaAt(kHomes[1], kGrab[1]), 255) << "sauce " << sauce;
    }
}

}  // namespace

TEST(PixelLayout, EverySilhouetteIsItsBodysOwnOutline) {
    // A fruit put on its silhouette, at the same place and scale, covers it
    // exactly: the two pictures have the same alpha everywhere, and the
    // silhouette is one dark colour.
    for (int id = 1; id <= 28; ++id) {
        const Pixels body = load("Fruit_" + std::to_string(id) + "_1.png");
        const Pixels shadow = load("FruitShadow_" + std::to_string(id) + "_1.png");
        ASSERT_TRUE(body.data && shadow.data);
        ASSERT_EQ(shadow.w, body.w) << id;
        ASSERT_EQ(shadow.h, body.h) << id;
        int differing = 0, light = 0, covered = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(body.w) * body.h; ++i) {
            const unsigned char* s = shadow.data.get() + i * 4;
            const int a = s[3];
            differing += std::abs(a - body.data.get()[i * 4 + 3]) > 1 ? 1 : 0;
            covered += a == 255 ? 1 : 0;
            light += a == 255 && (s[0] > 100 || s[1] > 100 || s[2] > 100) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "fruit " << id;
        EXPECT_EQ(light, 0) << "fruit " << id;
        EXPECT_GT(covered, body.w * body.h / 4) << "fruit " << id;
    }
}

TEST(PixelLayout, TheShopCounterLeavesItsWaitingFruitsWhole) {
    // The counter front is drawn over the heap of nine fruits, so it must
    // leave every one of them in sight wherever a touch takes it: each fruit
    // id of the shop at each of its spots and sizes, at its picture's size.
    constexpr eng::Vec2 kCounter{825, 0};
    constexpr std::array<eng::Vec2, 9> kSpots{{{672.24f, 83.97f}, {785.46f, 8.19f}, {854.55f, 58.37f},
                                              {649.21f, 59.39f}, {688.55f, 16.38f}, {737.49f, 49.15f},
                                              {638.66f, 10.24f}, {710.62f, 70.66f}, {847.83f, 0}}};
    constexpr std::array<float, 3> kScales{0.3f, 0.4f, 0.6f};  // by spot % 3
    const Pixels front = load("W4_SHShop1.png");
    ASSERT_TRUE(front.data);
    for (int id = 1; id <= 26; ++id) {
        const auto size = packedSize("Fruit_" + std::to_string(id) + "_1.png");
        ASSERT_TRUE(size) << id;
        for (std::size_t k = 0; k < kSpots.size(); ++k) {
            const float s = kScales[k % 3];
            const eng::Rect box = placedBox(*size, kSpots[k], s, s, 0.5f, 0);
            int hidden = 0;
            for (float x = box.minX() + 0.5f; x < box.maxX(); x += 2)
                for (float y = box.minY() + 0.5f; y < box.maxY(); y += 2)
                    hidden += front.alphaAt(kCounter, {x, y}) > 0 ? 1 : 0;
            EXPECT_EQ(hidden, 0) << "fruit " << id << " at spot " << k;
        }
    }
    // Something of the front shows: the till right of the heap.
    EXPECT_EQ(front.alphaAt(kCounter, {985, 40}), 255);
}

namespace {

// Where one picture drawn at `scale` about `centre` leaves a pixel that
// `under` (scale 1 about `underCentre`) does not cover fully: the count.
int uncovered(const Pixels& top, eng::Vec2 centre, float scale, const Pixels& under, eng::Vec2 underCentre) {
    int bare = 0;
    for (int y = 0; y < top.h; ++y) {
        for (int x = 0; x < top.w; ++x) {
            if (top.rgba(x, y)[3] == 0) continue;
            const eng::Vec2 p = centre + top.pointOf({0, 0}, x, y) * scale;
            bare += under.alphaAt(underCentre, p) < 255 ? 1 : 0;
        }
    }
    return bare;
}

}  // namespace

TEST(PixelLayout, TheRolledDoughHoldsEveryOutlineAndThePlateEveryBiscuit) {
    // Any of the four shapes may be drawn at any of the six outlines on the
    // flat dough, and baked at any of the six places on the plate (at 0.8);
    // the dough lies on the board, where the pin rolls it.
    constexpr eng::Vec2 kDough{469.78f, 424.96f};
    constexpr eng::Vec2 kPlate{369.99f, 553.98f};
    constexpr std::array<eng::Vec2, 6> kOutlines{{{283.63f, 553.98f}, {285.55f, 288.77f}, {438.12f, 425.98f},
                                                 {555.18f, 583.68f}, {648.25f, 416.77f}, {562.85f, 256}}};
    constexpr std::array<eng::Vec2, 6> kPlaces{{{207.83f, 633.86f}, {212.63f, 471.04f}, {334.49f, 550.91f},
                                               {455.39f, 628.74f}, {531.19f, 529.41f}, {425.64f, 444.42f}}};
    const Pixels dough = load("W4_SACDouge7.png"), plate = load("W4_SACPlate.png"), board = load("W4_SACBoard2.png");
    ASSERT_TRUE(dough.data && plate.data && board.data);
    for (int shape = 1; shape <= 4; ++shape) {
        const Pixels outline = load("W4_SACDotShape" + std::to_string(shape) + ".png");
        const Pixels baked = load("W4_SACPlateShape" + std::to_string(shape) + ".png");
        ASSERT_TRUE(outline.data && baked.data);
        for (std::size_t i = 0; i < kOutlines.size(); ++i) {
            EXPECT_EQ(uncovered(outline, kOutlines[i], 1, dough, kDough), 0) << "shape " << shape << " outline " << i + 1;
            EXPECT_EQ(uncovered(baked, kPlaces[i], 0.8f, plate, kPlate), 0) << "shape " << shape << " place " << i + 1;
        }
    }
    for (int stage : {1, 7}) {
        const Pixels d = load("W4_SACDouge" + std::to_string(stage) + ".png");
        EXPECT_EQ(uncovered(d, kDough, 1, board, {512, 384}), 0) << "stage " << stage;
    }
}

TEST(PixelLayout, TheHelicopterPiecesJoinAndItsPanesHoldTheRidersAndTheDropZones) {
    // In a helicopter's own layer: the cabin, the tail and the roof at the
    // activity's places. Each seat fruit stands on the sill of a pane as wide
    // and tall as the largest rider; the drop zones of the three helicopters,
    // brought back into their layers, fall on the glass too.
    constexpr eng::Vec2 kCabin{496, 317}, kTail{288, 562}, kRoof{447, 515};
    const Pixels cabin = load("W4_SZHelicopter1.png");
    const Pixels tail = load("W4_SZHelicopter2.png");
    const Pixels roof = load("W4_SZHelicopter3.png");
    ASSERT_TRUE(cabin.data && tail.data && roof.data);
    const auto glass = [&](eng::Vec2 p) {
        const int x = static_cast<int>(std::lround(p.x - (kCabin.x - cabin.w / 2.0f)));
        const int y = static_cast<int>(std::lround((kCabin.y + cabin.h / 2.0f) - p.y));
        const unsigned char* px = cabin.rgba(x, y);
        return px[3] == 255 && px[2] > 200;  // the light blue glass, not the yellow cabin
    };
    struct Seats {
        float riderScale;  // of the largest fruit picture, 125 wide
        std::array<eng::Vec2, 3> at;
    };
    static constexpr std::array<Seats, 3> kHelicopters{{
        {0.37f, {{{414, 246}, {498, 241}, {578, 239}}}},
        {0.3f, {{{425, 243}, {493, 246}, {576, 243}}}},
        {0.3f, {{{412, 244}, {495, 249}, {567, 247}}}},
    }};
    for (const Seats& h : kHelicopters) {
        const float tall = 125 * h.riderScale, halfWide = tall / 2;
        for (const eng::Vec2& s : h.at) {
            for (float up : {4.0f, tall})
                EXPECT_TRUE(glass({s.x, s.y + up})) << "seat at " << s.x << ", " << s.y << ", " << up << " up";
            for (float side : {-halfWide, halfWide})
                EXPECT_TRUE(glass({s.x + side, s.y + tall / 2}))
                    << "seat at " << s.x << ", " << s.y << ": the pane is narrower than its rider";
            EXPECT_FALSE(glass({s.x, s.y - 12})) << "seat at " << s.x << ", " << s.y << " floats above the sill";
        }
    }
    static constexpr std::array<eng::Vec2, 3> kDropPoints{{{492, 272}, {495.75f, 265.25f}, {495.33f, 260.67f}}};
    for (const eng::Vec2& d : kDropPoints) EXPECT_TRUE(glass(d)) << "drop point " << d.x << ", " << d.y;
    // The roof's foot lies inside the cabin's top, and the tail boom runs in under the roof.
    EXPECT_EQ(cabin.alphaAt(kCabin, {447, 446}), 255);
    EXPECT_EQ(roof.alphaAt(kRoof, {447, 446}), 255);
    EXPECT_EQ(tail.alphaAt(kTail, {385, 492}), 255);
    EXPECT_EQ(roof.alphaAt(kRoof, {385, 492}), 255);
    // The mast reaches the rotor's hub at (503, 581).
    EXPECT_EQ(roof.alphaAt(kRoof, {503, 586}), 255);
}
