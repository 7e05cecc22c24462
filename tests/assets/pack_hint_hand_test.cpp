// The hint hand touches with its finger tip next to the point a hint names:
// the hint layer anchors the picture there, so the tip lies just below and
// right of that corner of the picture (the activities name points a little
// above their items) and the rest of the hand reaches away from it, never
// over it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/HintHelper.h"
#include "tests/assets/pack_pixels.h"

namespace packtest {
namespace {

constexpr int kOpaque = 128;
constexpr double kTipReach = 24;  // pixels from the anchor to the nearest of the finger

TEST(PackHintHand, TheFingerTipIsByTheAnchorAndTheHandReachesAwayFromIt) {
    const Pixels hand = load("HandIndication.png");
    ASSERT_TRUE(hand.data);
    // The anchor in pixels, row 0 on top.
    const double ax = HintHelper::kHandAnchor.x * hand.w, ay = (1 - HintHelper::kHandAnchor.y) * hand.h;
    double nearest = std::numeric_limits<double>::max();
    int beyond = 0;  // opaque pixels on the far side of the anchor from the hand
    for (int y = 0; y < hand.h; ++y) {
        for (int x = 0; x < hand.w; ++x) {
            if (hand.rgba(x, y)[3] < kOpaque) continue;
            nearest = std::min(nearest, std::hypot(x + 0.5 - ax, y + 0.5 - ay));
            beyond += x + 0.5 < ax || y + 0.5 < ay;
        }
    }
    EXPECT_LE(nearest, kTipReach) << "the finger tip stands " << nearest << " pixels from the point the hint names";
    EXPECT_EQ(beyond, 0) << "pixels of the hand lie above or left of the point it touches";
}

}  // namespace
}  // namespace packtest
