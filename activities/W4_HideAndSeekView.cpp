#include "activities/W4_HideAndSeekView.h"

#include <algorithm>
#include <string>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/DistinctDraw.h"
#include "kit/FruitCharacter.h"
#include "kit/HintHelper.h"

namespace {

using namespace eng::act;
using namespace hideandseek;

constexpr int kFruitKinds = 26;  // kinds are drawn from ids 1..26

// Ids 1 to 8 and 11 are drawn at 0.6, every other one at 0.4 (outlines too).
constexpr float fruitScale(int id) { return (id >= 1 && id <= 8) || id == 11 ? 0.6f : 0.4f; }

// A hidden fruit moves from its hiding point to its peek point and back,
// for ever, after a first delay drawn from [delayMin, delayMax].
struct HidingPlace {
    int kind;    // 1..3
    int index;   // 1-based among the hidden fruits of its kind
    eng::Vec2 hide;
    eng::Vec2 peek;
    int z;
    float rotation;
    float delayMin, delayMax;
};
constexpr std::array<HidingPlace, kHiddenCount> kHidingPlaces{{
    {1, 1, {136, 222}, {206, 222}, 6, 30, 1.3f, 1.8f},
    {1, 2, {959, 238}, {929, 238}, 2, -30, 1.3f, 1.8f},
    {1, 3, {301, 577}, {301, 637}, 2, 0, 1.8f, 2.2f},
    {2, 1, {685, 222}, {635, 252}, 6, -30, 0.8f, 1.8f},
    {2, 2, {856, 464}, {906, 504}, 2, 30, 1.7f, 1.9f},
    {3, 1, {580, 410}, {530, 440}, 4, -30, 1.3f, 1.8f},
    {3, 2, {722, 569}, {772, 599}, 2, 30, 1.3f, 1.8f},
    {3, 3, {222, 377}, {172, 407}, 2, -50, 1.3f, 1.8f},
}};

// The order a touch tries the hiding places in (indexes of kHidingPlaces):
// kinds 1 and 3 in turn, fruit by fruit, then kind 2.
constexpr std::array<int, kHiddenCount> kPickOrder{0, 5, 1, 6, 2, 7, 3, 4};

// Scenery in front of (and one trunk behind) the hiding places.
struct Scenery {
    const char* picture;
    eng::Vec2 at;
    int z;
};
constexpr std::array<Scenery, 5> kScenery{{
    {"W4_HASBgItem1.png", {512, 384}, 3},
    {"W4_HASBgItem2.png", {512, 384}, 5},
    {"W4_HASBgItem3.png", {712, 213}, 7},
    {"W4_HASBgItem4.png", {121, 221}, 9},
    {"W4_HASBgItem5.png", {121, 221}, 1},
}};

// Every hidden fruit of a kind fills one slot of its round.
constexpr bool kindsFillTheirRounds() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        int hidden = 0;
        for (const HidingPlace& p : kHidingPlaces) hidden += p.kind == kind ? 1 : 0;
        if (hidden != kRoundTable[static_cast<std::size_t>(kind - 1)].count) return false;
    }
    return true;
}
static_assert(kindsFillTheirRounds());

// The hint slides from above the third fruit of kind 1 to the first drop point.
constexpr eng::Vec2 kHintFrom{301, 627};

constexpr TrolleyPart kWheels[] = {{"W4_HASTrollyWheel.png", {91, 30}, 1},
                                   {"W4_HASTrollyWheel.png", {443, 28}, 1}};
constexpr TrolleyLook kTrolleyLook{"W4_HASTrolly.png", 10, kWheels, {}};

constexpr int kOutlineZ = 1;
constexpr int kRiderZ = 2;
constexpr int kDragZ = 10;
constexpr eng::Vec2 kOnItsBase{0.5f, 0};

// Each peek: out over 0.3 + 0.2 u s, a look round of 0.3 + 0.5 u s, back
// over 0.3 + 0.2 u s, every u drawn on its own.
constexpr float kPeekMove = 0.3f, kPeekMoveSpread = 0.2f;
constexpr float kPeekStay = 0.3f, kPeekStaySpread = 0.5f;

constexpr float kHintSlide = 2;

const HidingPlace& hidingPlace(int place) { return kHidingPlaces[static_cast<std::size_t>(place)]; }

}  // namespace

// Gives null when no hiding place has this pair of kind and index.
eng::Sprite* W4_HideAndSeekView::hiddenFruit(int kind, int index) const {
    for (std::size_t i = 0; i < kHidingPlaces.size(); ++i)
        if (kHidingPlaces[i].kind == kind && kHidingPlaces[i].index == index) return hidden_[i];
    return nullptr;
}

void W4_HideAndSeekView::chooseRound() {
    reseedFromClock();
    const std::vector<int> drawn = distinctDraw(kFruitKinds, kKinds);
    // The draw counts from 0 and fruit ids from 1.
    std::transform(drawn.begin(), drawn.end(), fruitIds_.begin(), [](int id) { return id + 1; });
}

eng::Sprite* W4_HideAndSeekView::fruitOf(int kind, eng::Node* parent, eng::Vec2 at, int z) {
    eng::Sprite* body = getFruit(fruitId(kind), parent);
    body->setScale(fruitScale(fruitId(kind)));
    body->setPosition(at);
    body->setLocalZOrder(z);
    return body;
}

void W4_HideAndSeekView::buildPlayField() {
    for (const Scenery& s : kScenery) createSprite(this, s.picture, s.at, 1.0f, s.z);
    // Has to come before addTrolleyLoads, which hangs the outlines and riders on the trolley's
    // body.
    trolley_.build(this, kTrolleyLook);
    addTrolleyLoads();
    for (int kind = 1; kind <= kKinds; ++kind)
        dragFruits_[static_cast<std::size_t>(kind - 1)] = fruitOf(kind, this, kOffScreen, kDragZ);
    for (std::size_t i = 0; i < kHidingPlaces.size(); ++i) {
        const HidingPlace& p = kHidingPlaces[i];
        hidden_[i] = fruitOf(p.kind, this, p.hide, p.z);
        hidden_[i]->setRotation(p.rotation);
    }
}

// Each kind's outlines and the fruits that show up over them, on the
// trolley's slots of the kind's round.
void W4_HideAndSeekView::addTrolleyLoads() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        // Rows are filled only up to the round's count, which is why ResetView tests each entry
        // for null before hiding it.
        const Round& r = kRoundTable[static_cast<std::size_t>(kind - 1)];
        const std::string shadow = numbered("FruitShadow_", fruitId(kind), "_1.png");
        for (std::size_t k = 0; k < static_cast<std::size_t>(r.count); ++k) {
            eng::Sprite* outline =
                createSprite(trolley_.body(), shadow, r.slots[k], fruitScale(fruitId(kind)), kOutlineZ);
            eng::Sprite* rider = fruitOf(kind, trolley_.body(), r.slots[k], kRiderZ);
            for (eng::Sprite* s : {outline, rider}) {
                s->setAnchorPoint(kOnItsBase);
                s->setVisible(false);
            }
            outlines_[static_cast<std::size_t>(kind - 1)][k] = outline;
            riders_[static_cast<std::size_t>(kind - 1)][k] = rider;
        }
    }
}

void W4_HideAndSeekView::startEntry() {
    roundNumber_ = 1;
    ResetView();
    FruitHideActions();
}

// Every fruit keeps the rhythm drawn for it here for the life of the scene.
void W4_HideAndSeekView::FruitHideActions() {
    const auto unitRandom = [] { return static_cast<float>(eng::deviceRandomOverMax()); };
    for (std::size_t i = 0; i < kHidingPlaces.size(); ++i) {
        const HidingPlace& p = kHidingPlaces[i];
        const float first = p.delayMin + (p.delayMax - p.delayMin) * unitRandom();
        const float out = kPeekMove + kPeekMoveSpread * unitRandom();
        const float stay = kPeekStay + kPeekStaySpread * unitRandom();
        const float back = kPeekMove + kPeekMoveSpread * unitRandom();
        hidden_[i]->runAction(repeatForever(
            sequence({delay(first), moveTo(out, p.peek), delay(stay), moveTo(back, p.hide)})));
    }
}

void W4_HideAndSeekView::ResetView() {
    // A fruit still in the hand keeps its kind until it is let go.
    if (heldIndex_ == 0) heldKind_ = 0;
    placedCount_ = 0;
    for (const PerKind* grid : {&outlines_, &riders_})
        for (const KindRow& row : *grid)
            for (eng::Sprite* s : row)
                if (s) s->setVisible(false);
    // Drop points are compared with a dragged fruit, a child of the scene, while the slots of the
    // outlines are positions on the trolley's body. The two sets must describe the same places
    // once the trolley stands still.
    std::copy(round().drops.begin(), round().drops.end(), targetPoints_.begin());
    for (int k = 0; k < round().count; ++k) outline(roundNumber_, k)->setVisible(true);
    EnterTrolly();
}

void W4_HideAndSeekView::EnterTrolly() { trolley_.EnterTrolly(); }

void W4_HideAndSeekView::ExitTrolly() {
    trolley_.ExitTrolly([this] {
        // After the last round nothing more is set up, and roundNumber_ stays on a valid row of
        // the table.
        if (completed()) return;
        ++roundNumber_;
        ResetView();
    });
}

void W4_HideAndSeekView::RotateWheel() { trolley_.RotateWheel(); }
void W4_HideAndSeekView::StopWheel() { trolley_.StopWheel(); }

void W4_HideAndSeekView::DisplayHandIndication() {
    if (hintLayer())
        hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide, kHintFrom,
                                            targetPoint(0), 0);
}

// --- touches -----------------------------------------------------------------------

void W4_HideAndSeekView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    // Testing goes on past a hit: where two overlap, the last one is taken,
    // and only that one leaves its hiding place.
    int taken = -1;
    for (int place : kPickOrder) {
        const eng::Sprite* body = hidden_[static_cast<std::size_t>(place)];
        if (body->isVisible() && body->boundingBox().containsPoint(at)) taken = place;
    }
    if (taken >= 0) pick(taken, at);
}

void W4_HideAndSeekView::pick(int place, eng::Vec2 at) {
    const HidingPlace& p = hidingPlace(place);
    HideHandIndication();
    TapSound();
    heldIndex_ = p.index;
    heldPlace_ = place;
    // Only hidden, not stopped: its peeking goes on unseen while the kind's drag fruit is carried
    // in its place. After a correct drop it stays invisible, and touchBegan passes over it.
    hidden_[static_cast<std::size_t>(place)]->setVisible(false);
    drag_.lift(dragFruit(p.kind), at);
    heldKind_ = p.kind;
    playSoundAfterDelay(this, numbered("Fruit", fruitId(p.kind), "_Vocal.mp3"), 0);
}

// A fruit lands on the outline it is dropped on, as the outline is drawn
// with the trolley at rest.
eng::Rect W4_HideAndSeekView::dropArea(int k) const {
    return trolley_.atRest(boxAround({outline(roundNumber_, k)}, *this, kFingerMargin));
}

TouchMap W4_HideAndSeekView::touchMap() const {
    TouchMap map;
    for (int place : kPickOrder) {
        const eng::Sprite* body = hidden_[static_cast<std::size_t>(place)];
        if (body->isVisible()) map.push_back(pictureArea("hidden " + std::to_string(place), *body, *this, kPickTouch));
    }
    for (int k = 0; k < round().count; ++k)
        if (outline(roundNumber_, k)->isVisible())
            map.push_back(rectArea("outline " + std::to_string(k), dropArea(k), {outline(roundNumber_, k)}, kDropTouch));
    return map;
}

void W4_HideAndSeekView::touchMoved(eng::Vec2 at) {
    if (!completed()) drag_.follow(at);
}

void W4_HideAndSeekView::touchEnded(eng::Vec2 /*at*/) {
    if (completed() || heldIndex_ == 0) return;
    eng::Node* body = drag_.release();
    if (!body) return;
    for (int k = 0; k < round().count; ++k) {
        if (!outline(roundNumber_, k)->isVisible()) continue;
        if (!body->boundingBox().intersectsRect(dropArea(k))) continue;
        if (heldKind_ == roundNumber_) {
            placeOnTrolley(k);
        } else {
            PlayOhOh();
        }
        break;
    }
    const int place = heldPlace_;
    drag_.returnHome(hidingPlace(place).hide, [this, body, place] {
        body->setPosition(kOffScreen);
        hidden_[static_cast<std::size_t>(place)]->setVisible(true);
        heldIndex_ = 0;
    });
}

void W4_HideAndSeekView::placeOnTrolley(int k) {
    drag_.accept();
    dragFruit(heldKind_)->setPosition(kOffScreen);
    // This is what marks the slot as taken, so it has to come before roundFull is asked.
    outline(roundNumber_, k)->setVisible(false);
    eng::Sprite* rider = trolleyFruit(roundNumber_, k);
    rider->setVisible(true);
    PlayPar(targetPoint(k));
    JumpAnimation(rider);
    // Raised before the sound is chosen, so the first fruit placed plays W4_1.mp3 and the third
    // W4_3.mp3.
    ++placedCount_;
    playSoundAfterDelay(this, numbered("W4_", placedCount_, ".mp3"), 0);
    heldIndex_ = 0;
    if (roundFull()) {
        // The dot comes first, because the callback in ExitTrolly asks completed() to decide
        // whether another round follows.
        IncreseDotCounter();
        ExitTrolly();
    }
}

// Judges by the outlines still visible, not by placedCount_, which here only numbers the sounds.
bool W4_HideAndSeekView::roundFull() const {
    for (int k = 0; k < round().count; ++k)
        if (outline(roundNumber_, k)->isVisible()) return false;
    return true;
}
