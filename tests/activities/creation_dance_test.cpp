// The dance: the disco loop and the spotlight, the dancer's name and jumps,
// done bringing the next character, the last dance going on through the
// celebration, and the loop never outliving the stage.
#include "tests/activities/creation_fixture.h"

#include "engine/Particles.h"
#include "screens/SettingPanel.h"

namespace creationtest {
namespace {

class CreationDanceTest : public CreationFixture {
protected:
    // Dresses the character on stage and starts its dance.
    void dance() {
        wear({Side::Right, 1});
        pressPlay();
    }
    int danceLoopId() {
        const auto started = sfx("DJMusic.mp3");
        return started.empty() ? 0 : started.back()["id"].get<int>();
    }
    bool stopped(int id) {
        return !eventsWhere([id](const gametest::json& e) {
                    return e.value("type", "") == "sfx_stop" && e.value("id", 0) == id;
                }).empty();
    }
};

TEST_F(CreationDanceTest, PlayStartsTheDiscoLoopTheNameAndTheSwingingLight) {
    open();
    wear({Side::Right, 1});
    wear({Side::Left, 2});
    clearEvents();
    pressPlay();
    const auto music = sfx("DJMusic.mp3");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0]["loop"].get<bool>());
    EXPECT_EQ(view().danceSoundId(), music[0]["id"].get<int>());
    EXPECT_TRUE(musicPaused());
    EXPECT_EQ(view().doneButton()->opacity(), 255);
    for (Side side : {Side::Left, Side::Right}) {
        EXPECT_EQ(view().board(side)->opacity(), 0);
        EXPECT_EQ(view().backArrow(side)->opacity(), 0);
        EXPECT_EQ(view().forwardArrow(side)->opacity(), 0);
        for (int n = 1; n <= (side == Side::Left ? 8 : 6); ++n) EXPECT_EQ(view().item(side, n)->opacity(), 0);
    }
    for (int place = 0; place < 4; ++place)
        EXPECT_EQ(view().zone(Place(place))->tag(), kLocked) << place;
    step(kFrame);
    EXPECT_EQ(sfx("Fruit3_Vocal.mp3").size(), 1u);  // the strawberry says its name

    // The light swings out to -5 degrees, dimmed and swollen, waits 0.2 s,
    // swings back to 5 bright, and again.
    const double pressed = now() - kFrame;
    for (double out : {0.8, 2.4}) {
        stepTo(pressed + out);
        EXPECT_NEAR(view().spotlight()->rotation(), -5, 0.01) << out;
        EXPECT_NEAR(view().spotlight()->scaleX(), 1.05, 0.001) << out;
        EXPECT_EQ(view().spotlight()->opacity(), 100) << out;
    }
    stepTo(pressed + 3.2 - kFrame);
    EXPECT_GT(view().spotlight()->rotation(), 4.5);
    EXPECT_GT(view().spotlight()->opacity(), 240);

    // Nothing on the hidden panels answers, nor the worn places.
    clearEvents();
    tapNode(view().forwardArrow(Side::Left));
    touchDown(homeOf(Side::Right, 2));
    EXPECT_EQ(view().heldItem(Side::Right), 0);
    touchUp(homeOf(Side::Right, 2));
    tapIn(view().zone(kTop)->position());
    step(2.0);
    EXPECT_EQ(view().page(Side::Left), 1);
    EXPECT_EQ(view().accessory(1, kTop)->opacity(), 255);
    EXPECT_TRUE(sfx("button.mp3").empty());
    EXPECT_TRUE(view().isDancing());
}

TEST_F(CreationDanceTest, TheDancerJumpsEveryOnePointSevenSecondsAndLandsOnItsSpot) {
    open();
    wear({Side::Right, 1});  // the drop's own jump is over
    pressPlay();
    const double started = now();
    const eng::Sprite* dancer = view().character(1);
    // Each jump lasts 1.1 s at most, so the dancer rests before the next beat.
    for (int beat = 0; beat < 4; ++beat) {
        SCOPED_TRACE(beat);
        stepTo(started + 1.7 * beat + kFrame);
        EXPECT_TRUE(dancer->isBusy());
        stepTo(started + 1.7 * beat + 1.2);
        EXPECT_FALSE(dancer->isBusy());
        EXPECT_EQ(dancer->position(), kStandAt);
        EXPECT_FLOAT_EQ(dancer->scaleX(), 1);
        EXPECT_FLOAT_EQ(dancer->rotation(), 0);
    }
}

TEST_F(CreationDanceTest, DoneStopsTheLoopByItsIdAndBringsTheNextCharacter) {
    open();
    dance();
    const int id = danceLoopId();
    step(1.0);
    clearEvents();
    pressDone();
    EXPECT_EQ(view().dotCounter(), 1);
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_TRUE(view().filledDot(0)->isBusy());
    EXPECT_TRUE(stopped(id));
    EXPECT_TRUE(eventsOfType("sfx_stop_all").empty());
    EXPECT_FALSE(view().isDancing());
    EXPECT_TRUE(loopsPlaying().empty());
    EXPECT_FALSE(musicPaused());
    EXPECT_EQ(view().doneButton()->opacity(), 0);
    // The next character stands bare, its zones free and tappable, page 1 on both panels.
    EXPECT_EQ(view().roundIndex(), 1);
    EXPECT_FALSE(view().character(1)->isVisible());
    EXPECT_TRUE(view().character(2)->isVisible());
    for (int place = 0; place < 4; ++place) {
        EXPECT_EQ(view().accessory(2, Place(place))->opacity(), 0);
        EXPECT_EQ(view().zone(Place(place))->position(), dancer(2).zones[place]);
        EXPECT_EQ(view().zone(Place(place))->opacity(), 150);
        EXPECT_EQ(view().zone(Place(place))->tag(), kTappable);
        EXPECT_FALSE(view().placeUsedBefore(Place(place)));
    }
    EXPECT_EQ(view().accessory(1, kTop)->opacity(), 255);  // the first dancer keeps its hat
    for (Side side : {Side::Left, Side::Right}) {
        EXPECT_EQ(view().page(side), 1);
        EXPECT_EQ(view().board(side)->opacity(), 255);
    }
    EXPECT_TRUE(view().item(Side::Right, 1)->isVisible());
    EXPECT_EQ(view().item(Side::Right, 1)->opacity(), 255);
    // The light settles straight and bright, and the jumps stop.
    step(0.3 + kFrame);
    EXPECT_FLOAT_EQ(view().spotlight()->rotation(), 0);
    EXPECT_EQ(view().spotlight()->opacity(), 255);
    EXPECT_FALSE(view().spotlight()->isBusy());
    step(2.0);
    EXPECT_FALSE(view().isBusy());
    EXPECT_FALSE(view().character(1)->isBusy());
}

TEST_F(CreationDanceTest, TheThirdDoneCompletesWithTheLastDanceStillPlaying) {
    open();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        dance();
        step(0.5);
        pressDone();
    }
    EXPECT_TRUE(view().completed());
    EXPECT_EQ(view().dotCounter(), 3);
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
    EXPECT_EQ(praiseCount(), 3);
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
    EXPECT_TRUE(view().panel()->levelButton()->isBusy());
    const int id = danceLoopId();
    EXPECT_FALSE(stopped(id));
    EXPECT_EQ(loopsPlaying(), std::vector<int>{id});
    EXPECT_TRUE(musicPaused());
    EXPECT_EQ(view().roundIndex(), 2);
    EXPECT_TRUE(view().character(3)->isVisible());
    step(3.4);
    EXPECT_TRUE(view().isBusy());  // the jumps go on

    // The stage takes no touch any more.
    clearEvents();
    tapNode(view().doneButton());
    touchDown(homeOf(Side::Left, 1));
    touchUp(homeOf(Side::Left, 1));
    EXPECT_TRUE(eventsOfType("sfx").empty());
    EXPECT_EQ(view().dotCounter(), 3);
}

TEST_F(CreationDanceTest, LeavingMidDanceLeavesNoLoopAndTheMusicPlaying) {
    struct Case {
        const char* name;
        bool backKey;
        bool finished;  // after the third done, or in the first dance
    };
    constexpr Case kCases[] = {
        {"level button, first dance", false, false},
        {"back key, first dance", true, false},
        {"level button, after the celebration", false, true},
        {"back key, after the celebration", true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        open();
        for (int round = 0; round < (c.finished ? 3 : 1); ++round) {
            dance();
            step(0.5);
            if (c.finished) pressDone();
        }
        ASSERT_TRUE(view().isDancing());
        if (c.backKey) {
            runtime().backKey(true);
            runtime().backKey(false);
        } else {
            tap(view().panel()->levelButton());
        }
        step(1.2);
        EXPECT_EQ(layerClass(), "SubLevel2");
        EXPECT_TRUE(loopsPlaying().empty());
        EXPECT_FALSE(musicPaused());
    }
}

// The title music paused for the dance stays paused through a trip to the
// background, so the two tracks never play together; done brings it back.
TEST_F(CreationDanceTest, ABackgroundTripMidDanceLeavesTheTitleMusicPaused) {
    open();
    dance();
    ASSERT_TRUE(musicPaused());
    runtime().background();
    step(1.0);
    runtime().foreground();
    step(kFrame);
    EXPECT_TRUE(musicPaused());
    pressDone();
    EXPECT_FALSE(musicPaused());
}

}  // namespace
}  // namespace creationtest
