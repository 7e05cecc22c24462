// Whole dress-up games from a fresh launch, played from the running tree
// alone as a control session would: through either chooser, on narrow and
// wide screens, to the celebration and back.
#include "tests/activities/creation_fixture.h"

#include "app/Globals.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace creationtest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Plays without the view's accessors: the helpers find nodes by picture file, visibility, tag and
// opacity, and give touches in screen points taken from world boxes. The view itself is asked only
// once the three rounds are over.
class CreationGameTest : public gametest::ThroughChooser<CreationFixture> {
protected:
    // --- the stage, read from the tree ------------------------------------------
    static eng::Node* dancer() {
        // The three characters share the file prefix, so visibility and the tag narrow the search
        // to the one on stage. With no match the result is null, which the caller must check
        // before using it.
        for (eng::Node* n : findAll([](const eng::Node& n) {
                 return startsWith(n.file(), "W4_CRTChar") && n.isVisible() && n.tag() == 1;
             }))
            return n;
        return nullptr;
    }
    static std::vector<eng::Node*> itemsOnShow(const std::string& prefix) {
        // Items of the other pages are visible at opacity 0 and a worn item is invisible at its
        // home, so both conditions are needed to get just the page on show.
        return findAll([&](const eng::Node& n) {
            return startsWith(n.file(), prefix) && n.isVisible() && n.opacity() == 255;
        });
    }
    // The play and done buttons are in the tree from the start at opacity 0. Finding the file is
    // therefore not enough; full opacity is what counts as shown, and null means present but
    // unseen, or absent.
    static eng::Node* shown(const std::string& file) {
        for (eng::Node* n : findAllByFile(file))
            if (n->opacity() == 255) return n;
        return nullptr;
    }
    void dragOnto(const eng::Node* item, const eng::Node* target) {
        const eng::Vec2 from = centre(item->worldBox());
        const eng::Vec2 to = centre(target->worldBox());
        runtime().touch(eng::TouchPhase::Began, from.x, from.y);
        // The finger covers a third of the way each frame, so the third move already lands on the
        // target and the lift happens at that same point.
        for (int f = 1; f <= 3; ++f) {
            step(kFrame);
            const eng::Vec2 at = from + (to - from) * (static_cast<float>(f) / 3);
            runtime().touch(eng::TouchPhase::Moved, at.x, at.y);
        }
        runtime().touch(eng::TouchPhase::Ended, to.x, to.y);
    }
};

TEST_F(CreationGameTest, PlaysFromEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 8);
            // A fatal assertion inside a helper returns only from that helper, so the test has to
            // stop here itself or it would go on without an opened stage.
            if (HasFatalFailure()) return;
            step(1.0);
            std::vector<std::string> dancers;
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(round);
                const eng::Node* who = dancer();
                ASSERT_NE(who, nullptr);
                dancers.push_back(who->file());
                EXPECT_EQ(shown("W4_PlayButton.png"), nullptr);
                // One accessory from each panel: each shows on the dancer.
                for (const char* panel : {"W4_CRTLPItem", "W4_CRTRPItem"}) {
                    const auto items = itemsOnShow(panel);
                    // Guards the index below: rounds 0 to 2 take entries 0 to 2, so a panel must
                    // be back on a full page of three at the start of each round.
                    ASSERT_EQ(items.size(), 3u) << panel;
                    const std::size_t worn = eventsOfType("sfx").size();
                    dragOnto(items[static_cast<std::size_t>(round)], who);
                    EXPECT_GT(eventsOfType("sfx").size(), worn);
                    // Outlasts the 1.7 s during which worn places stay locked after a drop.
                    step(1.8);
                }
                int wornShown = 0;
                for (const eng::Node* part : who->children())
                    wornShown += startsWith(part->file(), "W4_CRTCA") && part->opacity() == 255 ? 1 : 0;
                // Left items go to the middle or lower place and right items to the top or bottom
                // one, so one from each panel can't replace the other and both must show.
                EXPECT_EQ(wornShown, 2);
                ASSERT_NE(shown("W4_PlayButton.png"), nullptr);
                tap(shown("W4_PlayButton.png"));
                step(2.0);
                // Events are not cleared between rounds, so the count grows by one with each
                // dance: 1, 2, then 3.
                EXPECT_EQ(sfx("DJMusic.mp3").size(), static_cast<std::size_t>(round + 1));
                ASSERT_NE(shown("Setting_DoneButton.png"), nullptr);
                tap(shown("Setting_DoneButton.png"));
                step(1.0);
            }
            EXPECT_EQ(dancers, (std::vector<std::string>{"W4_CRTChar1_1.png", "W4_CRTChar2_1.png",
                                                         "W4_CRTChar3_1.png"}));
            auto* view = dynamic_cast<W4_CreationView*>(layer());
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->completed());
            EXPECT_EQ(view->dotCounter(), 3);
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(view->filledDot(k)->scale(), 1.0f) << k;
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            EXPECT_EQ(loopsPlaying().size(), 1u);  // the last dance goes on
            // The message is evaluated only when the expectation fails, so the first element is
            // never read from an empty list.
            EXPECT_TRUE(eventsOfType("missing_asset").empty()) << eventsOfType("missing_asset")[0];

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
            // The loop that was still playing during the celebration must end with the stage, not
            // carry on into the chooser.
            EXPECT_TRUE(loopsPlaying().empty());
        }
    }
}

}  // namespace
}  // namespace creationtest
