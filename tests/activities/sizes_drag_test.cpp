// Dragging fruits in the sizes activity: the drop on the right helicopter,
// on a wrong one or on none, two fruits under one finger, a fruit taken in
// the middle of a hop, the rounds' turnover and the end of the play.
#include <algorithm>
#include <functional>
#include <set>

#include "tests/activities/sizes_fixture.h"

#include "engine/Button.h"
#include "engine/Particles.h"
#include "kit/FruitCharacter.h"
#include "screens/SettingPanel.h"

namespace sizestest {
namespace {

using SizesDragTest = SizesFixture;

constexpr float kScales[3] = {0.3f, 0.4f, 0.6f};

struct Release {
    const char* name;
    int fruit;        // size index
    int dropOnZone;   // size index of the helicopter it is let go on; -1: none
    bool moved;       // false: a tap, let go where it was touched
    int ohOh, toolReturn;
};
constexpr Release kReleases[] = {
    {"small on the small helicopter", 0, 0, true, 0, 0},
    {"medium on the medium helicopter", 1, 1, true, 0, 0},
    {"large on the large helicopter", 2, 2, true, 0, 0},
    {"small on the large helicopter", 0, 2, true, 1, 1},
    {"large on the medium helicopter", 2, 1, true, 1, 1},
    {"medium on the small helicopter", 1, 0, true, 1, 1},
    {"medium in the sky between them", 1, -1, true, 0, 1},
    {"large tapped", 2, -1, false, 0, 1},
};

std::vector<std::string> sfxFiles(const std::vector<gametest::json>& events) {
    std::vector<std::string> files;
    for (const auto& e : events)
        if (e.value("type", "") == "sfx") files.push_back(e["file"]);
    return files;
}

TEST_F(SizesDragTest, AFruitOnItsOwnHelicopterTakesASeatAndAnyOtherDropSendsItBackToTheRoad) {
    for (const Release& r : kReleases) {
        SCOPED_TRACE(r.name);
        open();
        ASSERT_TRUE(waitForFruits());
        clearEvents();
        eng::Sprite* taken = fruit(r.fruit);
        const eng::Vec2 home = taken->position();
        const eng::Vec2 from = fruitCentre(r.fruit);
        const eng::Vec2 to = r.dropOnZone >= 0 ? zone(r.dropOnZone) : r.moved ? eng::Vec2{512, 690} : from;
        touchLayer(eng::TouchPhase::Began, from);
        EXPECT_TRUE(view().returnOnRelease());
        EXPECT_EQ(view().selectedItem(), r.fruit + 1);
        EXPECT_EQ(taken->position(), from);  // under the finger, no grab offset
        EXPECT_EQ(taken->localZOrder(), 10);
        EXPECT_TRUE(view().trail()->isActive());
        EXPECT_EQ(view().trail()->position(), from + eng::Vec2(0, 40));
        for (int k = 1; r.moved && k <= 4; ++k) {
            step(kFrame);
            touchLayer(eng::TouchPhase::Moved, from + (to - from) * (static_cast<float>(k) / 4));
        }
        touchLayer(eng::TouchPhase::Ended, to);
        const double released = now();
        EXPECT_FALSE(view().trail()->isActive());

        const auto files = sfxFiles(events());
        EXPECT_EQ(std::count(files.begin(), files.end(), "Oh_Oh.mp3"), r.ohOh);
        EXPECT_EQ(std::count(files.begin(), files.end(), "ToolReturn.mp3"), r.toolReturn);
        if (r.ohOh) {
            EXPECT_LT(std::find(files.begin(), files.end(), "Oh_Oh.mp3"),
                      std::find(files.begin(), files.end(), "ToolReturn.mp3"));
        }
        eng::Sprite* rider = view().seatFruit(View::helicopterFor(r.fruit), 0);
        if (r.toolReturn == 0) {
            // Seated: the road fruit is gone, the seat shows it, hopping.
            EXPECT_FALSE(taken->isVisible());
            EXPECT_TRUE(rider->isVisible());
            EXPECT_TRUE(rider->isBusy());
            EXPECT_FALSE(view().returnOnRelease());
            EXPECT_EQ(view().selectedItem(), 0);
            EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
            EXPECT_TRUE(view().sparkle()->isActive());
            EXPECT_EQ(view().sparkle()->position(), zone(r.fruit));
            step(kFrame);
            EXPECT_EQ(sfx(vocal(view().roundKind(1))).size(), 1u);
            for (int h = 0; h < 3; ++h) {
                for (int s = 0; s < 3; ++s) {
                    const bool shown = h == View::helicopterFor(r.fruit) && s == 0;
                    EXPECT_EQ(view().seatFruit(static_cast<View::HelicopterId>(h), s)->isVisible(), shown);
                }
            }
            // Input stays on: the next fruit can be taken at once.
            EXPECT_TRUE(inputOn());
            const int next = (r.fruit + 1) % 3;
            touchLayer(eng::TouchPhase::Began, fruitCentre(next));
            EXPECT_EQ(view().selectedItem(), next + 1);
            touchLayer(eng::TouchPhase::Ended, fruitCentre(next));
            EXPECT_EQ(view().dotCounter(), 0);
            continue;
        }
        EXPECT_FALSE(rider->isVisible());
        EXPECT_TRUE(taken->isVisible());
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view().selectedItem(), r.fruit + 1);  // until it is home
        if (r.moved) {
            stepTo(released + 0.25);
            EXPECT_NE(taken->position(), home);
        }
        stepTo(released + 0.5 + kFrame);
        EXPECT_EQ(taken->position(), home);
        EXPECT_EQ(taken->localZOrder(), 6);
        EXPECT_EQ(view().selectedItem(), 0);
        EXPECT_FALSE(inputOn());
        stepTo(released + 0.55 + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(taken->opacity(), 255);  // it can be taken again
    }
}

TEST_F(SizesDragTest, UnderOneFingerTwoFruitsAreBothLiftedAndTheLargerIsHeld) {
    open();
    ASSERT_TRUE(waitForFruits());
    // The medium fruit stands where the small one does, as one still in the
    // air from the car can.
    fruit(1)->setPosition(fruit(0)->position());
    const eng::Vec2 at = fruitCentre(0);
    ASSERT_TRUE(fruit(1)->boundingBox().containsPoint(at));
    clearEvents();
    touchLayer(eng::TouchPhase::Began, at);
    EXPECT_EQ(view().selectedItem(), 2);
    for (int i : {0, 1}) {
        EXPECT_EQ(fruit(i)->position(), at);
        EXPECT_EQ(fruit(i)->localZOrder(), 10);
    }
    EXPECT_EQ(sfx("button.mp3").size(), 2u);
    // Only the held one follows the finger, and is seated.
    dragFruit(1, zone(1));
    EXPECT_EQ(fruit(0)->position(), at);
    EXPECT_FALSE(fruit(1)->isVisible());
    EXPECT_TRUE(view().seatFruit(View::kMedium, 0)->isVisible());
}

// A hop the fruit is in when it is taken: the jump down from the car, or an
// idle hop started `into` seconds before.
struct CutShort {
    const char* name;
    int fruit;
    double at;  // in the round
    void (*hop)(eng::Node*);
    double into;
};
const CutShort kCutShort[] = {
    {"the large one still in the air from the car", 2, kFruitsReady + 0.2, nullptr, 0},
    {"the small one swelling in an idle hop", 0, kLastFruitLands + 0.1, JumpAnimation1, 0.35},
    {"the medium one rising and shivering", 1, kLastFruitLands + 0.1, JumpAnimation4, 0.65},
};

TEST_F(SizesDragTest, AFruitTakenInTheMiddleOfAHopFollowsTheFingerAtItsOwnSize) {
    for (const CutShort& c : kCutShort) {
        SCOPED_TRACE(c.name);
        open();
        stepToInRound(c.at);
        if (c.hop) {
            c.hop(fruit(c.fruit));
            step(c.into);
        }
        eng::Sprite* f = fruit(c.fruit);
        ASSERT_TRUE(f->isBusy());
        ASSERT_EQ(f->opacity(), 255);
        eng::Vec2 finger = fruitCentre(c.fruit);
        touchLayer(eng::TouchPhase::Began, finger);
        ASSERT_EQ(view().selectedItem(), c.fruit + 1);
        EXPECT_FALSE(f->isBusy());
        EXPECT_EQ(f->scaleX(), kScales[c.fruit]);
        EXPECT_EQ(f->scaleY(), kScales[c.fruit]);
        EXPECT_EQ(f->rotation(), 0);
        EXPECT_TRUE(f->childByTag(fruit::kRestFace)->isVisible());
        EXPECT_FALSE(f->childByTag(fruit::kReactionFace)->isVisible());
        // Held for eight seconds, long enough for several idle hops: none
        // takes it away from the finger or changes its size.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            finger = finger + eng::Vec2(frame % 120 < 60 ? 1.0f : -1.0f, 0.5f);
            touchLayer(eng::TouchPhase::Moved, finger);
            step(kFrame);
            ASSERT_EQ(f->position(), finger) << "frame " << frame;
            ASSERT_EQ(f->scaleX(), kScales[c.fruit]) << "frame " << frame;
        }
        // Let go back over the road, clear of every helicopter: it goes home.
        finger = sizes::kGroundSlots[static_cast<std::size_t>(c.fruit)] + eng::Vec2(0, 40);
        touchLayer(eng::TouchPhase::Moved, finger);
        touchLayer(eng::TouchPhase::Ended, finger);
        step(0.6);
        EXPECT_EQ(f->position(), groundSlot(c.fruit));
    }
}

TEST_F(SizesDragTest, TheNextRoundsFruitsComeAtTheirOwnSizesWhateverHopTheyWereIn) {
    open();
    ASSERT_TRUE(waitForFruits());
    // Hidden fruits hop with their round's pace too; cut one off mid-swell.
    for (int i = 0; i < 3; ++i) JumpAnimation1(view().carFruit(2, i));
    step(0.3);
    ASSERT_NE(view().carFruit(2, 0)->scaleX(), kScales[0]);
    for (int i = 0; i < 3; ++i) seatFruit(i);
    ASSERT_EQ(view().roundNumber(), 2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fruit(i)->scaleX(), kScales[i]);
        EXPECT_EQ(fruit(i)->scaleY(), kScales[i]);
        EXPECT_EQ(fruit(i)->rotation(), 0);
        EXPECT_TRUE(fruit(i)->isVisible());
        EXPECT_EQ(fruit(i)->opacity(), 254);
        EXPECT_EQ(fruit(i)->localZOrder(), 3);
    }
}

TEST_F(SizesDragTest, TheThirdSeatOfARoundFillsADotAndTheNextCarSetsOutAtOnce) {
    open();
    playRound();
    EXPECT_EQ(view().roundNumber(), 2);
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_TRUE(view().filledDot(0)->isBusy());
    int praise = 0;
    for (const char* voice : {"Welldone.mp3", "Grate.mp3", "Good Job.mp3"}) praise += static_cast<int>(sfx(voice).size());
    EXPECT_EQ(praise, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(view().carFruit(1, i)->isVisible());
        EXPECT_EQ(fruit(i)->position(), rideSpot(i) - eng::Vec2(1500, 0));
        EXPECT_TRUE(fruit(i)->isBusy());  // riding in
    }
    EXPECT_EQ(view().car().body()->position(), kCarStart);
    EXPECT_TRUE(view().car().rumbling());
    EXPECT_EQ(tyreLoops(), 1);
    EXPECT_TRUE(inputOn());
}

TEST_F(SizesDragTest, AfterThreeRoundsEveryHelicopterCarriesOneFruitOfEachKindAndTheyFlyAway) {
    open();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(view().roundNumber(), round);
        playRound();
        if (HasFatalFailure()) return;
    }
    const double finished = now();
    EXPECT_EQ(view().dotCounter(), 3);
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
    EXPECT_TRUE(view().panel()->levelButton()->isBusy());
    for (View::HelicopterId h : {View::kLarge, View::kMedium, View::kSmall}) {
        std::set<std::string> kinds;
        for (int s = 0; s < 3; ++s) {
            EXPECT_TRUE(view().seatFruit(h, s)->isVisible());
            kinds.insert(view().seatFruit(h, s)->file());
        }
        EXPECT_EQ(kinds.size(), 3u) << h;
    }
    for (int r = 1; r <= 3; ++r)
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(view().carFruit(r, i)->isVisible());

    // They stay a second, then leave: the small at once, the large 0.7 s and
    // the medium 1.4 s later, 3 s each.
    struct Leave {
        View::HelicopterId h;
        double starts;
        eng::Vec2 rest, target;
        double left = -1, arrived = -1;  // seen, after `finished`
    };
    Leave leaves[] = {{View::kSmall, 1.0, {270, -50}, {1270, 950}},
                      {View::kLarge, 1.7, {0, 50}, {1000, 1050}},
                      {View::kMedium, 2.4, {-270, 0}, {730, 1000}}};
    while (now() < finished + 6) {
        step(kFrame);
        for (Leave& l : leaves) {
            const eng::Vec2 at = view().helicopter(l.h)->position();
            if (l.left < 0 && at != l.rest) l.left = now() - finished;
            if (l.arrived < 0 && at == l.target) l.arrived = now() - finished;
        }
    }
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.h);
        EXPECT_NEAR(l.left, l.starts, 2 * kFrame);
        EXPECT_NEAR(l.arrived, l.starts + 3, 2 * kFrame);
    }
    // The seat fruits cheer every 1.7 s; nothing is left to pick up.
    for (int k = 4; k < 7; ++k) {
        stepTo(finished + 1.7 * k + 2 * kFrame);
        int hopping = 0;
        for (View::HelicopterId h : {View::kLarge, View::kMedium, View::kSmall})
            for (int s = 0; s < 3; ++s) hopping += view().seatFruit(h, s)->isBusy() ? 1 : 0;
        EXPECT_EQ(hopping, 9) << "at cheer " << k;
    }
    clearEvents();
    for (eng::Vec2 p : kGroundSlots) {
        touchLayer(eng::TouchPhase::Began, p + eng::Vec2(0, 20));
        touchLayer(eng::TouchPhase::Ended, p + eng::Vec2(0, 20));
    }
    EXPECT_TRUE(sfx("button.mp3").empty());
    EXPECT_EQ(view().selectedItem(), 0);
    EXPECT_EQ(view().dotCounter(), 3);
}

// Patient: the car has gone before the round is solved. Hasty: the round
// is solved as soon as the fruits can be taken, while the car leaves, and
// the same car comes straight back.
struct Pace {
    const char* name;
    double solveAt;
};
constexpr Pace kPaces[] = {{"patient", kCarGone + 0.5}, {"hasty", kLastFruitLands + 1.0 / 60}};

TEST_F(SizesDragTest, TheTyreLoopPlaysExactlyWhileTheCarDrivesHoweverFastTheRoundsGo) {
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.name);
        open();
        const Trolley& car = view().car();
        const int firstLoop = car.rumbleHandle();  // started at set-up
        const auto checkTyres = [&] {
            const bool driving = car.body()->isBusy();
            ASSERT_LE(tyreLoops(), 1) << "at " << now();
            EXPECT_EQ(tyreLoops() == 1, driving) << "at " << now();
            EXPECT_EQ(car.rumbling(), driving) << "at " << now();
            for (const eng::Sprite* wheel : car.wheels()) EXPECT_EQ(wheel->isBusy(), driving) << "at " << now();
        };
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            while (sinceRoundStart() < pace.solveAt) {
                step(kFrame);
                checkTyres();
                if (HasFatalFailure()) return;
            }
            // A round that starts while the car leaves brings it straight back.
            playRound();
            checkTyres();
            if (round < 3) {
                EXPECT_EQ(car.body()->position(), kCarStart);
            }
        }
        for (int frame = 0; frame < 12 * 60; ++frame) {
            step(kFrame);
            checkTyres();
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(car.body()->position(), kCarExit);
        EXPECT_EQ(view().dotCounter(), 3);

        // Every loop that started was stopped by its own handle.
        std::set<int> started{firstLoop}, stopped;
        for (const auto& e : events()) {
            if (e.value("type", "") == "sfx" && e.value("file", "") == kTyre) started.insert(e["id"].get<int>());
            if (e.value("type", "") == "sfx_stop") stopped.insert(e["id"].get<int>());
        }
        EXPECT_EQ(started.size(), 6u);  // in and out, three times
        for (int id : started) EXPECT_TRUE(stopped.count(id)) << id;
    }
}

TEST_F(SizesDragTest, LeavingWhileTheCarDrivesSilencesItsTyres) {
    open();
    stepToInRound(2.0);
    ASSERT_TRUE(view().car().rumbling());
    tap(view().panel()->levelButton());
    step(1.2);
    EXPECT_NE(layerClass(), "W4_SizesView");
    EXPECT_EQ(tyreLoops(), 0);
}

}  // namespace
}  // namespace sizestest
