/*
 * Plays the puzzle game on three dishes, with the sprites of all nine puzzles built up front and
 * moved on and off screen. ResetView lays three puzzles of the drawn order on the dishes. A tap is
 * matched to an unseen zone, tapHalf steps that half's number in variants_, and CheckCompletion
 * compares both halves with the puzzle's targets. solve finishes a dish, and with all three solved
 * the dot is counted and, unless that ends the game, nextRound is scheduled. Puzzles and rounds
 * count from 1 but dishes from 0, which the index sums depend on.
 */
#include "activities/W4_PuzzleView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/DistinctDraw.h"
#include "kit/FruitCharacter.h"
#include "kit/HintHelper.h"

namespace {

using namespace eng::act;
using puzzle::kCardOffset;
using puzzle::kCardSize;
using puzzle::kDishCount;
using puzzle::kDishes;
using puzzle::kPuzzleCount;
using puzzle::kZoneScaleX;
using puzzle::kZoneScaleY;

constexpr int kCandidates = 3;

// No target is 1, the candidate both halves start on, so no half is right at first: {3, 2} takes
// two taps on the upper half and one on the lower. A new entry should keep to this, since a
// solution is looked for only after a tap.
constexpr std::array<W4_PuzzleView::Puzzle, kPuzzleCount> kPuzzles{{
    {23, 0.8f, {3, 2}, {0, 0}, 0.7f},
    {7, 1.1f, {2, 3}, {0, 0}, 0.2f},
    {20, 1.1f, {2, 3}, {0, 0}, 0.2f},
    {4, 1.3f, {3, 2}, {-15, -50}, 0.7f},
    {17, 1.1f, {2, 3}, {-5, 20}, 0.2f},
    {26, 1.3f, {3, 2}, {-15, -50}, 0.7f},
    {24, 1.0f, {2, 3}, {0, 0}, 0.7f},
    {16, 1.0f, {2, 3}, {-5, -40}, 0.2f},
    {5, 1.3f, {3, 2}, {-15, -50}, 0.9f},
}};

constexpr int kDishZ = 1;
constexpr int kPictureZ = 1;
constexpr int kFruitZ = 4;
constexpr int kZoneZ = -1;  // under the background: felt, never seen

constexpr float kIdleJumpMin = 1.8f;
constexpr float kHintDelay = 0.1f;
constexpr float kRoundChange = 2.0f;  // input off, then the next round

// Indexed by Half, so the upper half's name has to stay first.
constexpr std::array<const char*, 2> kHalfNames{"_UP", "_DP"};

}  // namespace

const W4_PuzzleView::Puzzle& W4_PuzzleView::puzzle(int p) { return kPuzzles.at(static_cast<std::size_t>(p - 1)); }

// The lower half of puzzle 4 at candidate 2 gives "W4_PZPuzzle4_DP2.png".
std::string W4_PuzzleView::candidatePicture(Half half, int p, int variant) {
    return "W4_PZPuzzle" + std::to_string(p) + kHalfNames[half] + std::to_string(variant) + ".png";
}

void W4_PuzzleView::chooseRound() {
    reseedFromClock();
    // Drawing as many as there are gives a permutation, so no puzzle comes back in a later round.
    const std::vector<int> drawn = distinctDraw(kPuzzleCount, kPuzzleCount);
    std::transform(drawn.begin(), drawn.end(), order_.begin(), [](int index) { return index + 1; });
}

void W4_PuzzleView::buildPlayField() {
    voiceTimer_ = makeTimerSprite();
    for (int k = 0; k < kDishCount; ++k)
        dishes_[static_cast<std::size_t>(k)] =
            createSprite(this, "W4_PZDish.png", kDishes[static_cast<std::size_t>(k)].centre, 1.0f, kDishZ);
    for (int p = 1; p <= kPuzzleCount; ++p) {
        eng::Sprite* body = getFruit(puzzle(p).fruitId, this);
        body->setPosition(kOffScreen);
        body->setScale(puzzle(p).fruitScale);
        body->setLocalZOrder(kFruitZ);
        body->setAnchorPoint({0.5f, 0.5f});
        body->setVisible(false);
        fruits_[static_cast<std::size_t>(p - 1)] = body;
    }
    for (int p = 1; p <= kPuzzleCount; ++p) {
        eng::Sprite* card = createSprite(this, "W4_PZPuzzle" + std::to_string(p) + ".png", kOffScreen,
                                         1.0f, kPictureZ);
        const eng::Size size = card->contentSize();
        for (Half half : {kUpper, kLower}) {
            // The overlays are children of the card, centred on it, so moving the card moves the
            // whole picture. They start on candidate 1, the value ResetView gives variants_.
            overlays_[half][static_cast<std::size_t>(p - 1)] = createSprite(
                card, candidatePicture(half, p, 1), {size.width / 2, size.height / 2}, 1.0f, kPictureZ);
        }
        pictures_[static_cast<std::size_t>(p - 1)] = card;
    }
    for (int k = 0; k < kDishCount; ++k) {
        for (Half half : {kUpper, kLower}) {
            // Touches are tested against these boxes and not the cards, so a dish is switched off
            // by moving its two zones away.
            zones_[half][static_cast<std::size_t>(k)] =
                makeHitBox(kDishes[static_cast<std::size_t>(k)].zone(half), kZoneScaleX, kZoneScaleY, kZoneZ);
        }
    }
}

void W4_PuzzleView::startEntry() {
    for (int p = 1; p <= kPuzzleCount; ++p)
        startIdleJumps(busyMarker(), {fruit(p)}, kIdleJumpMin, puzzle(p).idleSpread);
    // ResetView works out its entries from round_ - 1, so this has to be set first.
    round_ = 1;
    ResetView();
    DisplayHandIndication();
}

void W4_PuzzleView::ResetView() {
    // The overlay pictures need no reset: a puzzle comes up in one round only, and until then its
    // overlays still show candidate 1.
    for (auto& half : variants_) half.fill(1);
    solved_.fill(false);
    for (int k = 0; k < kDishCount; ++k)
        for (Half half : {kUpper, kLower})
            zone(half, k)->setPosition(kDishes[static_cast<std::size_t>(k)].zone(half));
    for (eng::Sprite* body : fruits_) body->setVisible(false);
    for (int k = 0; k < kDishCount; ++k) {
        // Round 2 takes entries 3, 4 and 5 of the order for dishes 0, 1 and 2.
        const int p = puzzleOrder(kDishCount * (round_ - 1) + k);
        onDish_[static_cast<std::size_t>(k)] = p;
        const eng::Vec2 base = kDishes[static_cast<std::size_t>(k)].base;
        // The card is shifted by its puzzle's own offset, while the fruit takes the offset common
        // to all cards.
        picture(p)->setPosition(base + puzzle(p).pictureOffset);
        placeFruit(p, base + kCardOffset);
    }
}

void W4_PuzzleView::placeFruit(int p, eng::Vec2 at) {
    // The hidden fruit may be in the middle of an idle hop, which would carry
    // it back to where the hop began: it stops and stands straight first,
    // then stands where its card draws it, so the reward does not jump.
    eng::Sprite* body = fruit(p);
    standStill(body, puzzle(p).fruitScale);
    centreDrawnFruitOn(body, at);
}

void W4_PuzzleView::DisplayHandIndication() {
    // Any half makes a true hint at set-up, because each one needs at least one tap.
    hintDish_ = static_cast<int>(eng::deviceRandom() % kDishCount);
    hintHalf_ = (eng::deviceRandom() & 1) ? kLower : kUpper;
    if (hintLayer())
        hintLayer()->ShowHand(kHintDelay, 0, HintHelper::kUntilHidden,
                              kDishes[static_cast<std::size_t>(hintDish_)].zone(hintHalf_), 0);
}

void W4_PuzzleView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    // The zones are the cards' halves, which do not overlap: a tap changes
    // the one half it lands on (the upper one, right on a cut). A solved
    // dish has taken its zones away.
    for (Half half : {kUpper, kLower}) {
        for (int k = 0; k < kDishCount; ++k) {
            if (!zone(half, k)->boundingBox().containsPoint(at)) continue;
            tapHalf(half, k);
            return;
        }
    }
}

TouchMap W4_PuzzleView::touchMap() const {
    TouchMap map;
    for (int k = 0; k < kDishCount; ++k) {
        // A solved dish has its zones off screen, so it offers nothing to touch.
        if (dishSolved(k)) continue;
        const int p = puzzleOnDish(k);
        for (Half half : {kUpper, kLower}) {
            const eng::Rect box = zone(half, k)->boundingBox();
            TouchArea area = rectArea("dish " + std::to_string(k) + (half == kUpper ? " upper" : " lower"), box,
                                      {picture(p)}, kPickTouch);
            // The card's side of its cut.
            constexpr float kFar = 10000;
            const float cut = kDishes[static_cast<std::size_t>(k)].base.y + kCardOffset.y;
            // The upper part starts at the cut and runs up from it; the lower one starts kFar
            // below and ends at the cut.
            area.drawnPart = half == kUpper ? eng::Rect{-kFar, cut, 2 * kFar, kFar}
                                            : eng::Rect{-kFar, cut - kFar, 2 * kFar, kFar};
            map.push_back(area);
        }
    }
    return map;
}

void W4_PuzzleView::tapHalf(Half half, int dish) {
    TapSound();
    stepBegun();
    const int p = puzzleOnDish(dish);
    int& shown = variants_[half][static_cast<std::size_t>(p - 1)];
    // Goes 1, 2, 3 and back to 1, as 3 % 3 + 1 is 1. shown refers into variants_, so
    // CheckCompletion already sees the new number.
    shown = shown % kCandidates + 1;
    CheckCompletion();
    // The card may just have left the screen, but p still names the right puzzle: the next round
    // comes later, by a delayed action.
    overlay(half, p)->setTexture(candidatePicture(half, p, shown));
}

void W4_PuzzleView::CheckCompletion() {
    for (int k = 0; k < kDishCount; ++k) {
        const int p = puzzleOnDish(k);
        // A solved puzzle keeps its right candidates, so without the dishSolved test it would be
        // rewarded again at the next tap on another dish.
        if (!dishSolved(k) && variant(kUpper, p) == puzzle(p).targets[kUpper] &&
            variant(kLower, p) == puzzle(p).targets[kLower])
            solve(k);
    }
    // Once all three are solved no zone is left to tap, so the dot is counted once a round.
    if (!std::all_of(solved_.begin(), solved_.end(), [](bool solved) { return solved; })) return;
    IncreseDotCounter();
    // After the last round round_ must not grow: round 4 would ask for entry 9 of the order, and
    // at() would throw.
    if (completed()) return;
    HoldTouchOFF(kRoundChange);
    runAction(sequence({delay(kRoundChange), call([this] { nextRound(); })}));
}

void W4_PuzzleView::solve(int dish) {
    solved_[static_cast<std::size_t>(dish)] = true;
    for (Half half : {kUpper, kLower}) zone(half, dish)->setPosition(kOffScreen);
    const int p = puzzleOnDish(dish);
    // ResetView has already stood the fruit on its dish, so showing it and taking the card away is
    // the whole change.
    fruit(p)->setVisible(true);
    JumpAnimation(fruit(p));
    PlayFruitSound(p);
    PlayPar(fruit(p)->position());
    picture(p)->setPosition(kOffScreen);
}

void W4_PuzzleView::nextRound() {
    ++round_;
    ResetView();
    // Dots bring no praise of their own, so a finished round is praised here, with the new puzzles
    // already laid out. The last round does not come this way; onCompleted praises it.
    AppreciateActivity();
}

void W4_PuzzleView::PlayFruitSound(int p) {
    // A number outside the table stays silent here, where puzzle(p) would throw.
    if (p < 1 || p > kPuzzleCount) return;
    playSoundAfterDelay(this, "Fruit" + std::to_string(puzzle(p).fruitId) + "_Vocal.mp3", 0);
}

void W4_PuzzleView::onCompleted() { AppreciateActivity(); }
