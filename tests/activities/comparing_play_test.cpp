// Whole comparing games from a fresh launch, played from the running tree
// alone as a control session would: through tile 4 of either chooser, on
// narrow and wide screens and at several clocks, to the celebration and back.
#include <set>

#include "tests/activities/comparing_fixture.h"

#include "app/Globals.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace comparingtest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class ComparingGameTest : public gametest::ThroughChooser<ComparingFixture> {
protected:
    // --- the round, read from the tree ----------------------------------------
    static std::vector<eng::Node*> trays() {
        return findAll([](const eng::Node& n) {
            if (n.file() != "W4_BlankImg.png") return false;
            for (const eng::Node* child : n.children())
                if (startsWith(child->file(), "Fruit_")) return true;
            return false;
        });
    }
    // Stones resting low on the beam, in the left pan.
    static int stonesInPan() {
        int n = 0;
        for (const eng::Node* s : findAll([](const eng::Node& n) { return startsWith(n.file(), "W4_CMPStone"); }))
            n += s->position().y < 300 ? 1 : 0;
        return n;
    }
    // The pan further right, where it shows now.
    static eng::Vec2 rightPan() {
        eng::Vec2 best{-1e9f, 0};
        for (const eng::Node* pan : findAllByFile("W4_CMPWSPart3.png")) {
            const eng::Vec2 c = centre(pan->worldBox());
            if (c.x > best.x) best = c;
        }
        return best;
    }
    void dropOnPan(const eng::Node* tray) {
        const eng::Vec2 from = centre(tray->worldBox());
        const eng::Vec2 to = rightPan();
        touchDown(from);
        step(kFrame);
        touchMove((from + to) * 0.5f);
        step(kFrame);
        touchMove(to);
        touchUp(to);
    }
};

TEST_F(ComparingGameTest, PlaysFromEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 4);
            if (HasFatalFailure()) return;
            if (!route.boardChooser) {
                EXPECT_EQ(Open2Level, 5);  // the grid marks the next one
            }
            std::set<int> asked;
            for (int round = 0; round < 5; ++round) {
                SCOPED_TRACE(round);
                step(kRoundReady + kFrame);
                const int n = stonesInPan();
                ASSERT_TRUE(n >= 1 && n <= 5) << n;
                asked.insert(n);
                const auto all = trays();
                ASSERT_EQ(all.size(), 3u);
                const eng::Node* right = nullptr;
                const eng::Node* wrong = nullptr;
                for (const eng::Node* t : all) (visibleChildren(t) == n ? right : wrong) = t;
                ASSERT_NE(right, nullptr);
                ASSERT_NE(wrong, nullptr);

                if (round == 0) {  // a wrong group first: oh-oh, and back it goes
                    clearEvents();
                    dropOnPan(wrong);
                    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
                    EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
                    step(0.6);
                }
                dropOnPan(right);
                EXPECT_EQ(sfx(kSparkleSound).size(), static_cast<std::size_t>(round + 1));
                step(kRoundTurnover);
            }
            EXPECT_EQ(asked, (std::set<int>{1, 2, 3, 4, 5}));
            step(1.0);  // the last dot has popped; no cart comes back
            auto* view = dynamic_cast<W4_ComparingView*>(layer());
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->completed());
            EXPECT_EQ(view->dotCounter(), 5);
            EXPECT_EQ(praiseCount(), 5);
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            for (int k = 0; k < 5; ++k) EXPECT_EQ(view->filledDot(k)->scale(), 1.0f) << k;
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            EXPECT_EQ(stonesInPan(), 0);
            EXPECT_FALSE(view->panFront()->isVisible());
            for (const eng::Node* t : trays()) {
                EXPECT_EQ(visibleChildren(t), 0);
                EXPECT_EQ(t->opacity(), 255);
                EXPECT_EQ(t->localZOrder(), 3);
            }
            const auto missing = eventsOfType("missing_asset");
            EXPECT_TRUE(missing.empty()) << missing.front();

            // The game is over: groups no longer answer.
            clearEvents();
            dropOnPan(trays().front());
            step(2.0);
            EXPECT_TRUE(eventsOfType("sfx").empty());
            EXPECT_EQ(view->roundIndex(), 4);

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

}  // namespace
}  // namespace comparingtest
