// Whole find-and-tap games from a fresh launch, played from the running
// tree alone as a control session would: through tile 3 of either chooser,
// on narrow and wide screens, to the celebration and back.
#include <set>

#include "tests/activities/findtap_fixture.h"

#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace findtaptest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

class FindTapGameTest : public gametest::ThroughChooser<FindTapFixture> {
protected:
    // --- the round, read from the tree ------------------------------------------
    static bool isShelfFruit(const eng::Node& n) {
        return n.parent() == layer() && n.file().rfind("Fruit_", 0) == 0 && n.isVisible();
    }
    // The kind in the bubble: the file of the one fruit shown there.
    static std::string thoughtOf() {
        const eng::Node* bubble = findByFile("W4_ThinkingBubble.png");
        if (!bubble || bubble->scaleX() != 1) return "";
        for (const eng::Node* child : bubble->children())
            if (child->isVisible()) return child->file();
        return "";
    }
    static std::vector<eng::Node*> onShelves(const std::string& file) {
        return findAll([&](const eng::Node& n) { return isShelfFruit(n) && n.file() == file; });
    }
};

TEST_F(FindTapGameTest, PlaysFromEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 3);
            if (HasFatalFailure()) return;
            std::set<std::string> asked;
            std::multiset<std::size_t> sizes;
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(round);
                step(1.5);
                const std::string kind = thoughtOf();
                ASSERT_FALSE(kind.empty());
                asked.insert(kind);
                const auto wanted = onShelves(kind);
                sizes.insert(wanted.size());
                if (round == 0) {  // a fruit of another kind first: it shakes, oh-oh
                    const auto others = findAll([&](const eng::Node& n) { return isShelfFruit(n) && n.file() != kind; });
                    ASSERT_FALSE(others.empty());
                    clearEvents();
                    tap(others.front());
                    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
                    step(kWrongPause);
                }
                for (std::size_t f = 0; f < wanted.size(); ++f) {
                    tap(onShelves(kind).front());
                    step(kLanding + kFrame);
                }
                EXPECT_TRUE(onShelves(kind).empty());
                if (round < 5) step(kToNextRound);
            }
            EXPECT_EQ(asked.size(), 6u);
            EXPECT_EQ(sizes, (std::multiset<std::size_t>{4, 3, 3, 2, 1, 2}));
            auto* view = dynamic_cast<W4_FindAndTapView*>(layer());
            ASSERT_NE(view, nullptr);
            step(0.8);  // the last dot has popped
            EXPECT_TRUE(view->completed());
            EXPECT_EQ(view->dotCounter(), 6);
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            for (int k = 0; k < 6; ++k) EXPECT_EQ(view->filledDot(k)->scale(), 1.0f) << k;
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            // The last bag rides out with the cart, no child comes back, and
            // the shelves are empty: every fruit belonged to one round.
            step(kToNextRound);
            EXPECT_EQ(view->roundIndex(), 5);
            EXPECT_EQ(view->shopFront()->position(), eng::Vec2(1675, 0));
            EXPECT_TRUE(findAll(isShelfFruit).empty());
            EXPECT_EQ(thoughtOf(), "");
            EXPECT_TRUE(eventsOfType("missing_asset").empty()) << eventsOfType("missing_asset")[0];

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

}  // namespace
}  // namespace findtaptest
