// Each board of the board chooser shows its sign exactly where its invisible
// tap area lies, so a child who taps the sign opens that board's activity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "activities/ActivityIndex.h"
#include "engine/Node.h"
#include "tests/assets/pack_pixels.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ThroughChooser.h"

namespace {

using gametest::ScreenRoute;

// How far inside and outside a tap area's sides the sign is looked for: the
// sign's rounded outline lies within this much of the area's edge.
constexpr float kEdge = 3;

// The alpha of `picture`, shown filling world box `box`, at world point p.
int alphaIn(const packtest::Pixels& picture, const eng::Rect& box, eng::Vec2 p) {
    const int x = static_cast<int>(std::floor((p.x - box.minX()) / box.size.width * picture.w));
    const int y = static_cast<int>(std::floor((box.maxY() - p.y) / box.size.height * picture.h));
    return picture.alphaOfPixel(x, y);
}

class BoardSigns : public gametest::ThroughChooser<gametest::GameFixture>,
                   public ::testing::WithParamInterface<ScreenRoute> {};

// Opaque just inside each side's middle and at the centre; clear just outside
// the top, left and right sides (the post leaves through the bottom).
TEST_P(BoardSigns, EverySignCoversItsTapAreaAndNoMore) {
    openChooser(GetParam(), launchAt(GetParam(), gametest::localInstant(2026, 3, 2)));
    for (int board = 1; board <= kActivityCount; ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        const eng::Node* area = chooserTile(GetParam(), board);
        const eng::Node* sign = findByFile("LS3_Board" + std::to_string(board) + ".png");
        ASSERT_NE(area, nullptr);
        ASSERT_NE(sign, nullptr);
        const packtest::Pixels picture = packtest::load(sign->file());
        ASSERT_TRUE(picture.data);
        const eng::Rect box = sign->worldBox(), tap = area->worldBox();
        const float midX = tap.midX(), midY = tap.midY();
        for (eng::Vec2 inside : {eng::Vec2{midX, midY}, eng::Vec2{tap.minX() + kEdge, midY},
                                 eng::Vec2{tap.maxX() - kEdge, midY}, eng::Vec2{midX, tap.minY() + kEdge},
                                 eng::Vec2{midX, tap.maxY() - kEdge}})
            EXPECT_GE(alphaIn(picture, box, inside), 128) << "no sign at (" << inside.x << ", " << inside.y << ")";
        for (eng::Vec2 outside : {eng::Vec2{tap.minX() - kEdge, midY}, eng::Vec2{tap.maxX() + kEdge, midY},
                                  eng::Vec2{midX, tap.maxY() + kEdge}})
            EXPECT_LT(alphaIn(picture, box, outside), 128) << "sign beyond its area at (" << outside.x << ", " << outside.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Chooser, BoardSigns,
                         ::testing::Values(gametest::kScreenRoutes[0], gametest::kScreenRoutes[2]),
                         [](const ::testing::TestParamInfo<ScreenRoute>& info) {
                             return "board_" + std::to_string(static_cast<int>(info.param.surface.width));
                         });

}  // namespace
