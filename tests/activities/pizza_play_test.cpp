// Whole pizzas from a fresh launch, played from the running tree alone as a
// control session would: through tile 10 of either chooser, on narrow and
// wide screens, for several launch clocks, to the celebration and back.
#include <algorithm>

#include "tests/activities/pizza_fixture.h"

#include "engine/Button.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace pizzatest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

// Tool k of a group, counted from 1, has the file picture + k + ".png": "W4_AngMeatUse" with k = 3
// gives "W4_AngMeatUse3.png".
struct ToppingGroup {
    const char* picture;
    int count;
};
// Rows stand in the order of steps 2 to 5, because playToCelebration works through them in
// sequence while later groups still wait off the screen. A count that is too small leaves its
// group open, so the dots never reach 5.
constexpr ToppingGroup kToppings[] = {
    {"W4_AngMeatUse", 4}, {"W4_AngMashroomUse", 4}, {"W4_AngPineappleUse", 3}, {"W4_AngFruitUse", 3}};

class PizzaGameTest : public gametest::ThroughChooser<PizzaFixture> {
protected:
    // --- the pizza, read from the tree --------------------------------------------
    static eng::Node* nodeWhere(const std::string& file, const std::function<bool(const eng::Node&)>& also) {
        // Gives the first match, or null when there is none, so callers assert on the result
        // before using it.
        for (eng::Node* n : findAllByFile(file))
            if (also(*n)) return n;
        return nullptr;
    }
    // Tools carry tag 20; their copies on the pizza stand among them at z 5.
    static eng::Node* tool(const std::string& file) {
        return nodeWhere(file, [](const eng::Node& n) { return n.tag() == 20; });
    }
    static eng::Node* place(const std::string& file) {
        return nodeWhere(file, [](const eng::Node& n) { return n.tag() != 20 && n.localZOrder() == 5; });
    }
    // The two hidden cutting regions behind the background, the higher one first.
    static std::vector<eng::Node*> regions() {
        // The fruit tool and its copy on the pizza use this same picture at z 5; the negative z
        // order leaves just the two regions.
        auto all = findAll([](const eng::Node& n) { return n.file() == "W4_AngFruitUse2.png" && n.localZOrder() < 0; });
        std::ranges::sort(all, [](const eng::Node* a, const eng::Node* b) { return a->worldBox().midY() > b->worldBox().midY(); });
        return all;
    }
    // The child showing the picture of `half` on its chest, and its mouth.
    static eng::Vec2 mouthOfChildWanting(const eng::Node& half) {
        for (eng::Node* n : findAllByFile(half.file())) {
            // The half's picture appears both on the pizza and on a child's chest. Skipping the
            // half itself and asking for a parent at z 7 leaves the chest picture, whose parent is
            // the child.
            if (n == &half || !n->parent() || n->parent()->localZOrder() != 7) continue;
            const eng::Rect child = n->parent()->worldBox();
            return {child.midX(), child.minY() + 250};
        }
        return {-1, -1};
    }
    void dragOnScreen(eng::Vec2 from, eng::Vec2 to) {
        // World boxes serve as touch points directly here, without the fixture's onScreen
        // conversion. The moves fall at 1/3, 2/3 and the whole way, a frame apart, and the lift
        // repeats the last point.
        runtime().touch(eng::TouchPhase::Began, from.x, from.y);
        for (int k = 1; k <= 3; ++k) {
            step(kFrame);
            const eng::Vec2 p = from + (to - from) * (static_cast<float>(k) / 3);
            runtime().touch(eng::TouchPhase::Moved, p.x, p.y);
        }
        runtime().touch(eng::TouchPhase::Ended, to.x, to.y);
    }
    void dragNode(const eng::Node* from, eng::Vec2 to) {
        // A failed assertion leaves only this helper; playToCelebration runs on and stops at its
        // next dot count.
        ASSERT_NE(from, nullptr);
        dragOnScreen(centre(from->worldBox()), to);
    }
    int dots() const { return dynamic_cast<W4_AnglesPartView*>(layer())->dotCounter(); }

    void playToCelebration(int bottle) {
        step(1.5);  // the bottles are in
        const eng::Node* dough = findByFile("W4_AngDough.png");
        ASSERT_NE(dough, nullptr);
        dragNode(tool("W4_AngSauce" + std::to_string(bottle) + ".png"), centre(dough->worldBox()));
        step(0.8);
        ASSERT_EQ(dots(), 1);
        for (const ToppingGroup& g : kToppings) {
            SCOPED_TRACE(g.picture);
            // Four tools need 0.3 * 3 + 0.4 = 1.3 s to come home, so 1.4 s covers the largest
            // group.
            step(1.4);
            for (int k = 1; k <= g.count; ++k) {
                const std::string file = g.picture + std::to_string(k) + ".png";
                ASSERT_NE(place(file), nullptr);
                dragNode(tool(file), centre(place(file)->worldBox()));
            }
        }
        ASSERT_EQ(dots(), 5);
        step(6.3);  // the bake
        ASSERT_NE(findByFile("W4_AngDough1.png"), nullptr);

        auto cut = regions();
        ASSERT_EQ(cut.size(), 2u);
        // Direction matters: the cut starts at the higher region, (724, 629) in the layer, and
        // ends at the lower one, (310, 166).
        dragOnScreen(centre(cut[0]->worldBox()), centre(cut[1]->worldBox()));
        ASSERT_EQ(dots(), 6);
        step(0.6);  // the children are in

        const std::string halfFile = "W4_AngPizzaPart" + std::to_string(bottle) + "_";
        const eng::Node* half1 = nodeWhere(halfFile + "1.png", [](const eng::Node& n) { return n.opacity() == 255; });
        const eng::Node* half2 = nodeWhere(halfFile + "2.png", [](const eng::Node& n) { return n.opacity() == 255; });
        ASSERT_NE(half1, nullptr);
        ASSERT_NE(half2, nullptr);
        // The chest pictures must have followed the chosen sauce: they start with sauce 1, so with
        // bottle 2 an unchanged chest would not match the half's file and no mouth would be found.
        const eng::Vec2 mouth1 = mouthOfChildWanting(*half1), mouth2 = mouthOfChildWanting(*half2);
        // Each half is taken on itself: the middle of its picture lies on it.
        const eng::Vec2 on1 = centre(half1->worldBox()), on2 = centre(half2->worldBox());

        clearEvents();
        dragOnScreen(on1, mouth2);  // the wrong child first
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
        step(0.6);
        // The refused half is taken again at on1, the point read before the first drag, so it must
        // have slid back during the wait above.
        dragOnScreen(on1, mouth1);
        step(1.3);
        dragOnScreen(on2, mouth2);
        EXPECT_EQ(sfx("W4_Eat.mp3").size(), 2u);
        step(1.3);
    }
};

TEST_F(PizzaGameTest, PlaysFromTileTenOfEitherChooserToItsCelebrationAndBack) {
    int bottle = 1;
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock << " sauce " << bottle);
            openTile(route, launchAt(route, clock), 10);
            // An assertion that fails inside a helper returns from that helper alone; this check
            // ends the test too.
            if (HasFatalFailure()) return;
            playToCelebration(bottle);
            if (HasFatalFailure()) return;
            auto* view = dynamic_cast<W4_AnglesPartView*>(layer());
            ASSERT_NE(view, nullptr);
            // One dot for the sauce, four for the toppings, one for the cut and one for each half
            // fed make 8; the bake adds none.
            EXPECT_EQ(view->dotCounter(), 8);
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            EXPECT_FALSE(view->isEating());
            const auto missing = eventsOfType("missing_asset");
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(missing.empty()) << missing.front();
            step(0.8);
            for (int k = 0; k < 8; ++k) EXPECT_EQ(view->filledDot(k)->scale(), 1.0f) << k;
            // Both children have gone.
            for (int c = 1; c <= 2; ++c) {
                const eng::Rect box = view->kid(c)->worldBox();
                EXPECT_TRUE(box.maxX() < 0 || box.minX() > 1024) << c;
            }

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
            // Swaps 1 and 2 after each run and carries on across routes, so both sauces get
            // played.
            bottle = 3 - bottle;
        }
    }
}

}  // namespace
}  // namespace pizzatest
