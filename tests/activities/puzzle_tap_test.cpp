// Tapping the puzzle halves: each tap shows the half's next candidate, a
// puzzle is solved with both halves right at once and turns into its living
// fruit, three solved dishes end a round, three rounds the game.
#include <array>
#include <set>

#include "tests/activities/puzzle_fixture.h"

#include "engine/Actions.h"
#include "engine/Particles.h"
#include "kit/FruitCharacter.h"
#include "kit/HintHelper.h"
#include "screens/SettingPanel.h"

namespace puzzletest {
namespace {

using PuzzleTapTest = PuzzleFixture;

constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";

TEST_F(PuzzleTapTest, ATapShowsTheHalfsNextCandidateAndTheThirdBringsTheFirstBack) {
    for (int dish = 0; dish < 3; ++dish) {
        for (Half half : {kUpper, kLower}) {
            SCOPED_TRACE(testing::Message() << "dish " << dish << " " << halfName(half));
            open();
            const int p = puzzleOn(dish);
            const Half other = half == kUpper ? kLower : kUpper;
            // With the other half on candidate 1 nothing can be solved.
            for (int v : {2, 3, 1}) {
                clearEvents();
                tapZone(half, dish);
                EXPECT_EQ(view().variant(half, p), v);
                EXPECT_EQ(view().overlay(half, p)->file(), candidateFile(half, p, v));
                EXPECT_EQ(view().variant(other, p), 1);
                EXPECT_EQ(view().overlay(other, p)->file(), candidateFile(other, p, 1));
                EXPECT_EQ(sfx("button.mp3").size(), 1u);
                // No wrong move: no oh-oh, and input stays on.
                EXPECT_TRUE(sfx("Oh_Oh.mp3").empty());
                EXPECT_TRUE(inputOn());
                EXPECT_FALSE(view().dishSolved(dish));
            }
            for (int k = 0; k < 3; ++k) {  // the other dishes did not move
                if (k == dish) continue;
                for (Half h : {kUpper, kLower}) EXPECT_EQ(view().variant(h, puzzleOn(k)), 1);
            }
        }
    }
}

TEST_F(PuzzleTapTest, TapsOnTwoPuzzlesInTurnKeepEachHalfsCycleItsOwn) {
    open();
    const int left = puzzleOn(0), bottom = puzzleOn(2);
    struct Tap {
        Half half;
        int dish;
        int leftLower, bottomUpper;  // what the two halves show after the tap
    };
    constexpr std::array<Tap, 5> kTaps{{{kLower, 0, 2, 1}, {kUpper, 2, 2, 2}, {kLower, 0, 3, 2},
                                        {kUpper, 2, 3, 3}, {kLower, 0, 1, 3}}};
    for (const Tap& t : kTaps) {
        tapZone(t.half, t.dish);
        EXPECT_EQ(view().variant(kLower, left), t.leftLower);
        EXPECT_EQ(view().variant(kUpper, bottom), t.bottomUpper);
        EXPECT_EQ(view().variant(kUpper, left), 1);
        EXPECT_EQ(view().variant(kLower, bottom), 1);
    }
}

TEST_F(PuzzleTapTest, APuzzleIsSolvedOnlyWithBothHalvesOnTheirTargetsAtOnce) {
    for (int dish = 0; dish < 3; ++dish) {
        SCOPED_TRACE(dish);
        open();
        const int p = puzzleOn(dish);
        tapToTarget(kUpper, dish);
        tapZone(kUpper, dish);  // one past its target
        tapToTarget(kLower, dish);
        ASSERT_EQ(view().variant(kLower, p), row(p).targets[kLower]);
        EXPECT_FALSE(view().dishSolved(dish));
        EXPECT_NE(view().picture(p)->position(), kOffScreen);
        clearEvents();

        tapToTarget(kUpper, dish);  // round to its target again: now both are right
        ASSERT_TRUE(view().dishSolved(dish));
        // Where the fruit stands: what it draws is where its card drew it.
        const eng::Vec2 spot = view().fruit(p)->position();
        EXPECT_NEAR(drawnMiddle(view().fruit(p), spot, row(p).fruitScale).x, cardMiddle(dish).x, 1e-3);
        EXPECT_NEAR(drawnMiddle(view().fruit(p), spot, row(p).fruitScale).y, cardMiddle(dish).y, 1e-3);
        EXPECT_TRUE(view().fruit(p)->isVisible());
        EXPECT_TRUE(view().fruit(p)->isBusy());
        EXPECT_EQ(view().picture(p)->position(), kOffScreen);
        for (Half half : {kUpper, kLower}) EXPECT_EQ(view().zone(half, dish)->position(), kOffScreen);
        EXPECT_EQ(view().sparkle()->position(), spot);
        EXPECT_TRUE(view().sparkle()->isActive());
        step(kFrame);
        EXPECT_EQ(sfx(kSparkleSound).size(), 1u);
        EXPECT_EQ(sfx(vocal(row(p).fruitId)).size(), 1u);
        // One dish is not a round.
        EXPECT_EQ(view().dotCounter(), 0);
        EXPECT_FALSE(view().filledDot(0)->isBusy());
        EXPECT_TRUE(inputOn());
        EXPECT_TRUE(praise().empty());
    }
}

TEST_F(PuzzleTapTest, TapsWhereASolvedPuzzlesZonesWereDoNothing) {
    open();
    solveDish(1);
    const int p = puzzleOn(1);
    ASSERT_TRUE(view().dishSolved(1));
    step(1.5);
    clearEvents();
    for (Half half : {kUpper, kLower}) tapZone(half, 1, 2);
    step(kFrame);
    EXPECT_TRUE(eventsOfType("sfx").empty());
    for (Half half : {kUpper, kLower}) EXPECT_EQ(view().variant(half, p), row(p).targets[half]);
    for (int dish : {0, 2})
        for (Half half : {kUpper, kLower}) EXPECT_EQ(view().variant(half, puzzleOn(dish)), 1);
}

// A tap changes the one half it lands on: where the left dish's card ends
// over the bottom one's, and on the cut strip between a card's halves that
// once took nothing.
struct OneHalfTap {
    const char* name;
    eng::Vec2 at;
    int dish;
    Half half;
};
constexpr OneHalfTap kOneHalfTaps[] = {
    {"left card's lower corner over the bottom card", {380, 350}, 0, kLower},
    {"bottom card's upper corner under the left card", {390, 325}, 2, kUpper},
    {"left card just over its cut", {259, 490}, 0, kUpper},
    {"left card just under its cut", {259, 482}, 0, kLower},
    {"right card just over its cut", {759, 490}, 1, kUpper},
    {"bottom card just under its cut", {509, 182}, 2, kLower},
};

TEST_F(PuzzleTapTest, ATapChangesTheOneHalfItLandsOn) {
    for (const OneHalfTap& t : kOneHalfTaps) {
        SCOPED_TRACE(t.name);
        open();
        clearEvents();
        tapAt(onScreen(t.at));
        for (int dish = 0; dish < 3; ++dish)
            for (Half half : {kUpper, kLower})
                EXPECT_EQ(view().variant(half, puzzleOn(dish)), dish == t.dish && half == t.half ? 2 : 1)
                    << dish << " " << half;
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
    }
}

// The dishes in the order a child solves them.
struct SolveOrder {
    const char* name;
    std::array<int, 3> dishes;
};
constexpr SolveOrder kOrders[] = {{"left right bottom", {0, 1, 2}}, {"left bottom right", {0, 2, 1}},
                                  {"right left bottom", {1, 0, 2}}, {"right bottom left", {1, 2, 0}},
                                  {"bottom left right", {2, 0, 1}}, {"bottom right left", {2, 1, 0}}};

TEST_F(PuzzleTapTest, TheThirdSolveInAnyOrderFillsADotAndTwoSecondsLaterTheNextRoundComes) {
    for (const SolveOrder& order : kOrders) {
        SCOPED_TRACE(order.name);
        open();
        std::array<int, 3> first{};
        for (int dish = 0; dish < 3; ++dish) first[static_cast<std::size_t>(dish)] = puzzleOn(dish);
        solveDish(order.dishes[0]);
        solveDish(order.dishes[1]);
        EXPECT_EQ(view().dotCounter(), 0);
        EXPECT_FALSE(view().filledDot(0)->isBusy());
        step(1.0);
        clearEvents();
        solveDish(order.dishes[2]);
        const double solved = now();
        EXPECT_EQ(view().dotCounter(), 1);
        EXPECT_TRUE(view().filledDot(0)->isBusy());  // pops up from scale 0
        EXPECT_FALSE(inputOn());
        EXPECT_TRUE(praise().empty());  // no praise with the dot

        // Touches wait out the change: the level button too.
        clearEvents();
        tap(view().panel()->levelButton());
        stepTo(solved + 0.4 + kFrame);
        EXPECT_NEAR(view().filledDot(0)->scale(), 1.05f, 0.01f);
        stepTo(solved + 0.8 + kFrame);
        EXPECT_EQ(view().filledDot(0)->scale(), 1.0f);
        stepTo(solved + 2.0 - kFrame);
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(view().roundNumber(), 1);
        EXPECT_TRUE(praise().empty());
        stepTo(solved + 2.0 + kFrame);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(view().roundNumber(), 2);
        EXPECT_EQ(praise().size(), 1u);
        EXPECT_EQ(layerClass(), "W4_PuzzleView");
        EXPECT_TRUE(sfx("button.mp3").empty());
        for (int dish = 0; dish < 3; ++dish) {
            const int p = first[static_cast<std::size_t>(dish)];
            EXPECT_FALSE(view().fruit(p)->isVisible()) << p;  // last round's fruits have gone
            EXPECT_EQ(view().picture(p)->position(), kOffScreen) << p;
        }
    }
}

TEST_F(PuzzleTapTest, AFruitHiddenInTheMiddleOfAHopStandsOnItsDishWhenItsRoundComes) {
    open();
    std::array<int, 3> next{};
    for (int dish = 0; dish < 3; ++dish) next[static_cast<std::size_t>(dish)] = view().puzzleOrder(3 + dish);
    for (int dish = 0; dish < 3; ++dish) solveDish(dish);
    step(1.5);
    // Each of the next round's fruits, still hidden and off the screen, is in
    // the middle of an idle hop (hop, rise, shiver, sink: 1.1 s) as the round comes.
    for (int p : next) {
        view().fruit(p)->stopAllActions();
        JumpAnimation4(view().fruit(p));
    }
    step(0.5 + kFrame);
    ASSERT_EQ(view().roundNumber(), 2);
    for (int dish = 0; dish < 3; ++dish) {
        const int p = next[static_cast<std::size_t>(dish)];
        SCOPED_TRACE(p);
        eng::Sprite* fruit = view().fruit(p);
        for (int k = 0; k < 150 && fruit->isBusy(); ++k) step(kFrame);  // a hop of its own may follow
        EXPECT_NEAR(drawnMiddle(fruit).x, cardMiddle(dish).x, 1e-3);
        EXPECT_NEAR(drawnMiddle(fruit).y, cardMiddle(dish).y, 1e-3);
        EXPECT_EQ(fruit->rotation(), 0);
        EXPECT_EQ(fruit->scaleX(), row(p).fruitScale);
        EXPECT_TRUE(fruit->childByTag(fruit::kRestFace)->isVisible());
        EXPECT_FALSE(fruit->childByTag(fruit::kReactionFace)->isVisible());
    }
}

TEST_F(PuzzleTapTest, TheThirdRoundEndsInTheCelebrationAndTheGameStays) {
    open();
    solveRound();
    solveRound();
    for (int dish = 0; dish < 2; ++dish) solveDish(dish);
    clearEvents();
    solveDish(2);
    EXPECT_TRUE(view().completed());
    EXPECT_EQ(view().dotCounter(), 3);
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(view().celebration(k)->isActive()) << k;
    EXPECT_TRUE(view().panel()->levelButton()->isBusy());
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
    EXPECT_EQ(praise().size(), 1u);
    EXPECT_TRUE(inputOn());  // the child may leave at once

    step(5.0);
    EXPECT_EQ(view().roundNumber(), 3);
    for (int dish = 0; dish < 3; ++dish) {
        const int p = puzzleOn(dish);
        EXPECT_TRUE(view().fruit(p)->isVisible()) << p;  // the last fruits stay, hopping now and then
        EXPECT_EQ(view().picture(p)->position(), kOffScreen) << p;
    }
    clearEvents();
    for (int dish = 0; dish < 3; ++dish)
        for (Half half : {kUpper, kLower}) tapZone(half, dish);
    step(kFrame);
    EXPECT_TRUE(eventsOfType("sfx").empty());
    EXPECT_EQ(praise().size(), 0u);
}

TEST_F(PuzzleTapTest, PlayFruitSoundSpeaksThePuzzlesFruitAndNothingElse) {
    open();
    for (int p : {0, -1, 10}) view().PlayFruitSound(p);
    step(kFrame);
    EXPECT_TRUE(sfxStartingWith("Fruit").empty());
    for (int p = 1; p <= 9; ++p) view().PlayFruitSound(p);
    step(kFrame);
    std::vector<std::string> spoken;
    for (const json& e : sfxStartingWith("Fruit")) spoken.push_back(e["file"]);
    std::vector<std::string> expected;
    for (int id : {23, 7, 20, 4, 17, 26, 24, 16, 5}) expected.push_back(vocal(id));
    EXPECT_EQ(spoken, expected);
}

}  // namespace
}  // namespace puzzletest
