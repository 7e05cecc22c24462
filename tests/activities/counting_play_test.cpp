// Whole counting games from a fresh launch, played from the running tree
// alone as a control session would: through either chooser, on narrow and
// wide screens, to the celebration and back.
#include <set>

#include "tests/activities/counting_fixture.h"

#include "engine/Button.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace countingtest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

// Searching backwards from position 0 leaves index 0 as the one place a match can start, so this
// is a prefix test: "Fruit_7_1.png" passes for "Fruit_", while a name with "Fruit_" further along
// does not.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Finds the round by picture file, opacity and z-order, so renaming a picture or moving the drop
// zone to another layer breaks these helpers even when the game still plays.
class CountingGameTest : public gametest::ThroughChooser<CountingFixture> {
protected:
    // --- the round, read from the tree ----------------------------------------
    static std::vector<eng::Node*> trays() {
        // The mouth's drop zone uses this picture too, so a fruit child is what marks a tray.
        // Hidden fruits count as well, which keeps all three trays in the result in every round.
        return findAll([](const eng::Node& n) {
            if (n.file() != "Setting_LevelButton.png") return false;
            for (const eng::Node* child : n.children())
                if (startsWith(child->file(), "Fruit_")) return true;
            return false;
        });
    }
    // The digit in the bubble; 0 while none shows.
    static int shownNumber() {
        // Full opacity is required, so a digit still fading in or out reads as 0.
        for (int k = 1; k <= 5; ++k) {
            const eng::Node* digit = findByFile("W4_CONNumber" + std::to_string(k) + ".png");
            if (digit && digit->opacity() == 255) return k;
        }
        return 0;
    }
    // Among the nodes sharing the picture, z-order -30 picks out the drop zone. With no match the
    // result is the origin.
    static eng::Vec2 mouth() {
        for (eng::Node* n : findAllByFile("Setting_LevelButton.png"))
            if (n->localZOrder() == -30) return centre(n->worldBox());
        return {};
    }
    // Both ends are read before the touch starts, since the tray moves with it. No frame is
    // stepped after the release, so callers see the sounds of the drop itself.
    void dropOnMouth(const eng::Node* tray) {
        const eng::Vec2 from = centre(tray->worldBox());
        const eng::Vec2 to = mouth();
        touchDown(from);
        step(kFrame);
        touchMove((from + to) * 0.5f);
        step(kFrame);
        touchMove(to);
        touchUp(to);
    }
};

TEST_F(CountingGameTest, PlaysFromEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 2);
            // A fatal assertion inside a helper leaves only that helper, so the test has to stop
            // itself here.
            if (HasFatalFailure()) return;
            std::set<int> asked;
            for (int round = 0; round < 5; ++round) {
                SCOPED_TRACE(round);
                step(kRoundReady + kFrame);
                const int n = shownNumber();
                ASSERT_TRUE(n >= 1 && n <= 5);
                asked.insert(n);
                const auto all = trays();
                ASSERT_EQ(all.size(), 3u);
                const eng::Node* right = nullptr;
                const eng::Node* wrong = nullptr;
                // Keeps the last tray seen of each sort: visible counts 5, 1, 2 with n = 2 leave
                // wrong on the tray with 1.
                for (const eng::Node* t : all) (visibleChildren(t) == n ? right : wrong) = t;
                ASSERT_NE(right, nullptr);
                ASSERT_NE(wrong, nullptr);

                if (round == 0) {  // a wrong tray first: oh-oh, and it goes back
                    clearEvents();
                    dropOnMouth(wrong);
                    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
                    EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
                    step(0.6);
                }
                dropOnMouth(right);
                // Events are last cleared before the wrong drop of round 0, so the eating sounds
                // add up: 1 after the first round, 5 after the last.
                EXPECT_EQ(sfx("W4_Eat.mp3").size(), static_cast<std::size_t>(round + 1));
                step(kRoundTurnover);
            }
            EXPECT_EQ(asked, (std::set<int>{1, 2, 3, 4, 5}));
            step(1.0);  // the last dot has popped; no child comes back
            auto* view = dynamic_cast<W4_CountingView*>(layer());
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->completed());
            EXPECT_EQ(view->dotCounter(), 5);
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            for (int k = 0; k < 5; ++k) EXPECT_EQ(view->filledDot(k)->scale(), 1.0f) << k;
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            EXPECT_EQ(shownNumber(), 0);
            EXPECT_TRUE(eventsOfType("missing_asset").empty()) << eventsOfType("missing_asset")[0];

            // The game is over: trays no longer answer.
            clearEvents();
            const auto left = trays();
            ASSERT_FALSE(left.empty());
            dropOnMouth(left.back());
            step(2.0);
            EXPECT_TRUE(eventsOfType("sfx").empty());
            // The index counts from 0, so it stays on the fifth round.
            EXPECT_EQ(view->roundIndex(), 4);

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

}  // namespace
}  // namespace countingtest
