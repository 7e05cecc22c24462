// Each topping piece of a group is a picture of its own, and each place on
// the pizza shows which piece belongs there: its outline matches its own
// piece's shape better than any other piece of the group, so a child sees
// where each piece goes without the hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/AnglesPartTables.h"
#include "tests/assets/pack_pixels.h"

namespace packtest {
namespace {

using pizza::kGroups;

constexpr int kOpaque = 128;
constexpr int kFaint = 20;          // an outline's faint fill counts as shown
constexpr double kMostAlike = 0.9;  // two pieces' shapes overlap less than this

std::string pieceFile(const pizza::ToolGroup& g, int k) { return std::string(g.picture) + std::to_string(k) + ".png"; }

// A piece's shape: its opaque pixels.
std::vector<bool> shapeOf(const Pixels& p) {
    std::vector<bool> shape(static_cast<std::size_t>(p.w * p.h));
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) shape[static_cast<std::size_t>(y * p.w + x)] = p.rgba(x, y)[3] >= kOpaque;
    return shape;
}

double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    std::size_t both = 0, either = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
    return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

// What the outline picture shows where the piece would lie on `place`, on the
// piece's own pixel grid.
std::vector<bool> outlineAt(const Pixels& outlines, eng::Vec2 place, const Pixels& piece) {
    std::vector<bool> shown(static_cast<std::size_t>(piece.w * piece.h));
    for (int y = 0; y < piece.h; ++y)
        for (int x = 0; x < piece.w; ++x)
            shown[static_cast<std::size_t>(y * piece.w + x)] =
                outlines.alphaAt(pizza::kOutlinesAt, piece.pointOf(place, x, y)) >= kFaint;
    return shown;
}

TEST(PackPizzaPieces, EveryPieceOfAGroupHasAShapeOfItsOwn) {
    for (const auto& g : kGroups) {
        if (!g.outline) continue;
        for (int i = 1; i <= g.count; ++i) {
            for (int j = i + 1; j <= g.count; ++j) {
                const Pixels a = load(pieceFile(g, i)), b = load(pieceFile(g, j));
                ASSERT_TRUE(a.data && b.data);
                EXPECT_LT(overlap(shapeOf(a), shapeOf(b)), kMostAlike) << pieceFile(g, i) << " and " << pieceFile(g, j);
            }
        }
    }
}

TEST(PackPizzaPieces, EveryPlaceShowsTheShapeOfItsOwnPiece) {
    for (const auto& g : kGroups) {
        if (!g.outline) continue;
        const Pixels outlines = load(g.outline);
        ASSERT_TRUE(outlines.data);
        for (int place = 1; place <= g.count; ++place) {
            SCOPED_TRACE(testing::Message() << g.outline << ", place " << place);
            const auto at = g.places[static_cast<std::size_t>(place - 1)];
            int best = 0;
            double bestOverlap = -1;
            for (int piece = 1; piece <= g.count; ++piece) {
                const Pixels p = load(pieceFile(g, piece));
                ASSERT_TRUE(p.data);
                const double o = overlap(outlineAt(outlines, at, p), shapeOf(p));
                if (o > bestOverlap) best = piece, bestOverlap = o;
            }
            EXPECT_EQ(best, place) << "the place looks most like piece " << best;
            EXPECT_GT(bestOverlap, 0.6) << "the place hardly shows its piece's shape";
        }
    }
}

}  // namespace
}  // namespace packtest
