// Whole biscuit games from a fresh launch, played from the running tree
// alone as a control session would: through tile 12 of either chooser, on
// narrow and wide screens, for several launch clocks, to the celebration and
// back to the chooser.
#include <cmath>
#include <map>

#include "tests/activities/biscuits_fixture.h"

#include "app/Globals.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace biscuitstest {
namespace {

using Route = gametest::ScreenRoute;
using gametest::kScreenRoutes;

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is never scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
// The number(s) in a picture's name after its stem: "W4_SACShapeColor2_3.png" -> "2_3".
std::string numberPart(const std::string& file, const std::string& stem) {
    // The 4 is the length of ".png". The name must begin with the stem: "W4_SACDotShape3.png" has
    // 19 characters, and taking off 14 and 4 leaves the single "3".
    return file.substr(stem.size(), file.size() - stem.size() - 4);
}

class BiscuitsGameTest : public gametest::ThroughChooser<BiscuitsFixture> {
protected:
    // --- the kitchen, read from the tree ------------------------------------------
    static std::vector<eng::Node*> shownStartingWith(const std::string& prefix) {
        // The scale limit keeps out the wishes, drawn at 0.4, while the biscuits on the plate at
        // 0.8 pass. Opacity above 0 drops what is in place but not yet shown, and nodes tagged 3
        // are passed over too.
        return findAll([&](const eng::Node& n) {
            return startsWith(n.file(), prefix) && n.opacity() > 0 && n.scale() > 0.5f && n.tag() != 3;
        });
    }
    // The name is used as a prefix, so a bare stem finds any picture of that family and a full
    // name finds just one. Null means nothing of the kind is on show.
    static eng::Node* shown(const std::string& file) {
        auto all = shownStartingWith(file);
        return all.empty() ? nullptr : all.front();
    }
    // Works in screen points, unlike the layer points of the kitchen tests. The moves come at a
    // third, two thirds and the whole way, and no time passes after the lift, so callers step on
    // by themselves.
    void dragOnScreen(eng::Vec2 from, eng::Vec2 to) {
        runtime().touch(eng::TouchPhase::Began, from.x, from.y);
        for (int f = 1; f <= 3; ++f) {
            step(kFrame);
            const eng::Vec2 at = from + (to - from) * (static_cast<float>(f) / 3);
            runtime().touch(eng::TouchPhase::Moved, at.x, at.y);
        }
        runtime().touch(eng::TouchPhase::Ended, to.x, to.y);
    }
    void dragNode(const eng::Node* from, eng::Vec2 to) {
        ASSERT_NE(from, nullptr);
        dragOnScreen(centre(from->worldBox()), to);
    }
    int dots() const { return dynamic_cast<W4_ShapesAndColorView*>(layer())->dotCounter(); }

    // Strokes of the pin to and fro across the dough until it lies flat.
    void roll() {
        const eng::Node* dough = findByFile("W4_SACDouge1.png");
        ASSERT_NE(dough, nullptr);
        const eng::Vec2 middle = centre(dough->worldBox());
        // 30 moves a stroke reach the 75 needed during the third, if all of them count. The limit
        // of five keeps a pin that does not roll from looping forever.
        for (int stroke = 0; stroke < 5 && !findByFile("W4_SACDouge7.png"); ++stroke) {
            const eng::Node* pin = findByFile("W4_SACStick.png");
            ASSERT_NE(pin, nullptr);
            const eng::Vec2 from = centre(pin->worldBox());
            runtime().touch(eng::TouchPhase::Began, from.x, from.y);
            for (int k = 0; k < 30; ++k) {
                // Swinging 80 to either side keeps the finger moving while it stays around the
                // middle of the dough.
                runtime().touch(eng::TouchPhase::Moved, middle.x + (k % 2 ? 80.0f : -80.0f), middle.y);
                step(kFrame);
            }
            runtime().touch(eng::TouchPhase::Ended, middle.x, middle.y);
            // The released pin slides home with input held off for 0.55 s, so the next stroke has
            // to wait until that is over.
            step(0.6);
        }
        ASSERT_NE(findByFile("W4_SACDouge7.png"), nullptr);
        ASSERT_EQ(dots(), 1);
    }

    // Each outline under the cutter of its own shape.
    void cut() {
        for (int i = 0; i < 6; ++i) {
            // A cut outline changes its picture to another name, so asking again for the same stem
            // gives the next one still to be cut.
            const eng::Node* outline = shown("W4_SACDotShape");
            ASSERT_NE(outline, nullptr);
            const std::string shape = numberPart(outline->file(), "W4_SACDotShape");
            dragNode(shown("W4_SACPanelShape" + shape + ".png"), centre(outline->worldBox()));
            step(0.6);
        }
        ASSERT_EQ(dots(), 2);
    }

    // The colour each shape is wanted in, from the children's wishes.
    static std::map<std::string, std::string> wishes() {
        std::map<std::string, std::string> colourOf;
        const auto onChildren = findAll([](const eng::Node& n) {
            return startsWith(n.file(), "W4_SACShapeColor") && n.parent() && startsWith(n.parent()->file(), "W4_SACChar");
        });
        for (eng::Node* n : onChildren) {
            const std::string both = numberPart(n->file(), "W4_SACShapeColor");
            // The shape comes before the underscore and the colour after it: "2_3" records that
            // shape 2 is wanted in colour 3.
            colourOf[both.substr(0, both.find('_'))] = both.substr(both.find('_') + 1);
        }
        return colourOf;
    }

    // Each baked biscuit iced with the cone of its colour, the cone's tip on it.
    void ice() {
        const auto colourOf = wishes();
        // The children want three different shapes, so the shape alone is enough to tell the
        // colour. A repeated shape would leave fewer than three entries.
        ASSERT_EQ(colourOf.size(), 3u);
        // The distance is in layer units and is scaled to the screen, so a layer at 0.8 gives 92.
        // The cone's middle goes that far to the right of the biscuit to bring its tip onto it.
        const float tip = 115 * layer()->scaleX();
        for (int i = 0; i < 6; ++i) {
            const eng::Node* baked = shown("W4_SACPlateShape");
            ASSERT_NE(baked, nullptr);
            const std::string colour = colourOf.at(numberPart(baked->file(), "W4_SACPlateShape"));
            dragNode(shown("W4_SACCone" + colour + ".png"), centre(baked->worldBox()) + eng::Vec2{tip, 0});
            step(0.6);
        }
        EXPECT_EQ(shown("W4_SACPlateShape"), nullptr);
    }

    // Each iced biscuit to the mouth of the child showing it as its wish: the
    // hidden mouth box nearest that child.
    void handOut() {
        for (int i = 0; i < 6; ++i) {
            const eng::Node* biscuit = nullptr;
            // The iced biscuits hang on the layer itself and the wishes on the children, so the
            // parent tells apart two nodes with the same picture.
            for (eng::Node* n : shownStartingWith("W4_SACShapeColor"))
                if (n->parent() == layer()) biscuit = n;
            ASSERT_NE(biscuit, nullptr);
            const eng::Node* child = nullptr;
            for (eng::Node* n : findAllByFile(biscuit->file()))
                if (n->parent() != layer()) child = n->parent();
            ASSERT_NE(child, nullptr);
            const eng::Node* mouth = nullptr;
            const auto hitBoxes = findAll([](const eng::Node& n) {
                return n.file() == "Setting_LevelButton.png" && n.localZOrder() == -20;
            });
            // The mouth boxes are numbered by colour and carry no link to a child, so the match is
            // made by the sideways distance between middles.
            const auto apart = [child](const eng::Node* m) {
                return std::abs(m->worldBox().midX() - child->worldBox().midX());
            };
            for (eng::Node* m : hitBoxes)
                if (!mouth || apart(m) < apart(mouth)) mouth = m;
            ASSERT_NE(mouth, nullptr);
            dragNode(biscuit, centre(mouth->worldBox()));
            step(1.1);
        }
    }

    void playToCelebration() {
        step(0.6);
        roll();
        // A failed assertion leaves only the helper it stands in, so the game has to be stopped
        // here before the next step runs on a broken state.
        if (HasFatalFailure()) return;
        cut();
        if (HasFatalFailure()) return;
        // The biscuits bake for 2 s, the children start 1 s later, and the third of them arrives
        // after another 0.9 s.
        step(2.0 + 1.0 + 0.9);  // the oven, the cones, the children
        ice();
        if (HasFatalFailure()) return;
        handOut();
    }
};

TEST_F(BiscuitsGameTest, PlaysFromTileTwelveOfEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 12);
            if (HasFatalFailure()) return;
            playToCelebration();
            if (HasFatalFailure()) return;
            auto* view = dynamic_cast<W4_ShapesAndColorView*>(layer());
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->dotCounter(), 3);
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            // One bite for each of the six biscuits, and no voice about a mistake, shows that the
            // whole game was played without a wrong drop.
            EXPECT_EQ(sfx("W4_Eat.mp3").size(), 6u);
            EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            EXPECT_FALSE(view->isEating());
            const auto missing = eventsOfType("missing_asset");
            // The message after the check is built only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(missing.empty()) << missing.front();

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

}  // namespace
}  // namespace biscuitstest
