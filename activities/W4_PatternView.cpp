/*
 * Plays the pattern game with sprites that are built once and then shown or hidden round by round.
 * chooseRound has to draw the fruit ids before buildPlayField, which makes the shelf fruits and
 * the riders from them. ResetView shows the current kind's four shelf fruits and its row, hides
 * one rider and keeps the shelf index that fills the gap in answer_. A touch lifts a shelf fruit
 * through drag_, and touchEnded either sends it home or calls completeRow. That schedules
 * ExitTrolly, whose callback counts the dot, steps roundIndex_ and calls ResetView again until the
 * activity is complete.
 */
#include "activities/W4_PatternView.h"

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
using pattern::kBoxY;
using pattern::kColumnX;
using pattern::kColumns;
using pattern::kDropTargets;
using pattern::kFruitKinds;
using pattern::kKinds;
using pattern::kRailAt;
using pattern::kShelfFruits;
using pattern::kSlots;

constexpr TrolleyPart kRail[] = {{"W4_PVTrollyUP.png", kRailAt, 5}};
constexpr TrolleyLook kTrolleyLook{"W4_PVTrolly.png", 5, kGreenTrolleyWheels, kRail};

// A box's back and front pictures stand at 1 and 3, so a fruit at 2 looks as if it sits inside. A
// held fruit is lifted out of this order and gets 2 again when it is home.
constexpr int kBoxBackZ = 1;
constexpr int kShelfFruitZ = 2;
constexpr int kBoxFrontZ = 3;
constexpr int kRiderZ = 4;  // on the trolley, under its rail
constexpr int kLeavesZ = 1000;
constexpr eng::Vec2 kLeavesAt{650, 778};

// Fruits 1..9 and 11, smaller pictures, take the larger scale; the row of
// the first kind rides smaller than the other two.
constexpr bool drawnLarger(int id) { return id <= 9 || id == 11; }
constexpr float shelfScale(int id) { return drawnLarger(id) ? 0.8f : 0.6f; }
// Fruit 11 rides at 0.6 in the first kind's row and at 0.7 in the others; fruit 10 gets 0.4 and
// 0.5.
constexpr float riderScale(int kind, int id) {
    if (kind == 1) return drawnLarger(id) ? 0.6f : 0.4f;
    return drawnLarger(id) ? 0.7f : 0.5f;
}

// The shelf fruits hop now and then every 1.8 to 2.5 s, the riders every 2.0 to 2.7 s.
constexpr float kShelfHopMin = 1.8f, kRiderHopMin = 2.0f, kHopSpread = 0.7f;

constexpr float kBubblePulse = 0.2f, kBubblePulseScale = 1.1f;
constexpr float kHintSlide = 2;
constexpr eng::Vec2 kHintAboveShelf{0, 70};
constexpr float kRightDropHold = 1.0f;
constexpr float kExitWait = 1.0f;

}  // namespace

// A fruit lands on a slot where its rider is drawn, or the bubble in the
// missing one's place, as they stand with the trolley at rest.
eng::Rect W4_PatternView::dropArea(int slot) const {
    const eng::Node* rider = slot == missingSlot_ ? static_cast<const eng::Node*>(bubble_)
                                                  : patternFruit(currentKind(), slot);
    // Riders and bubble are children of the trolley's body, so their box is taken relative to this
    // view, the space in which the held fruit's own box is given.
    return trolley_.atRest(boxAround({rider}, *this, kFingerMargin));
}

// Kinds count from 1 and slots from 0; at() throws outside those ranges. With c 4 and d 7, kind 2
// reads 4, 4, 7, 7, so slot 2 shows shelf fruit 7.
int W4_PatternView::patternShelfIndex(int kind, int slot) const {
    const Picks& p = picks_;
    const std::array<std::array<int, kColumns>, kKinds> rows{{
        {p.a, p.b, p.b, p.a},
        {p.c, p.c, p.d, p.d},
        {p.e, p.e, p.e, p.e},
    }};
    return rows.at(static_cast<std::size_t>(kind - 1)).at(static_cast<std::size_t>(slot));
}

void W4_PatternView::chooseRound() {
    const auto fromOne = [](int n) { return n + 1; };
    reseedFromClock();
    // The ids must differ: two equal fruits on the shelf would look alike, yet just one index is
    // the answer.
    const std::vector<int> shelf = distinctDraw(kFruitKinds, kShelfFruits);
    std::transform(shelf.begin(), shelf.end(), shelfIds_.begin(), fromOne);
    reseedFromClock();
    // A full draw puts the kinds in random order without repeats. A draw of 2, 0, 1 becomes kinds
    // 3, 1, 2: AAAA first, then ABBA, then AABB.
    const std::vector<int> kinds = distinctDraw(kKinds, kKinds);
    std::transform(kinds.begin(), kinds.end(), roundKinds_.begin(), fromOne);
    roundIndex_ = 0;
}

// The order matters: riders and bubble are attached to trolley_.body(), so the trolley is built
// before them, and both idle-jump loops need idleTimer_ to exist.
void W4_PatternView::buildPlayField() {
    addShelf();
    trolley_.build(this, kTrolleyLook);
    idleTimer_ = makeTimerSprite();
    startIdleJumps(idleTimer_, kShelfHopMin, kHopSpread, [this] {
        for (eng::Sprite* body : shelfFruits_)
            if (body != drag_.held()) IdlejumpAnimation(body);  // the held one stays under the finger
    });
    addPatternRows();

    // The bubble waits off screen until ResetView puts it in the gap. It is anchored at its bottom
    // middle like the riders, so kSlots serves both.
    bubble_ = createSprite(trolley_.body(), "W4_PVThinkingBubble.png", kOffScreen, 1.0f, kRiderZ);
    bubble_->setAnchorPoint({0.5f, 0});
    bubble_->runAction(sequence({scaleTo(kBubblePulse, kBubblePulseScale), scaleTo(kBubblePulse, 1)}));
    addParticle("W4_LeafPar.plist", this, kLeavesAt, kLeavesZ, 0);
}

void W4_PatternView::addShelf() {
    for (std::size_t c = 0; c < kColumns; ++c) {
        createSprite(this, "W4_PVBox1.png", {kColumnX[c], kBoxY}, 1.0f, kBoxBackZ);
        createSprite(this, "W4_PVBox2.png", {kColumnX[c], kBoxY}, 1.0f, kBoxFrontZ);
    }
    // Each box holds one fruit per kind, one behind the other: k 1, 5 and 9 all stand in column 1,
    // because the column is k % 4.
    for (int k = 0; k < kShelfFruits; ++k) {
        eng::Sprite* body = getHiddenFruit(shelfId(k), this, shelfStart(k), shelfScale(shelfId(k)), kShelfFruitZ);
        body->setAnchorPoint({0.5f, 0});
        shelfFruits_[static_cast<std::size_t>(k)] = body;
    }
}

void W4_PatternView::addPatternRows() {
    auto bit = [] { return static_cast<int>(eng::deviceRandom() & 1); };
    // The offsets keep each pick inside its kind's block of four shelf indexes, and keep a apart
    // from b and c from d, so an ABBA or AABB row has two different fruits.
    picks_.a = bit();
    picks_.b = bit() + 2;
    picks_.c = bit() + 4;
    picks_.d = bit() + 6;
    picks_.e = static_cast<int>(eng::deviceRandom() & 3) + 8;
    // The three rows lie on the same four slots, and visibility decides which one is seen. Rider
    // and shelf fruit take their id from the same shelf index, so the answer looks like the rider
    // it stands for.
    for (int kind = 1; kind <= kKinds; ++kind) {
        for (int slot = 0; slot < kColumns; ++slot) {
            const int id = shelfId(patternShelfIndex(kind, slot));
            eng::Sprite* body = getHiddenFruit(id, trolley_.body(), kSlots[static_cast<std::size_t>(slot)],
                                               riderScale(kind, id), kRiderZ);
            body->setAnchorPoint({0.5f, 0});
            patternFruits_[static_cast<std::size_t>(kind - 1)][static_cast<std::size_t>(slot)] = body;
        }
    }
    startIdleJumps(idleTimer_, kRiderHopMin, kHopSpread, [this] {
        for (const auto& row : patternFruits_)
            for (eng::Sprite* body : row) JumpAnimation(body);
    });
}

void W4_PatternView::startEntry() {
    roundIndex_ = 0;
    ResetView();
}

void W4_PatternView::ResetView() {
    for (eng::Sprite* body : shelfFruits_) body->setVisible(false);
    for (const auto& row : patternFruits_)
        for (eng::Sprite* body : row) body->setVisible(false);
    const int kind = currentKind();
    for (int c = 0; c < kColumns; ++c) {
        // Kind 2 shows shelf fruits 4 to 7. No kind comes twice in a game, so a fruit that
        // completeRow left at a drop target is not needed again.
        shelfFruit(kColumns * (kind - 1) + c)->setVisible(true);
        patternFruit(kind, c)->setVisible(true);
    }
    // The mask gives 0 to 3 and so relies on a row having four slots.
    missingSlot_ = static_cast<int>(eng::deviceRandom() & 3);
    patternFruit(kind, missingSlot_)->setVisible(false);
    // The place, not where the hidden fruit is in its hops: they go on unseen.
    bubble_->setPosition(kSlots[static_cast<std::size_t>(missingSlot_)]);
    // The answer is a shelf index, not a slot: with c 5 and slot 1 missing from c c d d, it is 5.
    answer_ = patternShelfIndex(kind, missingSlot_);
    EnterTrolly();
}

void W4_PatternView::EnterTrolly() { trolley_.EnterTrolly(); }

void W4_PatternView::ExitTrolly() {
    trolley_.ExitTrolly([this] {
        IncreseDotCounter();
        // After the last dot roundIndex_ must stay where it is: one step more and currentKind(),
        // which touchMap and dropArea use, would throw.
        if (completed()) return;
        ++roundIndex_;
        ResetView();
    });
}

void W4_PatternView::RotateWheel() { trolley_.RotateWheel(); }
void W4_PatternView::StopWheel() { trolley_.StopWheel(); }

void W4_PatternView::DisplayHandIndication() {
    // A round solved before the first hint is due leaves no fruit to point at.
    if (!hintLayer() || !shelfFruit(answer_)->isVisible()) return;
    // The hand goes from just above the answer's box to the gap, although a drop on any of the
    // four slots counts.
    hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide,
                                        shelfPlace(answer_) + kHintAboveShelf,
                                        kDropTargets[static_cast<std::size_t>(missingSlot_)], 0);
}

TouchMap W4_PatternView::touchMap() const {
    TouchMap map;
    for (int k = 0; k < kShelfFruits; ++k)
        if (shelfFruit(k)->isVisible())
            map.push_back(pictureArea("shelf fruit " + std::to_string(k), *shelfFruit(k), *this, kPickTouch));
    for (int slot = 0; slot < kColumns; ++slot) {
        const eng::Node* rider = slot == missingSlot_ ? static_cast<const eng::Node*>(bubble_)
                                                      : patternFruit(currentKind(), slot);
        map.push_back(rectArea("slot " + std::to_string(slot), dropArea(slot), {rider}, kDropTouch));
    }
    return map;
}

int W4_PatternView::dragged() const {
    for (int k = 0; k < kShelfFruits; ++k)
        if (drag_.held() && drag_.held() == shelfFruit(k)) return k + 1;
    return 0;
}

void W4_PatternView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    for (int k = 0; k < kShelfFruits; ++k) {
        eng::Sprite* body = shelfFruit(k);
        // Without the visibility test a hidden fruit of another kind, standing in the same box,
        // could be picked up instead.
        if (!body->isVisible() || !body->boundingBox().containsPoint(at)) continue;
        TapSound();
        HideHandIndication();
        // A hop in progress would carry it away from the finger.
        standStill(body, shelfScale(shelfId(k)));
        drag_.lift(body, at);
        playSoundAfterDelay(this, "Fruit" + std::to_string(shelfId(k)) + "_Vocal.mp3", 0);
        return;  // the boxes stand apart: no two shelf fruits meet
    }
}

void W4_PatternView::touchMoved(eng::Vec2 at) {
    if (!completed()) drag_.follow(at);
}

void W4_PatternView::touchEnded(eng::Vec2 /*at*/) {
    if (completed()) return;
    eng::Node* held = drag_.release();
    if (!held) return;
    // The fruit still counts as held after release(), until it is home, so dragged() can name it
    // here.
    const int k = dragged() - 1;
    // The right fruit stops at the first slot its box meets, so the row is completed once. A wrong
    // one is tested against all four.
    for (int target = 0; target < kColumns; ++target) {
        if (!held->boundingBox().intersectsRect(dropArea(target))) continue;
        if (k == answer_) {
            completeRow(held, target);
            break;
        }
        PlayOhOh();
    }
    // This runs for a fruit that met no slot, for a wrong one, and after completeRow too, which
    // has called accept() by then.
    drag_.returnHome(shelfPlace(k), [held] { held->setLocalZOrder(kShelfFruitZ); });
}

// Any of the four targets takes the right fruit: it joins the row on the
// trolley, and the trolley leaves a moment later.
void W4_PatternView::completeRow(eng::Node* held, int target) {
    const eng::Vec2 at = kDropTargets[static_cast<std::size_t>(target)];
    drag_.accept();
    held->stopAllActions();
    // The shelf fruit belongs to this view and would not roll out with the trolley, so it vanishes
    // and the hidden rider in missingSlot_ appears for it. The target hit only decides where the
    // sparkle shows.
    held->setVisible(false);
    held->setPosition(at);
    PlayPar(at);
    for (eng::Sprite* body : shelfFruits_) body->setVisible(false);
    const int kind = currentKind();
    patternFruit(kind, missingSlot_)->setVisible(true);
    for (int slot = 0; slot < kColumns; ++slot) JumpAnimation(patternFruit(kind, slot));
    bubble_->setPosition(kOffScreen);
    // Input is held off for the same second that passes before the trolley leaves. After that the
    // hidden shelf leaves nothing to pick up until ResetView.
    HoldTouchOFF(kRightDropHold);
    runAction(sequence({delay(kExitWait), call([this] { ExitTrolly(); })}));
}
