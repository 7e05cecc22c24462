// Fruit characters: the sprite tree, blinking, the guarded jumps, that
// every animation ends where it began with the rest face showing, and the
// idle hops a timer gives a group of fruits.
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Pictures.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/FruitCharacter.h"
#include "tests/support/TestActivity.h"

namespace {

// One pass of the main loop at 60 frames a second. The tests let time go by in whole frames of
// this length, so most time checks allow a frame or two of slack.
constexpr float kFrame = 1.0f / 60;

constexpr int kFruitId = 7;
// The body and face sizes go into the test pictures, so the middle of the body, where the faces
// sit, is (60, 50).
constexpr eng::Size kBody{120, 100};
constexpr eng::Size kFace{60, 40};
// Neither coordinate is a whole number, so an animation that rounded its way back would miss the
// exact comparisons with kStart.
constexpr eng::Vec2 kStart{227.98f, 380.93f};
constexpr float kStartScale = 0.6f;

// Each test gets a fresh engine, its own small set of pictures for fruit 7, a fixed random seed
// and a running scene. Time moves only when a test calls step, so a check made right after an
// animation call sees what the call did at once, before any frame has run.
class FruitTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetEngine();
        // The process id keeps test programs that run side by side out of each other's folder.
        // Tests of one process reuse the name, which works because TearDown removes the folder
        // each time.
        dir_ = std::filesystem::temp_directory_path() /
               ("pipfruit-fruit-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        kittest::writePictureHeader(dir_ / "Fruit_7_1.png", static_cast<uint32_t>(kBody.width),
                       static_cast<uint32_t>(kBody.height));
        // Parts 2 to 4 are the rest face, the reaction face and the closed eyes; part 1 is the
        // body.
        for (int part = 2; part <= 4; ++part)
            kittest::writePictureHeader(dir_ / ("Fruit_7_" + std::to_string(part) + ".png"),
                           static_cast<uint32_t>(kFace.width), static_cast<uint32_t>(kFace.height));
        // The fruit's pictures go by bare file names, so this folder must be on the search path
        // before getFruit is called.
        eng::Assets::instance().setSearchPath({dir_.string()});
        // With a fixed seed the tests that count random picks give the same counts on each run.
        // Tests that need other draws seed again themselves.
        eng::seedAll(11);
        scene_ = eng::Scene::create();
        eng::Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        eng::resetEngine();
        std::filesystem::remove_all(dir_);
    }

    // Rounds to the nearest whole number of frames: 0.15 s runs 9 frames, 0.8 / 6 s runs 8, and
    // less than half a frame runs none.
    void step(float seconds) {
        for (int n = static_cast<int>(std::lround(seconds / kFrame)); n > 0; --n)
            eng::Director::instance().mainLoop(kFrame);
    }
    // A fruit placed as the activities place theirs.
    eng::Sprite* standingFruit() {
        // getFruit adds the fruit to the scene itself, so a test that is done with it takes it out
        // with removeFromParent.
        eng::Sprite* f = getFruit(kFruitId, scene_);
        // The anchor is the middle of the lower edge, so a change of scale grows the fruit upwards
        // from where it stands.
        f->setAnchorPoint({0.5f, 0});
        f->setScale(kStartScale);
        f->setPosition(kStart);
        return f;
    }
    // Both faces are checked because they are separate sprites. With both showing, or neither, a
    // fruit is neither reacting nor resting. The node must have children with both tags, as the
    // lookups are used unchecked.
    static bool reacting(eng::Node* f) {
        return f->childByTag(fruit::kReactionFace)->isVisible() &&
               !f->childByTag(fruit::kRestFace)->isVisible();
    }
    static bool resting(eng::Node* f) {
        return f->childByTag(fruit::kRestFace)->isVisible() &&
               !f->childByTag(fruit::kReactionFace)->isVisible();
    }

    std::filesystem::path dir_;
    // The scene the Director runs; getFruit hangs the fruits on it.
    eng::Scene* scene_ = nullptr;
};

TEST_F(FruitTest, GetFruitBuildsTheBodyWithItsThreeFacesAtTheCentre) {
    eng::Sprite* f = getFruit(kFruitId, scene_);
    EXPECT_EQ(f->parent(), scene_);
    EXPECT_EQ(f->file(), "Fruit_7_1.png");
    EXPECT_EQ(f->position(), eng::Vec2(0, 0));
    EXPECT_EQ(f->localZOrder(), 0);
    EXPECT_EQ(f->contentSize(), kBody);
    struct Face {
        int tag;
        const char* file;
        bool visible;
    };
    constexpr Face kFaces[] = {{fruit::kRestFace, "Fruit_7_2.png", true},
                               {fruit::kReactionFace, "Fruit_7_3.png", false},
                               {fruit::kClosedEyes, "Fruit_7_4.png", false}};
    ASSERT_EQ(f->children().size(), 3u);
    // The faces share z-order 0, so their order among the children matters and is compared by
    // index, not only by tag.
    for (std::size_t i = 0; i < 3; ++i) {
        const Face& want = kFaces[i];
        eng::Node* face = f->children()[i];
        EXPECT_EQ(face->tag(), want.tag);
        EXPECT_EQ(face->file(), want.file);
        EXPECT_EQ(face->isVisible(), want.visible);
        EXPECT_EQ(face->position(), eng::Vec2(60, 50));
        EXPECT_FLOAT_EQ(face->scale(), 1.0f);
        EXPECT_EQ(face->localZOrder(), 0);
    }
    // The blink runs on the closed eyes and not on the body. If it ran on the body, the fruit
    // would be busy all the time and the guarded jumps would never start.
    EXPECT_TRUE(f->childByTag(fruit::kClosedEyes)->isBusy());
    EXPECT_FALSE(f->isBusy());
}

// An instruction fruit is at least 38 units across by what its body draws,
// and what it draws is centred on the place it is given.
TEST_F(FruitTest, AnInstructionFruitIsSizedAndCentredByWhatItDraws) {
    struct Case {
        const char* name;
        std::string drawnBox;  // on the 120 x 100 body; none: the whole canvas
        float scale;
        float expectedScale;
        eng::Vec2 drawnMiddle;  // in the body's own space
    };
    // The box is x, y, width and height, so its middle is (20 + 60 / 2, 10 + 40 / 2) = (50, 30).
    // At scale 0.3 it draws 18 units across, under 38, so the scale becomes 38 / 60; at 1.0 it
    // draws 60 and keeps its scale. Without a box the 120 canvas gives 36, still short, so 38 /
    // 120.
    const Case kCases[] = {
        {"a small drawing grows", "20 10 60 40", 0.3f, 38.0f / 60, {50, 30}},
        {"a large scale stays", "20 10 60 40", 1.0f, 1.0f, {50, 30}},
        {"no note: the canvas counts", "", 0.3f, 38.0f / 120, {60, 50}},
    };
    constexpr eng::Vec2 kAt{400, 300};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case writes the body picture anew under the same name, so what was remembered of
        // the last one has to go first.
        eng::Pictures::instance().clear();
        kittest::writePictureHeader(dir_ / "Fruit_7_1.png", 120, 100, c.drawnBox);
        eng::Sprite* f = getInstructionFruit(kFruitId, scene_, kAt, c.scale, 3);
        EXPECT_FLOAT_EQ(f->scaleX(), c.expectedScale);
        EXPECT_FLOAT_EQ(f->scaleY(), c.expectedScale);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->localZOrder(), 3);
        EXPECT_EQ(f->parent(), scene_);
        // The anchor is the body's middle (60, 50).
        EXPECT_NEAR(f->x() + (c.drawnMiddle.x - 60) * f->scaleX(), kAt.x, 1e-3);
        // In the first case the scale is 0.633 and the drawing's middle lies 10 left of and 20
        // below the anchor, so the body must stand about 6.3 right of and 12.7 above kAt for the
        // drawing to be centred there.
        EXPECT_NEAR(f->y() + (c.drawnMiddle.y - 50) * f->scaleY(), kAt.y, 1e-3);
    }
}

TEST_F(FruitTest, EachFruitBlinksAtItsOwnPaceBetweenTwoAndAHalfAndFourSeconds) {
    // Paces are kept as whole frame counts, so that two equal paces are not told apart by float
    // noise.
    std::set<int> pacesInFrames;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        eng::seedAll(seed);
        eng::Node* eyes = getFruit(kFruitId, scene_)->childByTag(fruit::kClosedEyes);
        std::vector<float> shows, hides;
        bool was = false;
        // Nine seconds hold two blinks even at the slowest pace: 4 + 0.1 + 4 = 8.1 s.
        for (int frame = 1; frame <= 9 * 60; ++frame) {
            step(kFrame);
            // Only a change of visibility is recorded, with the time of the frame it was first
            // seen in.
            if (eyes->isVisible() != was) (was ? hides : shows).push_back(frame * kFrame);
            was = eyes->isVisible();
        }
        // Two shows need a hide between them, so this also guarantees that hides[0] exists for the
        // checks below.
        ASSERT_GE(shows.size(), 2u);
        const float pause = shows[0];
        EXPECT_GE(pause, 2.5f);
        EXPECT_LE(pause, 4.0f + kFrame);
        EXPECT_NEAR(hides[0] - shows[0], 0.1f, 1.5f * kFrame);  // eyes shut for 0.1 s
        EXPECT_NEAR(shows[1] - hides[0], pause, 1.5f * kFrame);  // the same pause again
        pacesInFrames.insert(static_cast<int>(std::lround(pause / kFrame)));
        eyes->parent()->removeFromParent();
    }
    // One pace shared by all fruits would leave a single entry here.
    EXPECT_GT(pacesInFrames.size(), 3u);
}

using Animation = void (*)(eng::Node*);
// The pointer type takes only a node, so it picks the one-argument overload of jumps that also
// come with a JumpStyle.
struct Named {
    const char* name;
    Animation run;
};
constexpr Named kGuarded[] = {
    {"JumpAnimation1", JumpAnimation1}, {"JumpAnimation2", JumpAnimation2},
    {"JumpAnimation3", JumpAnimation3}, {"JumpAnimation4", JumpAnimation4},
    {"JumpAnimation", JumpAnimation},
};

TEST_F(FruitTest, AGuardedAnimationOnABusyFruitDoesNothingAtAll) {
    struct Busy {
        const char* name;
        std::function<void(eng::Node*)> start;
    };
    // Both keep the body itself busy. The move goes nowhere, so any shift seen later can only come
    // from the animation under test.
    const Busy kBusy[] = {
        {"breathing", [](eng::Node* f) { IdleAnimation(f); }},
        {"a slow move", [](eng::Node* f) { f->runAction(eng::act::moveBy(3, {0, 0})); }},
    };
    for (const Busy& busy : kBusy) {
        for (const Named& anim : kGuarded) {
            SCOPED_TRACE(std::string(anim.name) + " while " + busy.name);
            eng::Sprite* f = standingFruit();
            busy.start(f);
            // An equal count after the call shows that the refused animation added no action and
            // stopped none.
            const int running = f->numberOfRunningActions();
            anim.run(f);
            EXPECT_TRUE(resting(f));
            EXPECT_EQ(f->numberOfRunningActions(), running);
            // A second of frames would also catch an effect that starts late. The scale is left
            // out because breathing changes it.
            for (int frame = 0; frame < 60; ++frame) {
                step(kFrame);
                ASSERT_TRUE(resting(f)) << "frame " << frame;
                ASSERT_NEAR(f->x(), kStart.x, 1e-3);
                ASSERT_NEAR(f->y(), kStart.y, 1e-3);
                ASSERT_FLOAT_EQ(f->rotation(), 0);
            }
            f->removeFromParent();
        }
    }
}

TEST_F(FruitTest, AJumpOnAJumpingFruitDoesNothing) {
    eng::Sprite* f = standingFruit();
    JumpAnimation4(f);
    step(0.3f);
    // JumpAnimation4 still wears the rest face at 0.3 s, in its first hop, so a reaction face
    // after the next call could only come from the second jump.
    const eng::Vec2 mid = f->position();
    JumpAnimation2(f);  // would show the reaction face at once
    EXPECT_TRUE(resting(f));
    EXPECT_EQ(f->position(), mid);
    // The first jump lasts 1.1 s, so it is over 1.3 s after it began.
    step(1.0f);
    EXPECT_NEAR(f->y(), kStart.y, 1e-3);
    EXPECT_FALSE(f->isBusy());
}

struct Ending {
    const char* name;
    Animation run;
    float lasts;
};
// The wrong tap is listed here but not in kGuarded, as the busy test does not cover it.
constexpr Ending kEndings[] = {
    {"JumpAnimation1", JumpAnimation1, 0.8f},      {"JumpAnimation2", JumpAnimation2, 1.0f},
    {"JumpAnimation3", JumpAnimation3, 0.9f},      {"JumpAnimation4", JumpAnimation4, 1.1f},
    {"JumpAnimationWrongTap", JumpAnimationWrongTap, 0.6f},
};

TEST_F(FruitTest, EveryAnimationEndsWhereItBeganWithTheRestFace) {
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.name);
        eng::Sprite* f = standingFruit();
        e.run(f);
        // Some animations show the reaction face in the call itself and others only on the way, so
        // it is looked for both here and after each frame.
        bool reacted = reacting(f);
        float furthest = 0;
        // Two spare frames let the last action finish: 0.8 s gives 48 + 2 = 50 frames.
        const int frames = static_cast<int>(std::lround(e.lasts / kFrame)) + 2;
        for (int frame = 0; frame < frames; ++frame) {
            step(kFrame);
            reacted = reacted || reacting(f);
            // The end state alone would also fit an animation that did nothing, so the greatest
            // distance from the start is kept. For the wrong tap, moving the anchor to the centre
            // already counts 0.5 * 100 * 0.6 = 30 units.
            furthest = std::max(furthest, std::hypot(f->x() - kStart.x, f->y() - kStart.y));
        }
        EXPECT_TRUE(reacted);
        EXPECT_GT(furthest, 10.0f);
        EXPECT_FALSE(f->isBusy());
        EXPECT_NEAR(f->x(), kStart.x, 1e-3);
        EXPECT_NEAR(f->y(), kStart.y, 1e-3);
        EXPECT_FLOAT_EQ(f->scaleX(), kStartScale);
        EXPECT_FLOAT_EQ(f->scaleY(), kStartScale);
        // A full turn may leave the rotation at 360 instead of 0, which looks the same, so whole
        // turns are taken off.
        EXPECT_NEAR(std::fmod(f->rotation(), 360.0f), 0, 1e-3);
        EXPECT_EQ(f->anchorPoint(), eng::Vec2(0.5f, 0));
        EXPECT_TRUE(resting(f));
        f->removeFromParent();
    }
}

TEST_F(FruitTest, JumpAnimationFourRisesSeventyFiveAndSinksBack) {
    eng::Sprite* f = standingFruit();
    JumpAnimation4(f);
    step(0.6f);  // hop 0.4 s, rise 0.2 s
    EXPECT_NEAR(f->y(), kStart.y + 75, 1.0f);
    EXPECT_TRUE(reacting(f));
    step(0.3f);  // the shiver, 0.3 s
    EXPECT_TRUE(resting(f));
    // The sinking takes the last 0.2 s, which makes 0.4 + 0.2 + 0.3 + 0.2 = 1.1 s in all.
    step(0.2f + 2 * kFrame);
    EXPECT_NEAR(f->y(), kStart.y, 1e-3);
}

TEST_F(FruitTest, AStyleSizesTheJumpsAndCanLeaveTheFacesAlone) {
    // A dancer's style: hops of 50 and 75, a swell of 0.25, no face changes.
    constexpr JumpStyle kBig{.hopHeight = 50, .swell = 0.25f, .riseHopHeight = 75, .faces = false};
    struct Case {
        const char* name;
        void (*jump)(eng::Node*, const JumpStyle&);
        float at;      // seconds into the jump
        float rise;    // above the start then
        float scale;   // then
        float lasts;   // until it is over
    };
    // Jump two reaches twice the hop height of 50, and jump four's first hop peaks at
    // riseHopHeight, half way through its 0.4 s. Jump three reaches 100 here as it does without a
    // style. Without faces, jump two is over within 0.8 s instead of the 1.0 s allowed in
    // kEndings.
    constexpr Case kCases[] = {
        {"one", JumpAnimation1, 0.4f, 50, kStartScale + 0.25f, 0.8f},
        {"two", JumpAnimation2, 0.8f / 6, 100, kStartScale, 0.8f},
        {"three", JumpAnimation3, 0.15f, 100, kStartScale, 0.9f},
        {"four", JumpAnimation4, 0.2f, 75, kStartScale, 1.1f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        eng::Sprite* f = standingFruit();
        c.jump(f, kBig);
        EXPECT_TRUE(resting(f));
        step(c.at);
        EXPECT_NEAR(f->y(), kStart.y + c.rise, 1.0f);
        EXPECT_NEAR(f->scaleX(), c.scale, 0.01f);
        EXPECT_TRUE(resting(f));
        // Still guarded: a second jump on the way does nothing.
        c.jump(f, kBig);
        // Had the second call started or queued a jump, the fruit would still be busy now: for
        // jump one, a jump begun at 0.4 s would run until 1.2 s, well past 0.8 s and two frames.
        step(c.lasts - c.at + 2 * kFrame);
        EXPECT_FALSE(f->isBusy());
        EXPECT_EQ(f->position(), kStart);
        EXPECT_FLOAT_EQ(f->scaleX(), kStartScale);
        EXPECT_TRUE(resting(f));
    }
}

TEST_F(FruitTest, JumpAnimationThreeZigZags) {
    eng::Sprite* f = standingFruit();
    JumpAnimation3(f);
    EXPECT_TRUE(reacting(f));
    // The first leg takes 0.15 s and leans the fruit to the left; the second, just as long, brings
    // it down and upright again.
    step(0.15f);
    EXPECT_NEAR(f->x(), kStart.x - 20, 1.0f);
    EXPECT_NEAR(f->y(), kStart.y + 100, 1.0f);
    EXPECT_NEAR(f->rotation(), -10, 0.5f);
    step(0.15f);
    EXPECT_NEAR(f->y(), kStart.y, 1.0f);
    EXPECT_NEAR(f->rotation(), 0, 0.5f);
}

TEST_F(FruitTest, TheWrongTapSpinsAboutTheCentre) {
    for (eng::Vec2 anchor : {eng::Vec2{0, 0}, eng::Vec2{0.5f, 0}}) {
        SCOPED_TRACE("anchor x " + std::to_string(anchor.x) + " y " + std::to_string(anchor.y));
        eng::Sprite* f = standingFruit();
        f->setAnchorPoint(anchor);
        // The box has to be taken before the call, because the call changes anchor and position at
        // once.
        const eng::Rect before = f->boundingBox();
        JumpAnimationWrongTap(f);
        EXPECT_EQ(f->anchorPoint(), eng::Vec2(0.5f, 0.5f));
        // Moving the anchor without moving the position would make the picture jump. From (0, 0)
        // the position must go 36 right and 30 up, from (0.5, 0) only 30 up.
        const eng::Vec2 shift{(0.5f - anchor.x) * kBody.width * kStartScale,
                              (0.5f - anchor.y) * kBody.height * kStartScale};
        EXPECT_NEAR(f->x(), kStart.x + shift.x, 1e-3);
        EXPECT_NEAR(f->y(), kStart.y + shift.y, 1e-3);
        // Whatever its anchor, it stays where it was drawn.
        const eng::Rect after = f->boundingBox();
        EXPECT_NEAR(after.minX(), before.minX(), 1e-3);
        EXPECT_NEAR(after.minY(), before.minY(), 1e-3);
        step(0.3f + kFrame);
        EXPECT_TRUE(reacting(f));
        // A full turn in 0.6 s is about 10 degrees a frame, so the spare frame and some rounding
        // fit into 15.
        EXPECT_NEAR(f->rotation(), 180, 15);
        step(0.3f + kFrame);
        // Anchor and position must come back together; either one alone would leave the fruit
        // drawn in another place.
        EXPECT_EQ(f->anchorPoint(), anchor);
        EXPECT_EQ(f->position(), kStart);
        EXPECT_TRUE(resting(f));
        f->removeFromParent();
    }
}

TEST_F(FruitTest, JumpAnimationPicksEitherKind) {
    int zigZags = 0, hops = 0;
    for (int i = 0; i < 40; ++i) {
        eng::Sprite* f = standingFruit();
        JumpAnimation(f);
        ASSERT_TRUE(f->isBusy());
        // At 0.15 s JumpAnimation3 is at its widest, 20 to the side, so a limit of 10 tells the
        // two kinds apart.
        step(0.15f);
        // JumpAnimation3 moves sideways; JumpAnimation2 hops straight up.
        (std::fabs(f->x() - kStart.x) > 10 ? zigZags : hops)++;
        f->removeFromParent();
    }
    EXPECT_GT(zigZags, 5);
    EXPECT_GT(hops, 5);
}

TEST_F(FruitTest, IdleJumpMovesTheFruitTwoTimesInFive) {
    constexpr int kTries = 400;
    int moved = 0, rises = 0, hops = 0;
    for (int i = 0; i < kTries; ++i) {
        eng::Sprite* f = standingFruit();
        IdlejumpAnimation(f);
        if (f->isBusy()) {
            ++moved;
            // Only the first twenty jumps are played on to tell their kind; the rest just count as
            // moved, which spares 36 frames each.
            if (rises + hops < 20) {
                step(0.6f);
                // JumpAnimation4 stands 75 up by now; JumpAnimation1 only hops 20.
                (f->y() - kStart.y > 50 ? rises : hops)++;
            }
        } else {
            EXPECT_TRUE(resting(f));
        }
        f->removeFromParent();
    }
    // Two in five of 400 tries is 160, and the limits are 120 and 200.
    EXPECT_GT(moved, kTries * 3 / 10);
    EXPECT_LT(moved, kTries * 5 / 10);
    EXPECT_GT(rises, 2);
    EXPECT_GT(hops, 2);
}

TEST_F(FruitTest, IdleJumpsComeOnOneBeatForTheGroupDrawnFromOneDeviceNumber) {
    for (uint64_t seed : {3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The fruits are made before the seeding below, since making a fruit draws random numbers
        // for its blink and would use up the one that sets the pace.
        std::vector<eng::Node*> group{standingFruit(), standingFruit()};
        eng::Node* timer = eng::Node::create();
        scene_->addChild(timer);
        eng::seedAll(seed);
        const double r = eng::deviceRandom();
        const auto pace = static_cast<float>(1.8f + 1.2f * (r / 4294967295.0));
        // Seeding again makes startIdleJumps draw the very number just read. The pace is the base
        // plus that number's share of the spread: a draw half way up gives 1.8 + 0.6 = 2.4 s.
        eng::seedAll(seed);
        startIdleJumps(timer, group, 1.8f, 1.2f);
        // One action serves the whole group, which is why its fruits share a beat.
        EXPECT_EQ(timer->numberOfRunningActions(), 1);

        std::vector<int> hops(group.size());
        std::vector<bool> busy(group.size());
        for (int frame = 1; frame <= 60 * 60; ++frame) {
            step(kFrame);
            for (std::size_t i = 0; i < group.size(); ++i) {
                // A hop counts when a fruit turns busy. This needs each jump to end before the
                // next beat, and the longest in kEndings, 1.1 s, is shorter than the least pace of
                // 1.8 s.
                if (group[i]->isBusy() && !busy[i]) {
                    ++hops[i];
                    // The first call comes with the first frame, the next ones a pace apart.
                    const float beats = (static_cast<float>(frame) - 1) * kFrame / pace;
                    EXPECT_NEAR(beats, std::round(beats), 2 * kFrame) << "frame " << frame;
                }
                busy[i] = group[i]->isBusy();
            }
        }
        // Even at 3 s a minute has about twenty beats, and two in five of those is eight.
        for (int count : hops) EXPECT_GE(count, 5);
        timer->removeFromParent();
        for (eng::Node* f : group) f->removeFromParent();
    }
}

TEST_F(FruitTest, AnActivitysOwnHopComesOnTheBeatItsOneDeviceNumberSets) {
    // The activity decides what hops: here one fruit with JumpAnimation1,
    // which no die roll can skip, while the other is left out.
    std::vector<eng::Node*> group{standingFruit(), standingFruit()};
    eng::Node* timer = eng::Node::create();
    scene_->addChild(timer);
    eng::seedAll(9);
    const double r = eng::deviceRandom();
    const auto pace = static_cast<float>(1.0f + 0.5f * (r / 4294967295.0));
    eng::seedAll(9);
    std::vector<int> beats;
    // Declared outside the loop because the callback reads it to note the frame it is called in.
    int frame = 0;
    startIdleJumps(timer, 1.0f, 0.5f, [&] {
        beats.push_back(frame);
        JumpAnimation1(group[1]);
    });
    int hops = 0;
    bool was = false;
    for (frame = 1; frame <= 10 * 60; ++frame) {
        step(kFrame);
        EXPECT_FALSE(group[0]->isBusy()) << "frame " << frame;
        if (group[1]->isBusy() && !was) ++hops;
        was = group[1]->isBusy();
    }
    // At the slowest pace of 1.5 s, ten seconds hold seven calls, the first of them on the first
    // frame.
    ASSERT_GE(beats.size(), 6u);
    for (std::size_t k = 1; k < beats.size(); ++k)
        EXPECT_NEAR((beats[k] - beats[k - 1]) * kFrame, pace, 1.5f * kFrame) << "beat " << k;
    // Each call must start a hop of its own. JumpAnimation1 is over after 0.8 s, before the
    // shortest pace of 1 s has passed, so its guard turns no beat away.
    EXPECT_EQ(hops, static_cast<int>(beats.size()));
}

TEST_F(FruitTest, StandingStillEndsAHopWhereItIsStraightWithTheRestFace) {
    eng::Sprite* f = standingFruit();
    JumpAnimation1(f);
    step(0.45f);  // swollen, tilted, with the reaction face
    ASSERT_TRUE(reacting(f));
    ASSERT_NE(f->scaleX(), kStartScale);
    const eng::Vec2 there = f->position();
    // The resting scale is passed in, because the swollen fruit's own scale no longer tells it.
    standStill(f, kStartScale);
    EXPECT_FALSE(f->isBusy());
    EXPECT_TRUE(resting(f));
    EXPECT_EQ(f->rotation(), 0);
    EXPECT_EQ(f->scaleX(), kStartScale);
    EXPECT_EQ(f->scaleY(), kStartScale);
    step(1.0f);
    // The fruit stays where the hop was cut off and does not go back to kStart.
    EXPECT_EQ(f->position(), there);
    EXPECT_TRUE(f->childByTag(fruit::kClosedEyes)->isBusy());  // it still blinks
}

TEST_F(FruitTest, BreathingSwellsEachWayBetweenOneAndTwoSeconds) {
    eng::Sprite* f = standingFruit();
    IdleAnimation(f);
    const float swollen = static_cast<float>(static_cast<double>(kStartScale) + 0.05);
    // Each swell turns back on the frame after it peaks.
    float widestAt = -1, tallestAt = -1, widest = 0, tallest = 0;
    float lastX = f->scaleX(), lastY = f->scaleY();
    // Two swells of at most 2 s each fit into five seconds, and the loop stops at the second peak.
    for (int frame = 1; frame <= 5 * 60 && tallestAt < 0; ++frame) {
        step(kFrame);
        const float now = static_cast<float>(frame) * kFrame;
        // The first frame narrower than the one before marks the peak, so the widest value is the
        // previous frame's and the time is one frame late.
        if (widestAt < 0 && f->scaleX() < lastX) {
            widestAt = now;
            widest = lastX;
            // The height must still be at rest here, which shows that the two swells come one
            // after the other.
            EXPECT_NEAR(f->scaleY(), kStartScale, 0.002f);
        }
        if (widestAt > 0 && f->scaleY() < lastY) {
            tallestAt = now;
            tallest = lastY;
        }
        lastX = f->scaleX();
        lastY = f->scaleY();
    }
    ASSERT_GT(widestAt, 0);
    ASSERT_GT(tallestAt, 0);
    EXPECT_NEAR(widest, swollen, 0.002f);
    EXPECT_NEAR(tallest, swollen, 0.002f);
    EXPECT_GE(widestAt, 1.0f);
    EXPECT_LE(widestAt, 2.0f + kFrame);
    // Both peaks are noticed one frame late, so the delay cancels out in the difference; the frame
    // of slack is for rounding.
    EXPECT_GE(tallestAt - widestAt, 1.0f - kFrame);
    EXPECT_LE(tallestAt - widestAt, 2.0f + kFrame);
    // Ten more seconds are longer than both swells together, so a fruit still busy shows that the
    // breathing repeats.
    step(10);
    EXPECT_TRUE(f->isBusy());
}

}  // namespace
