// Playing the matching activity: fruit taps, box taps, the paths of the
// drop, the leap and the return, the judgement of a pair, the touch lock,
// and whole games from either chooser.
#include <cmath>
#include <map>
#include <optional>

#include "tests/activities/matching_fixture.h"

#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "kit/HintHelper.h"
#include "screens/SettingPanel.h"
#include "tests/support/ThroughChooser.h"

namespace matchingtest {
namespace {

using MatchingPlayTest = MatchingFixture;

constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

int itemAtPlace(const W4_MatchingView& view, int place) {
    for (int i = 0; i < kItems; ++i)
        if (view.placeOf(i) == place) return i;
    return -1;
}

int partnerOf(int item) { return item ^ 1; }

TEST_F(MatchingPlayTest, FruitTapsWaitForTheIntroAndThenSpeakOneAtATime) {
    open();
    stepToSinceSetUp(1.0);  // fruits uncovered, boxes still above
    clearEvents();
    for (int i = 0; i < 10; ++i) tapFruit(i);
    EXPECT_TRUE(eventsOfType("sfx").empty());
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(view().fruit(i)->isBusy()) << i;

    stepToSinceSetUp(2.9);  // covered now; the intro still marks the activity busy
    tapFruit(0);
    EXPECT_FALSE(view().fruit(0)->isBusy());
    // Any click came from the box over it.
    EXPECT_EQ(sfx("button.mp3").size(), static_cast<std::size_t>(view().openCount()));

    stepToSinceSetUp(3.0 + kFrame);
    tapFruit(6);
    EXPECT_TRUE(view().fruit(6)->isBusy());
    EXPECT_TRUE(view().busyMarker()->isBusy());
    step(kFrame);
    EXPECT_GE(sfx(vocal(view().pairId(3))).size(), 1u);
}

TEST_F(MatchingPlayTest, AMatchedFruitStillSpeaksAndJumpsOneFruitAtATime) {
    open();
    stepToSinceSetUp(kSettled);
    const int first = itemAtPlace(view(), 0);
    const int second = partnerOf(first);
    tapBox(first);
    tapBox(second);
    step(2.5);  // judged, the matched pair has jumped, input is back
    ASSERT_EQ(view().dotCounter(), 1);
    ASSERT_FALSE(view().busyMarker()->isBusy());
    clearEvents();

    struct FruitTap {
        double after;  // seconds after the first of these taps
        int item;
        bool heard;
    };
    const FruitTap taps[] = {{0, first, true},
                             {1.0, second, false},
                             {1.7 - 2 * kFrame, second, false},
                             {1.7 + kFrame, second, true}};
    const double start = now();
    for (const FruitTap& t : taps) {
        SCOPED_TRACE(t.after);
        stepTo(start + t.after);
        clearEvents();
        tapFruit(t.item);
        step(kFrame);
        EXPECT_EQ(sfx("button.mp3").size(), t.heard ? 1u : 0u);
        EXPECT_EQ(sfx(vocal(view().pairId(t.item / 2))).size(), t.heard ? 1u : 0u);
        EXPECT_EQ(view().fruit(t.item)->isBusy(), t.heard);
        EXPECT_EQ(view().openCount(), 0);
    }
}

TEST_F(MatchingPlayTest, ABoxTapSpeaksItsFruitAndLeapsOffTheBottom) {
    open();
    stepToSinceSetUp(kSettled);
    clearEvents();
    const int item = itemAtPlace(view(), 7);
    const eng::Vec2 rest = restingSpot(item);
    tapBox(item);
    EXPECT_FALSE(view().hintLayer()->hand(0)->isVisible());
    EXPECT_EQ(view().openCount(), 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(view().box(i)->localZOrder(), i == item ? 10 : 6) << i;
    step(kFrame);
    // The box and the fruit under it both hear the tap.
    EXPECT_EQ(sfx("button.mp3").size(), 2u);
    EXPECT_EQ(sfx(vocal(view().pairId(item / 2))).size(), 2u);
    step(0.5);
    EXPECT_GT(view().box(item)->position().y, rest.y - 600);
    step(0.5);
    EXPECT_EQ(view().box(item)->position(), rest + eng::Vec2(-320, -600));

    // The next box flies in front instead.
    const int other = itemAtPlace(view(), 2);
    tapBox(other);
    EXPECT_EQ(view().box(item)->localZOrder(), 6);
    EXPECT_EQ(view().box(other)->localZOrder(), 10);
}

struct Judgement {
    const char* name;
    bool samePair;
    double inputOffFor;
};
constexpr Judgement kJudgements[] = {{"match", true, 1.4}, {"miss", false, 2.0}};

TEST_F(MatchingPlayTest, APairIsJudgedAfterASecondAndHoldsInputByItsOutcome) {
    for (const Judgement& j : kJudgements) {
        SCOPED_TRACE(j.name);
        open();
        stepToSinceSetUp(kSettled);
        const int first = itemAtPlace(view(), 1);
        const int second = j.samePair ? partnerOf(first) : (first + 2) % 10;
        tapBox(first);
        step(0.3);
        clearEvents();
        tapBox(second);
        const double tapped = now();
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view().openCount(), 2);

        stepTo(tapped + 1.0 - kFrame);
        EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
        EXPECT_TRUE(sfx(kSparkleSound).empty());
        stepTo(tapped + 1.0 + kFrame);
        EXPECT_EQ(view().openCount(), 0);
        if (j.samePair) {
            EXPECT_EQ(sfx(kSparkleSound).size(), 2u);
            EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
            EXPECT_EQ(view().dotCounter(), 1);
            // At the fruits, which stood on their places when the pair was judged.
            EXPECT_EQ(view().sparkle()->position(), placeOf(first));
            EXPECT_EQ(view().secondSparkle()->position(), placeOf(second));
            EXPECT_TRUE(view().sparkle()->isActive());
            EXPECT_TRUE(view().secondSparkle()->isActive());
            for (int item : {first, second}) {
                EXPECT_EQ(view().box(item)->position(), kOffScreen);
                EXPECT_EQ(view().fruit(item)->localZOrder(), 7);
                EXPECT_TRUE(view().fruit(item)->isBusy());
            }
        } else {
            EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
            EXPECT_TRUE(sfx(kSparkleSound).empty());
            EXPECT_EQ(view().dotCounter(), 0);
        }

        stepTo(tapped + j.inputOffFor - kFrame);
        EXPECT_FALSE(inputOn());
        stepTo(tapped + j.inputOffFor + kFrame);
        EXPECT_TRUE(inputOn());
        if (!j.samePair) {
            for (int item : {first, second}) EXPECT_EQ(view().box(item)->position(), restingSpot(item));
        }
    }
}

// Where a box moving from `from` to `to` stands at progress p of its move:
// back-out easing, then the jump's arc (one jump) on top of the straight line.
eng::Vec2 boxAt(eng::Vec2 from, eng::Vec2 to, float height, double p) {
    const double eased = eng::easeBackOut(static_cast<float>(p));
    const double f = eased - std::floor(eased);
    const eng::Vec2 line = from + (to - from) * static_cast<float>(eased);
    return {line.x, line.y + static_cast<float>(height * 4 * f * (1 - f))};
}

TEST_F(MatchingPlayTest, BoxesDropLeapAndComeBackWithBackOutEasing) {
    open();
    // A box of the top row, and one of another pair for a miss.
    const int item = itemAtPlace(view(), 1);
    const int other = (item + 2) % 10;
    const eng::Vec2 rest = restingSpot(item);
    const eng::Vec2 lifted = placeOf(item) + eng::Vec2{0, 800};
    const eng::Vec2 landing = rest + eng::Vec2{-320, -600};

    struct Move {
        const char* name;
        eng::Vec2 from, to;
        float height;
        double duration;
    };
    const Move drop{"drop", lifted, rest, 0, 0.3};
    const Move leap{"leap", rest, landing, 300, 1.0};
    const Move back{"back", landing, rest, 300, 1.0};
    auto follow = [&](const Move& m, double start) {
        SCOPED_TRACE(m.name);
        for (double p : {0.2, 0.5, 0.8}) {
            stepTo(start + p * m.duration);
            const double progress = (now() - start) / m.duration;
            const eng::Vec2 expected = boxAt(m.from, m.to, m.height, progress);
            EXPECT_NEAR(view().box(item)->position().x, expected.x, 0.5) << p;
            EXPECT_NEAR(view().box(item)->position().y, expected.y, 0.5) << p;
        }
        stepTo(start + m.duration + kFrame);
        EXPECT_EQ(view().box(item)->position(), m.to);
    };

    follow(drop, setUpTime() + 1.5 + 0.1 * item);
    stepToSinceSetUp(kSettled);
    tapBox(item);
    follow(leap, now());
    tapBox(other);
    stepTo(now() + 1.0 + kFrame);
    const auto ohOh = sfx("Oh_Oh.mp3");
    ASSERT_EQ(ohOh.size(), 1u);
    follow(back, ohOh[0]["t"].get<double>());
}

TEST_F(MatchingPlayTest, BoxTapsAreIgnoredWhileAPairIsJudged) {
    open();
    stepToSinceSetUp(kSettled);
    const int first = itemAtPlace(view(), 0);
    const int second = (first + 2) % 10;  // another pair: a miss
    const int third = itemAtPlace(view(), 9);
    ASSERT_NE(third, first);
    ASSERT_NE(third, second);
    tapBox(first);
    tapBox(second);
    step(0.2);
    clearEvents();

    // Input is off; and with input forced on, two open boxes are still enough.
    tapBox(third);
    eng::EventDispatcher::instance().setEnabled(true);
    tapBox(third);
    step(kFrame);
    EXPECT_EQ(view().openCount(), 2);
    EXPECT_EQ(view().box(third)->position(), restingSpot(third));
    EXPECT_EQ(view().box(third)->localZOrder(), 6);

    step(2.0);  // judged and covered again
    tapBox(third);
    EXPECT_EQ(view().openCount(), 1);
    EXPECT_EQ(view().box(third)->localZOrder(), 10);
}

TEST_F(MatchingPlayTest, TheOpenBoxOfTheTurnCannotBePairedWithItself) {
    open();
    stepToSinceSetUp(kSettled);
    // The top-left box leaps left and down, clear of every other box.
    const int first = itemAtPlace(view(), 0);
    tapBox(first);
    step(3 * kFrame);
    clearEvents();
    tapBox(first);  // caught in mid-leap
    EXPECT_EQ(view().openCount(), 1);
    EXPECT_TRUE(inputOn());
    step(1.5);
    EXPECT_EQ(view().dotCounter(), 0);

    tapBox(partnerOf(first));
    step(1.1);
    EXPECT_EQ(view().dotCounter(), 1);
}

TEST_F(MatchingPlayTest, ABoxOpenedWhileDroppingLeapsOffAndComesBackOverItsFruit) {
    open();
    // The last box of the top row to drop; nothing else lies above that row.
    int item = -1;
    for (int i = 0; i < 10; ++i)
        if (view().placeOf(i) < 5) item = i;
    stepToSinceSetUp(1.5 + 0.1 * item + 0.05);
    const eng::Rect falling = view().box(item)->worldBox();
    ASSERT_GT(falling.minY(), restingSpot(item).y + 100);  // still well above its place
    tapAt({falling.midX(), falling.minY() + 5});
    ASSERT_EQ(view().openCount(), 1);

    step(1.0 + kFrame);  // the leap is over
    EXPECT_EQ(view().box(item)->position(), restingSpot(item) + eng::Vec2(-320, -600));
    stepToSinceSetUp(kSettled);
    const int other = (item + 2) % 10;
    tapBox(other);
    step(2.0 + kFrame);
    EXPECT_EQ(view().box(item)->position(), restingSpot(item));
    EXPECT_EQ(view().box(other)->position(), restingSpot(other));
}

TEST_F(MatchingPlayTest, MatchedBoxesLeavePlayForGood) {
    open();
    stepToSinceSetUp(kSettled);
    const int first = itemAtPlace(view(), 4);
    const int second = partnerOf(first);
    tapBox(first);
    tapBox(second);
    step(1.5);
    // A missed turn afterwards, then taps where the matched boxes stood.
    const int a = (first + 2) % 10;
    const int b = (first + 4) % 10;
    tapBox(a);
    tapBox(b);
    step(2.1);
    for (int item : {first, second}) {
        EXPECT_EQ(view().box(item)->position(), kOffScreen);
        const eng::Vec2 spot = restingSpot(item);
        tapAt({spot.x, spot.y + 20});
        EXPECT_EQ(view().openCount(), 0);
        step(1.8);  // the fruit answered the tap; let it finish
    }
    EXPECT_EQ(view().dotCounter(), 1);
}

// --- whole games from a fresh launch ------------------------------------------

using gametest::kScreenRoutes;
using Route = gametest::ScreenRoute;

class MatchingGameTest : public gametest::ThroughChooser<MatchingFixture> {
protected:
    // The boxes still in play, by the pair tag they carry, from the tree alone.
    static std::map<int, std::vector<eng::Node*>> boxesByTag() {
        std::map<int, std::vector<eng::Node*>> out;
        for (eng::Node* n : findAll(isBox))
            if (n->position() != kOffScreen) out[n->tag()].push_back(n);
        return out;
    }
};

TEST_F(MatchingGameTest, PlaysFromEitherChooserToItsCelebrationAndBack) {
    for (const Route& route : kScreenRoutes) {
        for (double clock : gametest::wholeGameClocks()) {
            SCOPED_TRACE(testing::Message() << route.name << " " << clock);
            openTile(route, launchAt(route, clock), 1);
            if (HasFatalFailure()) return;
            step(kSettled);
            auto boxes = boxesByTag();
            ASSERT_EQ(boxes.size(), 5u);
            for (const auto& [tag, pair] : boxes) ASSERT_EQ(pair.size(), 2u) << tag;

            tap(boxes[1][0]);  // a miss first
            tap(boxes[2][0]);
            step(2.1);
            EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
            for (int tag = 1; tag <= 5; ++tag) {
                tap(boxes[tag][0]);
                tap(boxes[tag][1]);
                step(1.5);
            }
            step(0.5);  // the last dot has popped
            EXPECT_TRUE(boxesByTag().empty());
            EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
            auto* view = dynamic_cast<W4_MatchingView*>(layer());
            ASSERT_NE(view, nullptr);
            for (int k = 0; k < 5; ++k) EXPECT_EQ(view->filledDot(k)->scale(), 1.0f) << k;
            for (int k = 0; k < 9; ++k) EXPECT_TRUE(view->celebration(k)->isActive()) << k;
            EXPECT_TRUE(view->panel()->levelButton()->isBusy());
            EXPECT_TRUE(eventsOfType("missing_asset").empty()) << eventsOfType("missing_asset")[0];

            tap(view->panel()->levelButton());
            step(1.1);
            EXPECT_EQ(layerClass(), route.chooserClass);
        }
    }
}

TEST_F(MatchingGameTest, AfterTheLastPairAllFruitsJumpEveryOnePointSevenSeconds) {
    open();
    stepToSinceSetUp(kSettled);
    for (int pair = 0; pair < 4; ++pair) {
        for (int item : pairItems(pair)) tapBox(item);
        step(1.5);
    }
    for (int item : pairItems(4)) tapBox(item);
    stepTo(now() + 1.0 + kFrame);  // the fifth match
    ASSERT_EQ(view().dotCounter(), 5);
    const double completed = now();
    for (double t : {completed + 2 * kFrame, completed + 1.7 + 2 * kFrame, completed + 3.4 + 2 * kFrame}) {
        stepTo(t);
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(view().fruit(i)->isBusy()) << i << " at " << t - completed;
        stepTo(t + 1.2);  // every jump is over
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(view().fruit(i)->isBusy()) << i << " at " << t - completed;
    }
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
}

}  // namespace
}  // namespace matchingtest
