// One round of the colours activity step by step: the scene, the drawn order
// of colours, the hint, picking and the shower, washing, every kind of drop,
// the boxes filling and the trolley fetching the next colour.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "tests/activities/colours_fixture.h"

#include "kit/HintHelper.h"
#include "tests/support/ClockDraw.h"

namespace colourstest {
namespace {

using ColoursRoundTest = ColoursFixture;
using eng::TouchPhase;

// Walks the freshly opened scene from tables of expected pictures, then steps through the
// trolley's drive to its rest. The scene checks come before the first step, so the trolley is
// still near its start point during them.
TEST_F(ColoursRoundTest, SetUpLaysOutTheSceneWithTheFirstColourInTheBasket) {
    W4_ColorView* v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->dotTotal(), 3);
    EXPECT_EQ(v->roundIndex(), 0);
    EXPECT_EQ(v->heldPlace(), 0);
    EXPECT_EQ(v->background()->file(), "W4_CORBg.png");

    // One expected picture: the file it is looked up by, its position in its parent's own
    // coordinates, and its z order among that parent's children. Both tables below use it, with
    // different parents.
    struct Placed {
        const char* file;
        eng::Vec2 at;
        int z;
    };
    // The basket is two pictures at one point, z 1 and z 3. The fruits checked further down have z
    // 2, so they lie between its back and its front.
    const Placed scenery[] = {
        {"W4_CORBgWater.png", {262, 406}, 1},  {"W4_CORPipe1.png", {31, 594}, 1},
        {"W4_CORPipe2.png", {80, 606}, 1},     {"W4_CORBasket1.png", {825, 396}, 1},
        {"W4_CORBasket2.png", {825, 396}, 3},
    };
    // A missing picture ends the test at the assertion, because the lines after it read through
    // the pointer.
    for (const Placed& p : scenery) {
        SCOPED_TRACE(p.file);
        const eng::Node* n = findByFile(p.file);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->parent(), v);
        EXPECT_EQ(n->position(), p.at);
        EXPECT_EQ(n->localZOrder(), p.z);
    }
    EXPECT_EQ(v->sprinkler()->file(), "W4_CORPipe2.png");
    EXPECT_EQ(v->shower()->position(), eng::Vec2(273, 532));
    EXPECT_EQ(v->shower()->localZOrder(), 17);
    EXPECT_FALSE(v->shower()->isActive());

    // On the trolley: five wheels, and each box a back behind its fruit and a front over it.
    const Placed onTrolley[] = {
        {"W4_CORTrollyWheel1.png", {906, 61}, 5},  {"W4_CORTrollyWheel2.png", {778, 82}, 5},
        {"W4_CORTrollyWheel3.png", {629, 58}, 5},  {"W4_CORTrollyWheel4.png", {395, 58}, 5},
        {"W4_CORTrollyWheel5.png", {95, 58}, 5},   {"W4_CORTrollyBox1_1.png", {181, 189}, 5},
        {"W4_CORTrollyBox1_2.png", {181, 189}, 7}, {"W4_CORTrollyBox2_1.png", {417, 167}, 5},
        {"W4_CORTrollyBox2_2.png", {417, 167}, 7}, {"W4_CORTrollyBox3_1.png", {596, 149}, 5},
        {"W4_CORTrollyBox3_2.png", {596, 149}, 7},
    };
    // These nodes are children of the trolley's body, so their positions are local to it and stay
    // fixed while the body drives.
    for (const Placed& p : onTrolley) {
        SCOPED_TRACE(p.file);
        const eng::Node* n = findByFile(p.file);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->parent(), v->trolley().body());
        EXPECT_EQ(n->position(), p.at);
        EXPECT_EQ(n->localZOrder(), p.z);
    }
    EXPECT_EQ(v->trolley().wheels().size(), 5u);
    EXPECT_EQ(v->trolley().body()->file(), "W4_CORTrolly.png");
    EXPECT_EQ(v->trolley().body()->localZOrder(), 5);
    // One frame on its way in from 1500 left of its rest point.
    EXPECT_EQ(v->trolley().startPoint(), eng::Vec2(481.3f - 1500, 158.72f));
    // The drive covers 1500 in 4 s, which is 240 frames at 60 a second, or 6.25 a frame. The
    // tolerance is that one frame plus 0.1 for rounding.
    EXPECT_NEAR(v->trolley().body()->position().x, 481.3f - 1500, 1500.0 / 240 + 0.1);
    EXPECT_EQ(v->trolley().body()->position().y, 158.72f);

    // Crate k takes place k's fruit where the crate is drawn at the trolley's
    // rest, 10 round it, even while the trolley still rolls in: crates of
    // 150 x 154, 130 x 110 and 110 x 74 at (181, 189), (417, 167), (596, 149)
    // on a 966 x 296 trolley whose middle rests at (481.3, 158.72).
    const eng::Vec2 crates[] = {{181, 189}, {417, 167}, {596, 149}};
    const eng::Size sizes[] = {{150, 154}, {130, 110}, {110, 74}};
    // Half the trolley's size taken from its resting middle gives its lower-left corner, (-1.7,
    // 10.72). Crate positions count from there, so crate 1 has its middle at (179.3, 199.72).
    const eng::Vec2 corner{481.3f - 483, 158.72f - 148};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const eng::Vec2 c = corner + crates[k - 1];
        const eng::Size s = sizes[k - 1];
        // For crate 1 the expected area starts at x = 179.3 - 75 - 10 = 94.3 and y = 199.72 - 77 -
        // 10 = 112.72, and measures 170 x 174.
        const eng::Rect area = v->dropArea(k);
        EXPECT_NEAR(area.minX(), c.x - s.width / 2 - 10, 1e-3);
        EXPECT_NEAR(area.minY(), c.y - s.height / 2 - 10, 1e-3);
        EXPECT_NEAR(area.size.width, s.width + 20, 1e-3);
        EXPECT_NEAR(area.size.height, s.height + 20, 1e-3);
    }

    for (int colour = 1; colour <= 3; ++colour) {
        for (int place = 1; place <= 3; ++place) {
            SCOPED_TRACE(testing::Message() << "colour " << colour << " place " << place);
            // Colours and places count from 1 in the view but from 0 in the table, hence the two
            // subtractions.
            const ColourFruit& f = kColourFruits[colour - 1][place - 1];
            const eng::Sprite* basket = v->basketFruit(colour, place);
            EXPECT_EQ(basket->file(), "Fruit_" + std::to_string(f.id) + "_1.png");
            EXPECT_EQ(basket->parent(), v);
            EXPECT_EQ(basket->position(), placeOf(place));
            EXPECT_EQ(basket->scale(), f.basketScale);
            EXPECT_EQ(basket->localZOrder(), 2);
            // All nine basket fruits exist from the start; visibility alone decides which colour
            // lies in the basket, so a change of colour needs no new sprites.
            EXPECT_EQ(basket->isVisible(), colour == v->currentColour());

            // The dust is a child of its fruit, centred on it, so it follows the fruit when
            // dragged and disappears when the fruit is hidden.
            const eng::Sprite* dust = v->dust(colour, place);
            EXPECT_EQ(dust->file(), "W4_CORFruitDust.png");
            EXPECT_EQ(dust->parent(), basket);
            const eng::Size body = basket->contentSize();
            EXPECT_EQ(dust->position(), eng::Vec2(body.width / 2, body.height / 2));
            EXPECT_EQ(dust->scale(), 2.0f);
            EXPECT_EQ(dust->localZOrder(), 1);
            EXPECT_EQ(dust->opacity(), 255);

            // The boxed fruit is a second sprite with the same picture, waiting hidden on the
            // trolley. Filling a box shows this one and hides the basket's; nothing changes
            // parent.
            const eng::Sprite* boxed = v->boxFruit(colour, place);
            EXPECT_EQ(boxed->file(), basket->file());
            EXPECT_EQ(boxed->parent(), v->trolley().body());
            EXPECT_EQ(boxed->position(), f.inBox);
            // Anchored at the middle of its lower edge, the fruit stands on the given point
            // whatever its scale. Its z of 6 puts it between the box's back at 5 and front at 7.
            EXPECT_EQ(boxed->anchorPoint(), eng::Vec2(0.5f, 0));
            EXPECT_EQ(boxed->scale(), f.boxScale);
            EXPECT_EQ(boxed->localZOrder(), 6);
            EXPECT_FALSE(boxed->isVisible());
        }
    }

    // The trolley rolls in over 4 s with its tyres, and stops.
    EXPECT_TRUE(tyreLooping());
    // The extra frame carries the clock past the end of the drive, so the rest position can be
    // compared exactly.
    step(kDrive + kFrame);
    EXPECT_EQ(v->trolley().body()->position(), eng::Vec2(481.3f, 158.72f));
    EXPECT_FALSE(tyreLooping());
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
}

// Opens the activity at 16 different clock readings and compares each drawn order with a reference
// draw fed the same whole seconds. The order must therefore depend on nothing but the clock at
// set-up.
TEST_F(ColoursRoundTest, TheOrderOfColoursIsADrawFromTheClock) {
    std::set<std::vector<int>> orders;
    for (const Launch& how : gametest::launchesOverTime(16, 300)) {
        SCOPED_TRACE(how.clock);
        ASSERT_NE(open(how), nullptr);
        std::vector<int> expected = gametest::referenceDraw(static_cast<long>(std::floor(setUpClock())), 3, 3);
        // The reference draw counts from 0 and colours from 1, so a draw of 2, 0, 1 becomes the
        // order 3, 1, 2.
        for (int& c : expected) ++c;
        const std::vector<int> order{view().colourOrder(0), view().colourOrder(1), view().colourOrder(2)};
        EXPECT_EQ(order, expected);
        EXPECT_EQ(view().currentColour(), order[0]);
        orders.insert(order);
    }
    // Three colours can be ordered in 3 x 2 x 1 = 6 ways, and the launches together must meet each
    // of them. A fixed or lopsided order would fail here even if single launches matched.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(ColoursRoundTest, TheHintSlidesFromTheBasketToTheShowerUntilAFruitIsPicked) {
    open();
    const eng::Sprite* hand = view().hintLayer()->hand(0);
    // The hint is due 0.8 s in. Checking two frames early and then at the due time pins the moment
    // without relying on a single frame's rounding.
    step(0.8 - 2 * kFrame);
    EXPECT_FALSE(hand->isVisible());
    step(2 * kFrame);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    step(1.0);  // half the slide's duration: it has reached the shower
    EXPECT_EQ(hand->position(), kUnderShower);
    step(3.6);  // three more cycles: it keeps pointing
    EXPECT_TRUE(hand->isBusy());

    // A touch beside every fruit leaves it; picking one hides it for good.
    touchLayer(TouchPhase::Began, kAside);
    touchLayer(TouchPhase::Ended, kAside);
    EXPECT_TRUE(hand->isBusy());
    pickUp(1);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FALSE(hand->isBusy());
    lift();
    // A long wait after the release shows that neither letting go nor the fruit's return brings
    // the hand back.
    step(20);
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(ColoursRoundTest, APickedFruitIsHeldUnderTheFingerWhileTheWaterRuns) {
    open();
    // A touch on no fruit picks nothing and turns nothing on.
    touchLayer(TouchPhase::Began, kAside);
    EXPECT_EQ(view().heldPlace(), 0);
    EXPECT_FALSE(view().shower()->isActive());
    touchLayer(TouchPhase::Ended, kAside);
    EXPECT_TRUE(sfx("button.mp3").empty());
    EXPECT_TRUE(sfx("ToolReturn.mp3").empty());

    const eng::Vec2 at = pickPoint(2);
    // Picking up starts several things at once: the fruit jumps to the finger, rises to z 15 above
    // the basket's front, and the trail and the shower switch on.
    touchDown(at);
    eng::Sprite* fruit = basketFruit(2);
    EXPECT_EQ(view().heldPlace(), 2);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    // The fruit's position becomes the touch point itself; the offset between finger and fruit at
    // the moment of the touch is not kept.
    EXPECT_EQ(fruit->position(), at);
    EXPECT_EQ(fruit->localZOrder(), 15);
    EXPECT_TRUE(view().trail()->isActive());
    EXPECT_EQ(view().trail()->position(), at + eng::Vec2(0, 40));
    EXPECT_TRUE(view().shower()->isActive());
    // Half of a 0.7 s turn is 180 degrees; the 6 degrees of tolerance absorb the frame timing.
    step(0.35);
    EXPECT_NEAR(view().sprinkler()->rotation(), 180, 6);  // a turn every 0.7 s

    moveTo(kAside);
    EXPECT_EQ(fruit->position(), kAside);
    EXPECT_EQ(view().trail()->position(), kAside + eng::Vec2(0, 40));
    lift();
    // Releasing stops the water, the turning sprinkler and the trail at once, while the fruit is
    // still on its way home.
    EXPECT_FALSE(view().shower()->isActive());
    EXPECT_FALSE(view().sprinkler()->isBusy());
    EXPECT_FALSE(view().trail()->isActive());

    // Back to its place, and free again once there.
    step(0.5 + kFrame);
    EXPECT_EQ(fruit->position(), placeOf(2));
    EXPECT_EQ(fruit->localZOrder(), 2);
    // The held place stays set during the slide and returns to 0 when the fruit has arrived, so
    // "held" covers the way home too.
    EXPECT_EQ(view().heldPlace(), 0);
}

// Counts the dust's opacity down over two separate pick-ups, to show that washing adds up across a
// release and that reaching clean is announced once.
TEST_F(ColoursRoundTest, FiftyMovesUnderTheShowerWashAFruitAndAReleaseKeepsTheProgress) {
    open();
    pickUp(1);
    EXPECT_EQ(dustLeft(1), 255);  // carried about, away from the shower
    rub(20);
    // Each move under the shower takes 5 off the opacity: 20 moves take 100, and 255 becomes 155.
    EXPECT_EQ(dustLeft(1), 155);
    lift();
    // Waits for the whole return, because touches are off after a release and the next pick-up
    // would not register.
    step(kReturn + kFrame);
    EXPECT_EQ(dustLeft(1), 155);

    clearEvents();
    pickUp(1);
    // That makes 49 moves in all: 49 x 5 = 245, which leaves 10. The next move clears those last
    // 10 together instead of leaving 5, so the fruit is clean at 50 moves and not at 51.
    rub(29);
    EXPECT_EQ(dustLeft(1), 10);
    EXPECT_TRUE(sfx(kSparkleSound).empty());
    rub(1);  // the fiftieth
    EXPECT_EQ(dustLeft(1), 0);
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    EXPECT_EQ(view().sparkle()->position(), basketFruit(1)->position());
    EXPECT_TRUE(view().sparkle()->isActive());
    // Rubbing a clean fruit must neither push the opacity below 0 nor play the sparkle again.
    rub(10);
    EXPECT_EQ(dustLeft(1), 0);
    EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
    // The others keep their dust.
    EXPECT_EQ(dustLeft(2), 255);
    EXPECT_EQ(dustLeft(3), 255);
}

// Releases that do not fill a box: the fruit always slides home with
// "ToolReturn.mp3"; only a clean one on another box's region hears "Oh_Oh.mp3".
struct Miss {
    const char* name;
    int place;
    // Moves made under the shower before the release. None leaves the dust at 255; 25 leave 255 -
    // 125 = 130, which still counts as dusty.
    int washMoves;
    int region;  // 0: released on no region
    bool ohOh;
};
const Miss kMisses[] = {
    {"dusty on its own region", 1, 0, 1, false},
    {"half washed on its own region", 3, 25, 3, false},
    {"dusty on another region", 2, 0, 1, false},
    {"clean on another region", 2, kMovesToClean, 3, true},
    {"clean on no region", 1, kMovesToClean, 0, false},
};

// Runs each row from a fresh launch: pick, wash, release, then follow the slide home and the
// return of touches. What was washed off must survive, and no box may fill.
TEST_F(ColoursRoundTest, AFruitNotPlacedSlidesHomeAndKeepsWhatWasWashed) {
    for (const Miss& m : kMisses) {
        SCOPED_TRACE(m.name);
        open();
        step(kDrive);  // the trolley stands at the boxes
        pickUp(m.place);
        rub(m.washMoves);
        // Taken after the washing and before the release, so the comparison below shows that the
        // release itself changes nothing.
        const int dust = dustLeft(m.place);
        // Drops the sounds of picking and washing; the counts below then belong to the release
        // alone.
        clearEvents();
        if (m.region == 0) {
            jumpAside();
            lift();
        } else {
            dropOnRegion(m.region);
        }
        EXPECT_EQ(dustLeft(m.place), dust);
        EXPECT_EQ(sfx("Oh_Oh.mp3").size(), m.ohOh ? 1u : 0u);
        EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);
        EXPECT_TRUE(sfx(kSparkleSound).empty());
        EXPECT_TRUE(sfxStartingWith("Fruit").empty());
        // Touches are switched off from the release until kReturn has passed, which is later than
        // the fruit's arrival at 0.5 s. No second fruit can be taken during the slide.
        EXPECT_FALSE(eng::EventDispatcher::instance().isEnabled());
        for (int k = 1; k <= 3; ++k) EXPECT_FALSE(boxFruit(k)->isVisible()) << k;

        step(0.5 + kFrame);
        const eng::Sprite* fruit = basketFruit(m.place);
        EXPECT_TRUE(fruit->isVisible());
        EXPECT_EQ(fruit->position(), placeOf(m.place));
        EXPECT_EQ(fruit->localZOrder(), 2);
        EXPECT_EQ(view().heldPlace(), 0);
        // Steps the remainder of kReturn, counted from the release, after the 0.5 s already spent
        // on the slide.
        step(kReturn - 0.5);
        EXPECT_TRUE(eng::EventDispatcher::instance().isEnabled());
        EXPECT_EQ(view().dotCounter(), 0);

        // A clean fruit goes into its own box later without another wash.
        if (dust == 0) {
            pickUp(m.place);
            dropOnRegion(m.place);
            EXPECT_TRUE(boxFruit(m.place)->isVisible());
        }
    }
}

// Plays all three rounds through and places all nine fruits, reading from each boxed sprite's file
// which fruit it is. The expected voice therefore does not depend on the order of colours drawn.
TEST_F(ColoursRoundTest, EveryFruitLandsInItsBoxWithAJumpAndItsName) {
    // The purple grapes speak the green grapes' name.
    const std::map<int, std::string> voiceOf{{2, "Fruit2_Vocal.mp3"},   {3, "Fruit3_Vocal.mp3"},
                                             {4, "Fruit4_Vocal.mp3"},   {6, "Fruit6_Vocal.mp3"},
                                             {12, "Fruit12_Vocal.mp3"}, {9, "Fruit9_Vocal.mp3"},
                                             {20, "Fruit20_Vocal.mp3"}, {18, "Fruit15_Vocal.mp3"},
                                             {17, "Fruit17_Vocal.mp3"}};
    open();
    std::set<int> idsPlaced;
    for (int round = 0; round < 3; ++round) {
        for (int place = 1; place <= 3; ++place) {
            SCOPED_TRACE(testing::Message() << "round " << round << " place " << place);
            pickUp(place);
            rub(kMovesToClean);
            // The wash has already played the sparkle once; clearing here makes the single sparkle
            // counted below the one from the box.
            clearEvents();
            dropOnRegion(place);
            step(kFrame);  // the voice, played after a delay of 0
            const eng::Sprite* boxed = boxFruit(place);
            EXPECT_TRUE(boxed->isVisible());
            EXPECT_EQ(boxed->opacity(), kPlacedOpacity);
            EXPECT_TRUE(boxed->isBusy());  // jumping
            EXPECT_FALSE(basketFruit(place)->isVisible());
            // Skips the six characters of "Fruit_"; the conversion then stops at the next
            // underscore, so "Fruit_12_1.png" gives 12.
            const int id = std::stoi(boxed->file().substr(6));
            idsPlaced.insert(id);
            // Matches any fruit's voice, so a count of one also shows that no second fruit spoke.
            const auto voices = sfxStartingWith("Fruit");
            ASSERT_EQ(voices.size(), 1u);
            EXPECT_EQ(voices[0]["file"], voiceOf.at(id));
            EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
            EXPECT_EQ(view().sparkle()->position(), region(place));
            EXPECT_EQ(sfx("ToolReturn.mp3").size(), 1u);  // the return is never disarmed
            EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
            // The basket's fruit, though hidden, still slides home. Its place must be free again
            // before the next pick-up.
            step(kReturn);
            EXPECT_EQ(basketFruit(place)->position(),
                      placeOf(place));
            EXPECT_EQ(view().heldPlace(), 0);
        }
        // After the third box the trolley drives out and comes back with the next colour, one
        // kDrive each way. After the last round this only lets time run.
        step(2 * kDrive + kFrame);
    }
    // Nine different ids mean no fruit came up twice and no colour was repeated.
    EXPECT_EQ(idsPlaced.size(), 9u);
}

TEST_F(ColoursRoundTest, TheThirdBoxPopsTheDotWithoutPraiseAndTheTrolleyFetchesTheNextColour) {
    open();
    // Lets the trolley arrive first, so the drive out starts from its rest point; the next test
    // covers boxes filled while it is still rolling in.
    step(kDrive);
    // Kept because colour() follows the current round and will name another colour after the
    // change.
    const int first = colour();
    placeFruit(1);
    placeFruit(2);
    EXPECT_EQ(view().dotCounter(), 0);
    // Two boxes out of three leave the trolley standing; the third alone sends it off.
    EXPECT_FALSE(view().trolley().body()->isBusy());
    pickUp(3);
    rub(kMovesToClean);
    clearEvents();
    dropOnRegion(3);
    // The drive out and the change of colour are timed from this moment, when the third box fills.
    const double full = now();
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_TRUE(view().filledDot(0)->isBusy());
    for (const char* praise : {"Welldone.mp3", "Grate.mp3", "Good Job.mp3"}) EXPECT_TRUE(sfx(praise).empty()) << praise;
    EXPECT_TRUE(tyreLooping());

    // The colour changes when the drive out ends, not when the boxes fill. The checks one frame
    // before and one frame after pin that order.
    stepTo(full + kDrive - kFrame);
    EXPECT_EQ(view().roundIndex(), 0);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(view().boxFruit(first, k)->isVisible()) << k;  // they ride away
    stepTo(full + kDrive + kFrame);
    EXPECT_EQ(view().roundIndex(), 1);
    EXPECT_NE(colour(), first);
    EXPECT_EQ(colour(), view().colourOrder(1));
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(view().boxFruit(first, k)->isVisible());
        // Placing had changed the opacity to kPlacedOpacity; it is put back to 255 as the fruit is
        // hidden, leaving the sprite as it was at the start.
        EXPECT_EQ(view().boxFruit(first, k)->opacity(), 255);
        EXPECT_FALSE(view().basketFruit(first, k)->isVisible());
        EXPECT_TRUE(basketFruit(k)->isVisible());
        EXPECT_EQ(dustLeft(k), 255);
    }
    // In again from the left, rumbling.
    EXPECT_LT(view().trolley().body()->position().x, 481.3f - 1400);
    EXPECT_TRUE(tyreLooping());
    step(kDrive);
    EXPECT_EQ(view().trolley().body()->position(), kTrolleyRest);
    EXPECT_FALSE(tyreLooping());
}

// Fills the three boxes before the first drive in has ended. The drive out must replace the drive
// in, in motion and in sound, and the round must still change one kDrive after the third box.
TEST_F(ColoursRoundTest, BoxesFilledBeforeTheTrolleyArrivesSendItStraightBackWithOneTyreLoop) {
    open();
    // Remembers the sound handle of the drive in, so that its stop can be told apart from the
    // later loops.
    const int comingIn = view().trolley().rumbleHandle();
    // Nothing holds the touches while it drives: the first fruit goes in at once.
    placeFruit(1, true);
    EXPECT_TRUE(boxFruit(1)->isVisible());
    placeFruit(2, true);
    pickUp(3);
    rub(kMovesToClean, true);
    dropOnRegion(3);
    const double full = now();
    const eng::Vec2 turned = view().trolley().body()->position();
    // Guards the case itself: had the trolley already arrived, the checks below would not be
    // testing an interrupted drive.
    ASSERT_LT(turned.x, kTrolleyRest.x);  // filled on its way in
    EXPECT_EQ(view().dotCounter(), 1);

    // The rumble of the drive in stops as the drive out starts its own.
    const int goingOut = view().trolley().rumbleHandle();
    EXPECT_NE(goingOut, comingIn);
    const auto stops = eventsOfType("sfx_stop");
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](const auto& e) { return e["id"] == comingIn; }));
    // Counts the tyre loops actually playing. Two would mean that the first drive's rumble was
    // left running under the second.
    int loops = 0;
    for (const auto& loop : eng::Audio::instance().playingLoops()) loops += loop.file == kTyre ? 1 : 0;
    EXPECT_EQ(loops, 1);

    // One frame is enough to see it move right from where it was, without first finishing the way
    // in.
    step(kFrame);
    EXPECT_GT(view().trolley().body()->position().x, turned.x);  // heading right at once
    // The drive out takes its full time from the third box, even though it began short of the rest
    // point.
    stepTo(full + kDrive - kFrame);
    EXPECT_EQ(view().roundIndex(), 0);
    stepTo(full + kDrive + kFrame);
    EXPECT_EQ(view().roundIndex(), 1);
    // The next drive in starts a loop of its own, so the handle changes a second time.
    EXPECT_NE(view().trolley().rumbleHandle(), goingOut);
    step(kDrive);
    EXPECT_FALSE(tyreLooping());
    EXPECT_EQ(view().trolley().body()->position(), kTrolleyRest);
}

}  // namespace
}  // namespace colourstest
