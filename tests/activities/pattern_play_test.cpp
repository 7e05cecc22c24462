// Whole pattern games from a fresh launch, played from the running tree
// alone as a control session would: through tile 13 of either chooser, on
// narrow and wide screens and at several clocks, to the celebration and back.
#include <map>
#include <string>

#include "tests/activities/pattern_fixture.h"

#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace patterntest {
namespace {

using gametest::kScreenRoutes;
using Route = gametest::ScreenRoute;

bool isFruitBody(const eng::Node& n) { return n.file().rfind("Fruit_", 0) == 0 && n.file().ends_with("_1.png"); }

class PatternGameTest : public gametest::ThroughChooser<PatternFixture> {
protected:
    // --- the scene, read from the tree -----------------------------------------
    static eng::Node* trolley() { return findByFile("W4_PVTrolly.png"); }
    static std::vector<eng::Node*> shelf() {
        std::vector<eng::Node*> out;
        for (eng::Node* n : layer()->children())
            if (isFruitBody(*n) && n->isVisible()) out.push_back(n);
        return out;
    }
    // The picture the empty place needs: of the three riders, the one that
    // comes once (or the only one, when all three are alike).
    static std::string missingPicture() {
        std::map<std::string, int> count;
        for (eng::Node* n : trolley()->children())
            if (isFruitBody(*n) && n->isVisible()) ++count[n->file()];
        for (const auto& [file, n] : count)
            if (n == 1 || count.size() == 1) return file;
        return {};
    }
    // Lets the fruit's foot go on the empty place, under the bubble.
    void carry(const eng::Node& fruit, eng::Vec2 to) {
        const eng::Vec2 from = centre(fruit.worldBox());
        runtime().touch(eng::TouchPhase::Began, from.x, from.y);
        for (int k = 1; k <= 6; ++k) {
            step(kFrame);
            const eng::Vec2 p = from + (to - from) * (static_cast<float>(k) / 6);
            runtime().touch(eng::TouchPhase::Moved, p.x, p.y);
        }
        runtime().touch(eng::TouchPhase::Ended, to.x, to.y);
    }
    static eng::Vec2 emptyPlace() {
        const eng::Rect box = findByFile("W4_PVThinkingBubble.png")->worldBox();
        return {box.midX(), box.minY() + 4};
    }

    void playRound(int round) {
        step(kDrive + kFrame);  // the trolley has come
        const std::string wanted = missingPicture();
        ASSERT_FALSE(wanted.empty());
        const auto waiting = shelf();
        ASSERT_EQ(waiting.size(), 4u);
        if (round == 0) {  // first a wrong one: oh-oh, and back to its box
            for (eng::Node* n : waiting) {
                if (n->file() == wanted) continue;
                clearEvents();
                carry(*n, emptyPlace());
                EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
                EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
                step(0.6);
                break;
            }
        }
        for (eng::Node* n : waiting) {
            if (n->file() != wanted) continue;
            clearEvents();
            carry(*n, emptyPlace());
            EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
        }
        EXPECT_TRUE(shelf().empty());
        step(kExitWait + kDrive + kFrame);
        EXPECT_EQ(view().dotCounter(), round + 1);
    }
};

TEST_F(PatternGameTest, PlaysFromTileThirteenOfEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 13);
            if (HasFatalFailure()) return;
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(round);
                playRound(round);
                if (HasFatalFailure()) return;
            }
            step(0.8);  // the last dot pops up
            EXPECT_TRUE(view().completed());
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
            EXPECT_TRUE(view().panel()->levelButton()->isBusy());
            EXPECT_FALSE(tyreLooping());
            const auto missing = eventsOfType("missing_asset");
            EXPECT_TRUE(missing.empty()) << missing.front();

            // No new trolley comes, and touches go unheard until the child leaves.
            clearEvents();
            step(kDrive + 1);
            EXPECT_FALSE(trolley()->isBusy());
            EXPECT_GT(trolley()->worldBox().minX(), 1024);
            for (float x : kColumns) {
                const eng::Vec2 w = view().convertToWorldSpace({x, 490});
                tapAt(w);
            }
            EXPECT_TRUE(sfx("button.mp3").empty());
            EXPECT_EQ(layerClass(), "W4_PatternView");

            tap(view().panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

TEST_F(PatternGameTest, TheBackKeyMidDriveLeavesForTheChooserAndSilencesTheTyres) {
    const Route& route = kScreenRoutes[0];
    openTile(route, launchAt(route, gametest::wholeGameClocks()[1]), 13);
    if (HasFatalFailure()) return;
    step(1.0);
    ASSERT_TRUE(tyreLooping());
    runtime().backKey(true);
    runtime().backKey(false);
    step(0.2);
    EXPECT_EQ(layerClass(), route.chooserClass);
    EXPECT_FALSE(tyreLooping());
}

}  // namespace
}  // namespace patterntest
