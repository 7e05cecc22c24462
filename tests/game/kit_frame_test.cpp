// The activity frame: set-up order, dot row, praise, completion, intro,
// touch registration and lock, wide-screen squeeze, looping sounds.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestActivity.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "kit/HintHelper.h"
#include "screens/SettingPanel.h"

namespace kittest {
namespace {

using Plain = TestActivity<kPlainFrame>;

constexpr const char* kPraise[] = {"Welldone.mp3", "Grate.mp3", "Good Job.mp3"};

class FrameTest : public KitFixture {
protected:
    // Which of the three clips plays is drawn at random, so tests count them together. The count
    // covers the current open() only, and tests that open several activities rely on that.
    int praiseCount() {
        int n = 0;
        for (const char* file : kPraise) n += static_cast<int>(sfx(file).size());
        return n;
    }
};

TEST_F(FrameTest, SetUpRunsTheActivityStepsBetweenTheFramesOwn) {
    Plain* a = open<Plain>();
    ASSERT_NE(a, nullptr);
    // Each record holds what already existed when the hook ran, so the flags below pin the order:
    // chooseRound, panel and dots, buildPlayField, emitters, startEntry. An activity may use the
    // panel and dots in buildPlayField, but the emitters only from startEntry on.
    ASSERT_EQ(a->hooks.size(), 3u);
    EXPECT_EQ(a->hooks[0].hook, "chooseRound");
    EXPECT_FALSE(a->hooks[0].panel);
    EXPECT_EQ(a->hooks[1].hook, "buildPlayField");
    EXPECT_TRUE(a->hooks[1].panel);
    EXPECT_TRUE(a->hooks[1].dots);
    EXPECT_FALSE(a->hooks[1].emitters);
    EXPECT_EQ(a->hooks[2].hook, "startEntry");
    EXPECT_TRUE(a->hooks[2].emitters);

    EXPECT_EQ(layerClass(), "W4_TestView");
    EXPECT_EQ(a->tag(), 1000);
    EXPECT_EQ(a->panel()->localZOrder(), 1000);
    EXPECT_EQ(a->hintLayer()->localZOrder(), 1000);
    EXPECT_EQ(a->panel()->className(), "SettingPanel");
    EXPECT_EQ(a->hintLayer()->className(), "HintHelper");

    EXPECT_EQ(a->background()->file(), "W4_TestBg.png");
    EXPECT_EQ(a->background()->position(), eng::Vec2(512, 384));
    EXPECT_EQ(a->background()->localZOrder(), 1);

    eng::Sprite* marker = a->busyMarker();
    EXPECT_EQ(marker->file(), "Setting_LevelButton.png");
    EXPECT_EQ(marker->position(), kOffScreen);
    EXPECT_EQ(marker->localZOrder(), -1);
    EXPECT_FALSE(marker->isVisible());
}

inline constexpr FrameSettings kOwnHand{.className = "W4_OwnHandView", .hintLayer = false};

TEST_F(FrameTest, AnActivityWithItsOwnHandGetsThePanelButNoHintLayer) {
    auto* a = open<TestActivity<kOwnHand>>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->hintLayer(), nullptr);
    int panels = 0, hintLayers = 0;
    for (eng::Node* child : a->children()) {
        // Each comparison adds 0 or 1, so these are counts by class name.
        panels += child->className() == "SettingPanel";
        hintLayers += child->className() == "HintHelper";
    }
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(hintLayers, 0);
    // The frame's hide has no hand to hide; the intro's hint still reaches the activity.
    a->HideHandIndication();
    stepToSinceSetUp(3.0 + kFrame);
    EXPECT_EQ(a->hints, 1);
}

TEST_F(FrameTest, EmittersStartStoppedAtTheirPlaces) {
    Plain* a = open<Plain>();
    for (int k = 0; k < 9; ++k) {  // parti_celebra_1 to _9
        eng::ParticleEmitter* e = a->celebration(k);
        EXPECT_EQ(e->file(), "parti_celebra_" + std::to_string(k + 1) + ".plist");
        EXPECT_EQ(e->position(), eng::Vec2(512, 768));
        EXPECT_EQ(e->localZOrder(), 400);
        // The emitters are built during set-up but stay off; completion, PlayPar and a drag switch
        // them on later.
        EXPECT_FALSE(e->isActive());
    }
    EXPECT_EQ(a->sparkle()->file(), "W4_ToolApplyParticle.plist");
    EXPECT_EQ(a->sparkle()->localZOrder(), 60);
    EXPECT_FALSE(a->sparkle()->isActive());
    EXPECT_EQ(a->trail()->file(), "move_parti.plist");
    EXPECT_EQ(a->trail()->localZOrder(), 9);
    EXPECT_FALSE(a->trail()->isActive());
}

inline constexpr FrameSettings kEightDots{.className = "W4_EightView", .dotTotal = 8};
// Overrides both the row's height and its shift on a wide screen, where the plain frame moves the
// row by 110.
inline constexpr FrameSettings kTwoDotsLow{.className = "W4_TwoView", .dotTotal = 2,
                                           .dotRowY = 700, .wideDotShift = 55};

struct DotRowCase {
    const char* name;
    int total;
    float y;
    float shift;  // expected x shift
};

template <class A>
void expectDotRow(A* a, const DotRowCase& c) {
    ASSERT_EQ(a->dotTotal(), c.total);
    for (int k = 0; k < c.total; ++k) {
        // Dots stand 40 apart and run leftwards from 975: dot 4 is at 975 - 160 = 815, or at 925
        // with the wide shift of 110.
        const eng::Vec2 at{c.shift + 975 - 40.0f * static_cast<float>(k), c.y};
        EXPECT_EQ(a->emptyDot(k)->position(), at) << "dot " << k;
        EXPECT_EQ(a->filledDot(k)->position(), at) << "dot " << k;
        EXPECT_EQ(a->emptyDot(k)->file(), "star_1.png");
        EXPECT_EQ(a->filledDot(k)->file(), "star_2.png");
        EXPECT_EQ(a->emptyDot(k)->scale(), 1.0f);
        // The filled dot lies exactly on the empty one at scale 0, so it stays unseen until its
        // pop scales it up.
        EXPECT_EQ(a->filledDot(k)->scale(), 0.0f);
        EXPECT_EQ(a->emptyDot(k)->localZOrder(), 1000);
        EXPECT_EQ(a->filledDot(k)->localZOrder(), 1000);
    }
}

TEST_F(FrameTest, DotRowRunsRightToLeftFromTheActivitysValues) {
    const DotRowCase narrow5{"five", 5, 729, 0}, wide5{"five wide", 5, 729, 110};
    const DotRowCase narrow8{"eight", 8, 729, 0}, wide2{"two wide", 2, 700, 55};
    {
        SCOPED_TRACE(narrow5.name);
        expectDotRow(open<Plain>(false), narrow5);
    }
    {
        SCOPED_TRACE(wide5.name);
        expectDotRow(open<Plain>(true), wide5);
    }
    {
        SCOPED_TRACE(narrow8.name);
        expectDotRow(open<TestActivity<kEightDots>>(false), narrow8);
    }
    {
        SCOPED_TRACE(wide2.name);
        expectDotRow(open<TestActivity<kTwoDotsLow>>(true), wide2);
    }
}

TEST_F(FrameTest, EachDotPopsInTurnAndTheFifthCompletesOnce) {
    Plain* a = open<Plain>();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        a->IncreseDotCounter();
        EXPECT_EQ(a->dotCounter(), round + 1);
        EXPECT_TRUE(a->filledDot(round)->isBusy());
        if (round + 1 < 5) {
            // Guarded because the row ends at index 4, and the fifth round has no next dot to look
            // at.
            EXPECT_FALSE(a->filledDot(round + 1)->isBusy());
        }
        // The pop has two halves of 0.4 s: it grows past full size to 1.05, then settles at 1.0.
        // The extra frame below lets the second half finish.
        step(0.4);
        EXPECT_NEAR(a->filledDot(round)->scale(), 1.05f, 0.01f);
        step(0.4 + kFrame);
        EXPECT_FLOAT_EQ(a->filledDot(round)->scale(), 1.0f);
        // The count is checked after every round, so completing early would fail as surely as
        // completing twice.
        EXPECT_EQ(a->completions, round == 4 ? 1 : 0);
        EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), round == 4 ? 1u : 0u);
    }
    // The fifth is the leftmost dot.
    EXPECT_EQ(a->filledDot(4)->x(), 975 - 160);
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(a->celebration(k)->isActive()) << k;
    EXPECT_TRUE(a->panel()->levelButton()->isBusy());
    EXPECT_EQ(praiseCount(), 5);
}

TEST_F(FrameTest, TheLastDotPraisesThenRunsTheActivitysStepsBeforeTheCelebration) {
    Plain* a = open<Plain>();
    // No time passes between the calls, so counting and completion must happen inside the call
    // itself and not wait for a pop to end.
    for (int i = 0; i < 5; ++i) a->IncreseDotCounter();
    ASSERT_EQ(a->completions, 1);
    // Completion comes before the counter moves on, the activity's steps first.
    EXPECT_EQ(a->atCompletion.dotCounter, 4);
    // These values were captured inside the activity's own completion step, which is why the
    // celebration and the level button's pulse are still off.
    EXPECT_FALSE(a->atCompletion.celebrating);
    EXPECT_FALSE(a->atCompletion.pulsing);

    int lastPraise = -1, jingle = -1;
    const auto& all = events();
    // Order is judged by place in the event list, because with no step in between the times could
    // not tell the sounds apart. lastPraise ends on the fifth dot's praise, the one that must come
    // before the jingle.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].value("type", "") != "sfx") continue;
        const std::string file = all[i].value("file", "");
        if (std::find(std::begin(kPraise), std::end(kPraise), file) != std::end(kPraise))
            lastPraise = static_cast<int>(i);
        if (file == "ViewCompletionSound.mp3") jingle = static_cast<int>(i);
    }
    ASSERT_GE(lastPraise, 0);
    ASSERT_GE(jingle, 0);
    EXPECT_LT(lastPraise, jingle);
}

TEST_F(FrameTest, ASixthRoundPopsNothingAndDoesNotCompleteAgain) {
    Plain* a = open<Plain>();
    for (int i = 0; i < 5; ++i) a->IncreseDotCounter();
    // Lets all five pops finish, so a busy dot after the sixth call could only come from that
    // call.
    step(1.0);
    a->IncreseDotCounter();
    // The counter itself goes on past the row's length; only the pop and the completion stop at
    // it.
    EXPECT_EQ(a->dotCounter(), 6);
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(a->filledDot(k)->isBusy()) << k;
    EXPECT_EQ(a->completions, 1);
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
}

// Serves two tests: the one on praise uses praiseOnDot, the one on completion uses completionFlag.
inline constexpr FrameSettings kQuiet{.className = "W4_QuietView", .praiseOnDot = false,
                                      .completionFlag = true};
inline constexpr FrameSettings kLatePraise{.className = "W4_LateView", .praiseDelay = 0.8f};

TEST_F(FrameTest, PraiseFollowsTheActivitysChoice) {
    {
        SCOPED_TRACE("praise on every dot, at once");
        Plain* a = open<Plain>();
        a->IncreseDotCounter();
        EXPECT_EQ(praiseCount(), 1);
        EXPECT_FALSE(a->completed());
    }
    {
        SCOPED_TRACE("no praise on a dot");
        auto* a = open<TestActivity<kQuiet>>();
        a->IncreseDotCounter();
        step(1.0);
        EXPECT_EQ(praiseCount(), 0);
        // The setting silences only the praise tied to a dot; a direct call still plays one.
        a->AppreciateActivity();
        EXPECT_EQ(praiseCount(), 1);
    }
    {
        SCOPED_TRACE("praise after 0.8 s");
        auto* a = open<TestActivity<kLatePraise>>();
        const double start = sinceSetUp();
        a->IncreseDotCounter();
        // Stops two frames short of the delay; the three frames that follow end one frame past it,
        // so the praise must fall between.
        step(0.8 - 2 * kFrame);
        EXPECT_EQ(praiseCount(), 0);
        step(3 * kFrame);
        ASSERT_EQ(praiseCount(), 1);
        double t = -1;
        // Just one praise has played, so whichever file it was, t ends up holding its time.
        for (const char* file : kPraise)
            for (double s : sfxTimes(file)) t = s;
        EXPECT_NEAR(t - start, 0.8, kFrame);
    }
}

TEST_F(FrameTest, PraiseDrawsAllThreeVoices) {
    Plain* a = open<Plain>();
    for (int i = 0; i < 60; ++i) a->AppreciateActivity();
    // Even shares would be 20 each, so more than 5 shows that every clip is in the draw without
    // asking for an exact spread.
    for (const char* file : kPraise) EXPECT_GT(sfx(file).size(), 5u) << file;
    EXPECT_EQ(praiseCount(), 60);
}

TEST_F(FrameTest, CompletionFlagIsSetOnlyWhereTheActivityHasOne) {
    auto* flagged = open<TestActivity<kQuiet>>();
    for (int i = 0; i < 4; ++i) flagged->IncreseDotCounter();
    EXPECT_FALSE(flagged->completed());
    flagged->IncreseDotCounter();
    EXPECT_TRUE(flagged->completed());

    // The same five rounds complete an activity without the flag too, but completed() stays false
    // there.
    Plain* plain = open<Plain>();
    for (int i = 0; i < 5; ++i) plain->IncreseDotCounter();
    EXPECT_EQ(plain->completions, 1);
    EXPECT_FALSE(plain->completed());
}

// hintDelay counts from the voice at 0.5 s, not from set-up: 6.5 gives a hint at 7.0 s, and 0
// gives one together with the voice.
inline constexpr FrameSettings kLateHint{.className = "W4_LateHintView", .hintDelay = 6.5f};
inline constexpr FrameSettings kHintWithVoice{.className = "W4_TogetherView", .hintDelay = 0};
inline constexpr FrameSettings kOwnHint{.className = "W4_OwnHintView", .hintDelay = kNoIntroHint};

struct IntroCase {
    const char* name;
    double hintAt;  // since set-up; < 0: the intro shows no hint
};

TEST_F(FrameTest, IntroSpeaksThenShowsTheFirstHintAtTheActivitysTimes) {
    // The parameter is auto because each set of settings makes a different activity type. An
    // assertion that fails in here leaves only the lambda, so the cases after it still run.
    auto run = [this](auto* a, const IntroCase& c) {
        SCOPED_TRACE(c.name);
        if (c.hintAt > 0) {
            stepToSinceSetUp(c.hintAt - kFrame);
            EXPECT_EQ(a->hints, 0);
        }
        // With hintAt at -1, the maximum still waits until the voice at 0.5 s has been heard.
        stepToSinceSetUp(std::max(c.hintAt, 0.5) + 2 * kFrame);
        const auto letsStart = sfxTimes("Lets Start.mp3");
        ASSERT_EQ(letsStart.size(), 1u);
        EXPECT_NEAR(letsStart[0], 0.5, kFrame);
        EXPECT_EQ(a->hints, c.hintAt < 0 ? 0 : 1);
        if (c.hintAt >= 0) {
            EXPECT_TRUE(a->hintLayer()->hand(0)->isVisible());
        }
        // Ten more seconds show that neither the hint nor the voice repeats, and that no late hint
        // comes where none is expected.
        step(10);
        EXPECT_EQ(a->hints, c.hintAt < 0 ? 0 : 1);
        EXPECT_EQ(sfx("Lets Start.mp3").size(), 1u);
    };
    run(open<Plain>(), {"the frame's own", 3.0});
    run(open<TestActivity<kLateHint>>(), {"hint at 7 s", 7.0});
    run(open<TestActivity<kHintWithVoice>>(), {"hint with the voice", 0.5});
    run(open<TestActivity<kOwnHint>>(), {"hint from the activity", -1});
}

TEST_F(FrameTest, TheIntroMarksTheActivityBusy) {
    Plain* a = open<Plain>();
    EXPECT_TRUE(a->busyMarker()->isBusy());
    // The marker is busy for the whole intro and free again once the first hint, at 3.0 s, has
    // been given.
    stepToSinceSetUp(3.0 + kFrame);
    EXPECT_FALSE(a->busyMarker()->isBusy());
}

TEST_F(FrameTest, TouchesReachTheHandlersInTheLayersSpace) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        Plain* a = open<Plain>(wide);
        const eng::Vec2 screen{612, 200};
        runtime().touch(eng::TouchPhase::Began, screen.x, screen.y);
        runtime().touch(eng::TouchPhase::Moved, screen.x + 8, screen.y);
        // A cancelled touch reaches the activity as an ended one, so handlers need no separate
        // case for it.
        runtime().touch(eng::TouchPhase::Cancelled, screen.x + 8, screen.y);
        ASSERT_EQ(a->touches, (std::vector<std::string>{"began", "moved", "ended"}));
        // Squeezed about the centre: 100 units right of it on screen are 125 in the layer.
        const float expectedX = wide ? 512 + 100 / 0.8f : 612;
        EXPECT_NEAR(a->touchPoints[0].x, expectedX, 1e-3);
        EXPECT_NEAR(a->touchPoints[0].y, 200, 1e-3);
        // touchPoint() holds the latest position: 108 right of the centre on screen is 135 in the
        // squeezed layer, so 647.
        EXPECT_NEAR(a->touchPoint().x, wide ? 512 + 108 / 0.8f : 620, 1e-3);
    }
}

TEST_F(FrameTest, TouchRegistrationSwitchesInputOnOneFrameAfterSetUp) {
    gametest::Launch how;
    launch(how);
    // Input is switched off by hand before the scene is made, so finding it on later proves that
    // the activity's set-up did it.
    eng::EventDispatcher::instance().setEnabled(false);
    replace(Plain::createScene());
    EXPECT_FALSE(inputOn());
    step(kFrame);
    auto* a = dynamic_cast<Plain*>(layer());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(inputOn());
    tapAt({100, 100});
    EXPECT_EQ(a->touches, (std::vector<std::string>{"began", "ended"}));
}

struct HoldCase {
    const char* name;
    float first, gap, second;
    double inputBackAt;  // since the first call
};

// A second hold counts from its own call: 0.2 + 1.0 = 1.2 although the first would last until 1.4,
// and 0.2 + 1.4 = 1.6 although the first would end at 1.0.
constexpr HoldCase kHolds[] = {
    {"a shorter second hold ends earlier", 1.4f, 0.2f, 1.0f, 1.2},
    {"a longer second hold ends later", 1.0f, 0.2f, 1.4f, 1.6},
    {"one hold", 0.55f, 0, 0, 0.55},
};

TEST_F(FrameTest, TheLatestHoldDecidesWhenInputReturns) {
    for (const HoldCase& c : kHolds) {
        SCOPED_TRACE(c.name);
        Plain* a = open<Plain>();
        const double start = now();
        a->HoldTouchOFF(c.first);
        EXPECT_FALSE(inputOn());
        // A second length of 0 stands for no second call.
        if (c.second > 0) {
            stepTo(start + c.gap);
            a->HoldTouchOFF(c.second);
        }
        stepTo(start + c.inputBackAt - 2 * kFrame);
        EXPECT_FALSE(inputOn());
        // Taps are dropped while the lock holds.
        tapAt({100, 100});
        EXPECT_TRUE(a->touches.empty());
        stepTo(start + c.inputBackAt + kFrame);
        EXPECT_TRUE(inputOn());
        // Runs past the end of a first hold that was replaced, such as 1.4 s in the first case, to
        // show that it changes nothing any more.
        step(1.0);
        EXPECT_TRUE(inputOn());
        const auto switches = eventsOfType("touch_enabled");
        ASSERT_FALSE(switches.empty());
        // The last switch must be the one from the latest hold; a leftover timer from the first
        // would add a later event and miss the time checked below.
        EXPECT_TRUE(switches.back()["value"].get<bool>());
        // A frame for the second call's start and one for the schedule.
        EXPECT_NEAR(switches.back()["t"].get<double>() - start, c.inputBackAt, 2 * kFrame + 1e-9);
    }
}

TEST_F(FrameTest, TheBackKeyIsIgnoredWhileInputIsHeld) {
    Plain* a = open<Plain>();
    a->HoldTouchOFF(1.0f);
    step(0.2);
    runtime().backKey(true);
    runtime().backKey(false);
    step(0.5);
    // Leaving through the panel would stop all sounds, so the lack of this event shows that the
    // key did nothing.
    EXPECT_TRUE(eventsOfType("sfx_stop_all").empty());
    EXPECT_EQ(layerClass(), "W4_TestView");
    // This goes past the end of the hold at 1.0 s: a key pressed during it is dropped, not kept
    // for later.
    step(0.5);
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(sceneClasses().empty());
}

TEST_F(FrameTest, AWideScreenSqueezesTheWholeLayerAboutTheCentre) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        Plain* a = open<Plain>(wide);
        EXPECT_FLOAT_EQ(a->scaleX(), wide ? 0.8f : 1.0f);
        EXPECT_FLOAT_EQ(a->scaleY(), 1.0f);
        // Gives where a layer x appears on screen: on a wide one the distance from the centre,
        // 512, shrinks to 0.8 of itself.
        auto onScreen = [wide](float x) { return wide ? 512 + (x - 512) * 0.8f : x; };

        // The panel's button stands at -40 on a wide screen and is drawn near 70.
        eng::Sprite* button = a->panel()->levelButton();
        // x() is the place in the layer and worldBox() the place on screen: 512 + (-40 - 512) *
        // 0.8 = 70.4.
        EXPECT_FLOAT_EQ(button->x(), wide ? -40.0f : 70.0f);
        EXPECT_NEAR(button->worldBox().midX(), wide ? 70.4f : 70.0f, 1e-3);
        EXPECT_NEAR(button->worldBox().midY(), 718, 1e-3);

        a->DisplayHandIndication();
        step(kFrame);
        const eng::Rect handBox = a->hintLayer()->hand(0)->worldBox();
        // The hand's anchor is its left edge.
        EXPECT_NEAR(handBox.minX(), onScreen(kHintSpot.x), 1e-3);

        // The first dot's 1085 includes the wide shift of 110 and lands at 512 + 573 * 0.8 =
        // 970.4, close to its narrow place at 975.
        EXPECT_NEAR(a->emptyDot(0)->worldBox().midX(), onScreen(wide ? 1085 : 975), 1e-3);
    }
}

TEST_F(FrameTest, PlayParSparklesAtThePoint) {
    Plain* a = open<Plain>();
    a->PlayPar({640, 200});
    EXPECT_EQ(a->sparkle()->position(), eng::Vec2(640, 200));
    EXPECT_TRUE(a->sparkle()->isActive());
    EXPECT_EQ(sfx("particles_sparkle_small 2.mp3").size(), 1u);

    eng::ParticleEmitter* second = a->makeSparkle();
    EXPECT_FALSE(second->isActive());
    // This overload moves and starts the emitter it is given, with the same sound as the frame's
    // own sparkle.
    a->PlayPar(second, {100, 120});
    EXPECT_EQ(second->position(), eng::Vec2(100, 120));
    EXPECT_TRUE(second->isActive());
    EXPECT_EQ(sfx("particles_sparkle_small 2.mp3").size(), 2u);

    a->PlayOhOh();
    EXPECT_EQ(sfx("Oh_Oh.mp3").size(), 1u);
}

TEST_F(FrameTest, ALoopIsStoppedWhenRestartedAndWhenItsActivityLeaves) {
    Plain* a = open<Plain>();
    a->loop.start("W4_Eat.mp3");
    const int first = a->loop.handle();
    a->loop.start("W4_Eat.mp3");
    const int second = a->loop.handle();
    ASSERT_NE(first, second);
    const auto stops = eventsOfType("sfx_stop");
    ASSERT_EQ(stops.size(), 1u);
    // Restarting stops the first handle before it is lost; otherwise that loop would play on with
    // nothing left to stop it.
    EXPECT_EQ(stops[0]["id"], first);
    ASSERT_EQ(eng::Audio::instance().playingLoops().size(), 1u);
    EXPECT_EQ(eng::Audio::instance().playingLoops()[0].id, second);

    // Leaving without the panel (which would stop every sound anyway).
    replace(eng::Scene::create());
    // The scene change takes effect with the next frame, and the old activity's loop ends with it.
    step(kFrame);
    EXPECT_TRUE(eng::Audio::instance().playingLoops().empty());
    const auto after = eventsOfType("sfx_stop");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1]["id"], second);
}

TEST_F(FrameTest, StoppingALoopTwiceStopsItOnce) {
    Plain* a = open<Plain>();
    // Stopping a loop that never started must send no stop event.
    a->loop.stop();
    EXPECT_TRUE(eventsOfType("sfx_stop").empty());
    a->loop.start("TyreMoveSFX.mp3");
    EXPECT_TRUE(a->loop.isPlaying());
    a->loop.stop();
    // The first stop gives up the handle, so the second has nothing to stop and adds no event.
    a->loop.stop();
    EXPECT_FALSE(a->loop.isPlaying());
    EXPECT_EQ(eventsOfType("sfx_stop").size(), 1u);
}

}  // namespace
}  // namespace kittest
