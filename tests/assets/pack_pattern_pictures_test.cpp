// The pattern activity's pictures play as they look: the trolley brings its
// places to the drop targets, its rail runs along the riders' feet and under
// their faces, and the boxes show the face of every shelf fruit, where it
// stands at first and where it comes back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/W4_PatternView.h"
#include "tests/assets/pack_pixels.h"

using namespace packtest;

namespace {

using View = W4_PatternView;

std::string fruitPicture(int id, int part) {
    return "Fruit_" + std::to_string(id) + "_" + std::to_string(part) + ".png";
}
bool drawnLarger(int id) { return id <= 9 || id == 11; }

// A picture drawn at `scale`, its anchor in the middle of its lower edge at `foot`.
struct Standing {
    const Pixels& p;
    eng::Vec2 foot;
    float scale;
    // The design point at the middle of pixel (x, y), row 0 on top.
    eng::Vec2 pointOf(int x, int y) const {
        return {foot.x + (static_cast<float>(x) + 0.5f - p.w / 2.0f) * scale,
                foot.y + (static_cast<float>(p.h - y) - 0.5f) * scale};
    }
    // The lowest point of the body across the middle half of its width.
    float bottom() const {
        float lowest = 1e9f;
        for (int y = 0; y < p.h; ++y)
            for (int x = p.w / 4; x < p.w * 3 / 4; ++x)
                if (p.rgba(x, y)[3] >= 128) lowest = std::min(lowest, pointOf(x, y).y);
        return lowest;
    }
    // How many of the picture's drawn pixels lie where `cover`, centred at
    // `at`, is drawn.
    int coveredBy(const Pixels& cover, eng::Vec2 at) const {
        int n = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.rgba(x, y)[3] > 0 && cover.alphaAt(at, pointOf(x, y)) > 0) ++n;
        return n;
    }
};

TEST(PatternPictures, TheTrolleyAtRestBringsEachPlaceToItsDropTarget) {
    const auto size = packedSize("W4_PVTrolly.png");
    ASSERT_TRUE(size);
    const eng::Vec2 corner = pattern::kTrolleyDrive.rest - eng::Vec2{size->width / 2, size->height / 2};
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const eng::Vec2 place = corner + pattern::kSlots[slot];
        EXPECT_NEAR(place.x, pattern::kDropTargets[slot].x, 4) << "slot " << slot;
        // The smallest rider standing there (40 units) lies on its target's square.
        const eng::Vec2 t = pattern::kDropTargets[slot];
        EXPECT_TRUE(placedBox({40, 40}, place, 1, 1, 0.5f, 0).intersectsRect({t.x - 30, t.y - 30, 60, 60}))
            << "slot " << slot;
    }
}

// At rest the trolley, its wheels and its front rail fit the narrow screen:
// nothing of the wagon's end, the rail or the engine's front is cut at
// either edge.
TEST(PatternPictures, TheTrolleyAtRestFitsTheNarrowScreen) {
    const Pixels body = load("W4_PVTrolly.png");
    ASSERT_TRUE(body.data);
    const eng::Vec2 corner = pattern::kTrolleyDrive.rest - eng::Vec2{body.w / 2.0f, body.h / 2.0f};
    float x0 = 1e9f, x1 = -1e9f;
    const auto spread = [&](const Pixels& p, eng::Vec2 centre) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.rgba(x, y)[3] >= 128) {
                    const float at = p.pointOf(centre, x, y).x;
                    x0 = std::min(x0, at), x1 = std::max(x1, at);
                }
    };
    spread(body, pattern::kTrolleyDrive.rest);
    for (const TrolleyPart& wheel : kGreenTrolleyWheels) {
        const Pixels w = load(wheel.picture);
        ASSERT_TRUE(w.data) << wheel.picture;
        spread(w, corner + wheel.at);
    }
    const Pixels rail = load("W4_PVTrollyUP.png");
    ASSERT_TRUE(rail.data);
    spread(rail, corner + pattern::kRailAt);
    EXPECT_GE(x0, 0);
    EXPECT_LE(x1, 1024);
}

TEST(PatternPictures, TheRailRunsAlongTheRidersFeetAndHidesNoneOfTheirFaces) {
    const Pixels rail = load("W4_PVTrollyUP.png");
    ASSERT_TRUE(rail.data);
    float railTop = -1e9f;  // where the riders stand
    for (float y = pattern::kRailAt.y - rail.h / 2.0f; y < pattern::kRailAt.y + rail.h / 2.0f; y += 0.5f)
        if (rail.alphaAt(pattern::kRailAt, {pattern::kSlots[0].x, y}) == 255) railTop = std::max(railTop, y);
    for (int id = 1; id <= pattern::kFruitKinds; ++id) {
        const Pixels body = load(fruitPicture(id, 1)), face = load(fruitPicture(id, 2));
        ASSERT_TRUE(body.data && face.data) << id;
        // Row 1 and rows 2 and 3 draw the riders at two sizes.
        for (float scale : {drawnLarger(id) ? 0.6f : 0.4f, drawnLarger(id) ? 0.7f : 0.5f}) {
            for (const eng::Vec2& slot : pattern::kSlots) {
                SCOPED_TRACE(testing::Message() << "fruit " << id << " at " << scale << " in place " << slot.x);
                const Standing rider{body, slot, scale};
                EXPECT_LE(rider.bottom(), railTop + 8) << "it floats above the rail";
                EXPECT_EQ((Standing{face, slot, scale}.coveredBy(rail, pattern::kRailAt)), 0) << "face hidden";
            }
        }
    }
}

TEST(PatternPictures, TheBoxFrontsHideNoShelfFruitsFace) {
    // Drawn over the fruits, a front may hide their feet, whether a fruit
    // stands where it first stood or sank 20 lower coming back.
    const Pixels front = load("W4_PVBox2.png");
    ASSERT_TRUE(front.data);
    const eng::Vec2 box{pattern::kColumnX[0], pattern::kBoxY};
    for (int id = 1; id <= pattern::kFruitKinds; ++id) {
        const Pixels face = load(fruitPicture(id, 2));
        ASSERT_TRUE(face.data) << id;
        const float scale = drawnLarger(id) ? 0.8f : 0.6f;
        for (float y : {pattern::kShelfFruitY, pattern::kBoxY}) {
            EXPECT_EQ((Standing{face, {box.x, y}, scale}.coveredBy(front, box)), 0)
                << "fruit " << id << " standing at " << y;
        }
    }
}

}  // namespace
