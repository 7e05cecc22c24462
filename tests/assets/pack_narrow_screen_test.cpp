// The 4:3 screen shows the least of every scene: what stands near its edge
// or by the level button must still show whole there. Checked on the scene
// as it plays, with the pack's pictures: the comparing balance with five
// stones, tilted and level, and the sizes helicopters at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "screens/SettingPanel.h"
#include "tests/activities/comparing_fixture.h"
#include "tests/activities/sizes_fixture.h"
#include "tests/assets/pack_touchmap.h"

namespace {

constexpr eng::Size kNarrow{1024, 768};
constexpr eng::Rect kScreen{0, 0, 1024, 768};

gametest::Launch narrowLaunch() {
    gametest::Launch how;
    how.surface = kNarrow;
    return how;
}

// The opaque pixels of a node and its visible children, on the screen.
std::vector<eng::Vec2> drawnOnScreen(const eng::Node& node) {
    const eng::Node* root = &node;
    while (root->parent()) root = root->parent();
    std::vector<eng::Vec2> points;
    packtest::opaquePoints(node, *root, points);
    return points;
}

// How many drawn points of `node` lie outside `box`, or inside it.
int outside(const eng::Node& node, const eng::Rect& box) {
    int n = 0;
    for (const eng::Vec2& p : drawnOnScreen(node)) n += box.containsPoint(p) ? 0 : 1;
    return n;
}
int inside(const eng::Node& node, const eng::Rect& box) {
    return static_cast<int>(drawnOnScreen(node).size()) - outside(node, box);
}

eng::Rect boxOnScreen(const eng::Node& node) {
    const eng::Vec2 a = node.convertToWorldSpace({0, 0});
    const eng::Vec2 b = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class ComparingOnTheNarrowScreen : public comparingtest::ComparingFixture {
protected:
    // The left pan's back and front, on the beam's left end.
    std::vector<const eng::Node*> leftPan() {
        std::vector<const eng::Node*> parts;
        for (const eng::Node* n : view().beam()->children())
            if ((n->file() == "W4_CMPWSPart3.png" || n->file() == "W4_CMPWSPart4.png") && n->position().x < 100)
                parts.push_back(n);
        return parts;
    }
    void expectLeftPanOnScreen() {
        const std::vector<const eng::Node*> parts = leftPan();
        ASSERT_EQ(parts.size(), 2u);
        for (const eng::Node* part : parts) EXPECT_EQ(outside(*part, kScreen), 0) << part->file() << " is cut";
    }
};

// Five stones tilt the beam furthest and pile highest: the left pan stays
// on the screen tilted and level, and once the beam is level (the moment the
// child checks the count) the level button hides none of the stones.
TEST_F(ComparingOnTheNarrowScreen, TheLeftPanStaysOnScreenAndTheLevelButtonHidesNoStone) {
    open(narrowLaunch());
    for (int round = 0; round < 4 && view().stonesAsked() != 5; ++round) solveRound();
    ASSERT_EQ(view().stonesAsked(), 5);
    step(kRoundReady + kFrame);
    ASSERT_FLOAT_EQ(view().beam()->rotation(), -10);
    {
        SCOPED_TRACE("tilted by five stones");
        expectLeftPanOnScreen();
    }
    dragTrayToPan(view().correctTray());
    step(0.3 + 2 * kFrame);  // the beam levels over 0.3 s
    ASSERT_FLOAT_EQ(view().beam()->rotation(), 0);
    SCOPED_TRACE("level");
    expectLeftPanOnScreen();
    const eng::Rect button = boxOnScreen(*view().panel()->levelButton());
    for (int j = 0; j < W4_ComparingView::kStones; ++j)
        EXPECT_EQ(inside(*view().stone(j), button), 0) << "stone " << j + 1 << " is behind the level button";
}

class SizesOnTheNarrowScreen : public sizestest::SizesFixture {};

TEST_F(SizesOnTheNarrowScreen, EveryHelicopterHoversWhollyOnScreen) {
    open(narrowLaunch());
    step(3.4 + kFrame);  // the last one in after 1.4 s and a 2 s flight
    struct Named {
        W4_SizesView::HelicopterId id;
        const char* name;
    };
    for (const Named h : {Named{W4_SizesView::kLarge, "large"}, Named{W4_SizesView::kMedium, "medium"},
                          Named{W4_SizesView::kSmall, "small"}}) {
        const eng::Node& helicopter = *view().helicopter(h.id);
        ASSERT_EQ(helicopter.numberOfRunningActions(), 0) << "the " << h.name << " helicopter is still flying";
        EXPECT_EQ(outside(helicopter, kScreen), 0) << "the " << h.name << " helicopter is cut";
    }
}

}  // namespace
