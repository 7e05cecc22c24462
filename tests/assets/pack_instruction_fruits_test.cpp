// A fruit that is a child's only instruction is big enough to read and
// stands on its own white backing: for every fruit id an activity can ask
// for, the kind thought in Find and tap's bubble and a Sorting car's kind
// sign, placed as the activities place them, draw at least 36 units across
// (measured from the pack's pixels), and every pixel of the box around what
// they draw, with a little room to spare, lies on the white of the bubble's
// body or of the car's sign board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activities/W4_FindAndTapView.h"
#include "activities/W4_SortingView.h"
#include "engine/Sprite.h"
#include "kit/FruitCharacter.h"
#include "tests/assets/pack_pixels.h"
#include "tests/support/GameFixture.h"

namespace packtest {
namespace {

constexpr float kLeastReadable = 36;
constexpr float kRoom = 2;     // units of backing left around the fruit's box
constexpr int kOpaque = 128;
constexpr int kWhite = 235;    // each of red, green and blue

struct Backing {
    const char* name;
    const char* picture;  // the fruit is its child
    eng::Vec2 at;
    float scale;
    int largestId;        // the activity asks for ids 1 .. this
};
const Backing kBubble{"bubble", "W4_ThinkingBubble.png", W4_FindAndTapView::kBubbleFruitAt,
                      W4_FindAndTapView::kBubbleFruitScale, 19};
const Backing kSignBoard{"signboard", "W4_SRCar1.png", W4_SortingView::kSignSpot, W4_SortingView::kSignScale, 26};

struct Case {
    const Backing* backing;
    int id;
    std::string name() const { return std::string(backing->name) + "_fruit" + std::to_string(id); }
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name(); }

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Backing* b : {&kBubble, &kSignBoard})
        for (int id = 1; id <= b->largestId; ++id) all.push_back({b, id});
    return all;
}

bool whiteAt(const Pixels& p, int x, int y) {
    if (x < 0 || y < 0 || x >= p.w || y >= p.h) return false;
    const unsigned char* c = p.rgba(x, y);
    return c[3] >= kOpaque && c[0] >= kWhite && c[1] >= kWhite && c[2] >= kWhite;
}

class InstructionFruitTest : public gametest::GameFixture, public testing::WithParamInterface<Case> {};

TEST_P(InstructionFruitTest, IsReadableAndLiesOnItsWhiteBacking) {
    launch();
    const Backing& b = *GetParam().backing;
    eng::Sprite* backing = eng::Sprite::create(b.picture);
    backing->retain();
    const eng::Sprite* fruit = getInstructionFruit(GetParam().id, backing, b.at, b.scale, 0);
    const Pixels body = load(fruit->file());
    const Pixels board = load(b.picture);
    ASSERT_TRUE(body.data && board.data);

    // What the fruit draws, in the backing picture's space (origin lower left).
    const float s = fruit->scaleX();
    const eng::Vec2 corner = fruit->position() - eng::Vec2{fruit->anchorPoint().x * body.w * s,
                                                           fruit->anchorPoint().y * body.h * s};
    PointBox drawn;
    for (int y = 0; y < body.h; ++y) {
        for (int x = 0; x < body.w; ++x) {
            if (body.rgba(x, y)[3] < kOpaque) continue;
            drawn.add(corner + eng::Vec2{static_cast<float>(x), static_cast<float>(body.h - 1 - y)} * s);
            drawn.add(corner + eng::Vec2{static_cast<float>(x + 1), static_cast<float>(body.h - y)} * s);
        }
    }
    EXPECT_GE(drawn.maxX - drawn.minX, kLeastReadable) << "drawn " << drawn.maxX - drawn.minX << " units across";

    int offBacking = 0;
    for (float y = drawn.minY - kRoom; y <= drawn.maxY + kRoom; y += 1) {
        for (float x = drawn.minX - kRoom; x <= drawn.maxX + kRoom; x += 1) {
            const int px = static_cast<int>(x), py = board.h - 1 - static_cast<int>(y);
            offBacking += !whiteAt(board, px, py);
        }
    }
    EXPECT_EQ(offBacking, 0) << "the box (" << drawn.minX << ", " << drawn.minY << ") - (" << drawn.maxX << ", "
                             << drawn.maxY << ") with " << kRoom << " units around it leaves the white of "
                             << b.picture;
    backing->release();
}

INSTANTIATE_TEST_SUITE_P(EveryAskableId, InstructionFruitTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name(); });

}  // namespace
}  // namespace packtest
