#include "activities/W4_SizesView.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/Cloud.h"
#include "kit/DistinctDraw.h"
#include "kit/FruitCharacter.h"
#include "kit/HintHelper.h"

namespace {

using namespace eng::act;
using sizes::Helicopter;
using sizes::kGroundSlots;
using sizes::kHelicopters;
using sizes::kRounds;
using sizes::kSizes;

constexpr int kFruitKinds = 26;  // round kinds are drawn from 1..26
constexpr int kRotorFrames = 6;

constexpr std::array<float, kSizes> kSizeScales{0.3f, 0.4f, 0.6f};

// In a helicopter's own layer.
struct Piece {
    const char* picture;
    eng::Vec2 at;
};
constexpr std::array<Piece, 3> kBody{{
    {"W4_SZHelicopter1.png", {496, 317}},  // cabin
    {"W4_SZHelicopter2.png", {288, 562}},  // tail
    {"W4_SZHelicopter3.png", {447, 515}},  // roof
}};
constexpr eng::Vec2 kRotorAt{503, 581};

// Fruit i in the stopped car, by size index.
constexpr std::array<eng::Vec2, kSizes> kRideSpots{
    {{438.22f, 135.83f}, {371.87f, 127.64f}, {273.74f, 109.21f}}};
constexpr eng::Vec2 kStoneAt{512, 47.5f};

constexpr int kHelicopterZ = 2;
constexpr int kPieceZ = 1;
constexpr int kSeatZ = 2;
constexpr int kRidingZ = 3;  // behind the car
constexpr int kCarZ = 4;
constexpr int kStoneZ = 5;
constexpr int kDropZoneZ = 5;
constexpr int kWaitingZ = 5;
constexpr int kOnRoadZ = 6;
constexpr int kWheelZ = 1;
constexpr float kDropZoneScaleX = 2, kDropZoneScaleY = 1;

// Opacities that carry whether a car fruit can be picked up.
constexpr int kMovable = 255;
constexpr int kRiding = 254;

// Helicopters: 2 s to fly in, 3 s to fly out, 1 s after the last dot.
constexpr float kFlyIn = 2;
constexpr float kFlyOut = 3;
constexpr float kLeaveAfter = 1;
constexpr float kSkyShift = 1000;
constexpr float kRotorFrame = 0.05f;

// The fruits jump off the stopped car one after another, and can be picked
// up a second after it stopped.
constexpr float kJumpStagger = 0.3f;
constexpr float kJumpTime = 1;
constexpr float kJumpHeight = 100;
constexpr float kReadyAfter = 1;

// Seat fruits all hop every 1.7 s once the helicopters are full.
constexpr float kCheerEvery = 1.7f;

// Fruits hop now and then, every kIdleHopMin + spread x u s, u in [0, 1]
// drawn once; each round's car fruits have their own spread.
constexpr float kIdleHopMin = 1.8f;
constexpr std::array<float, kRounds> kCarFruitSpreads{0.7f, 1.2f, 0.4f};

constexpr float kHintSlide = 2;
constexpr float kHintAbove = 40;

constexpr CloudDrift kCloud{.every = 5, .seconds = 10, .z = 2};

constexpr TrolleyPart kCarWheels[] = {{"W4_SmallCarWheel.png", {126, 52}, kWheelZ},
                                      {"W4_SmallCarWheel.png", {317, 52}, kWheelZ}};
constexpr TrolleyLook kCarLook{"W4_SRCar1.png", kCarZ, kCarWheels, {}};

std::string carPictureFile(int n) { return "W4_SRCar" + std::to_string(n) + ".png"; }
std::string rotorFile(int frame) { return "W4_SZHelicopter4_" + std::to_string(frame) + ".png"; }

eng::Vec2 skyPoint(const Helicopter& h, float shift) {
    return {h.offset + shift, h.skyY};
}

// Whatever hop a fruit was in stops, and it stands upright at its own size
// with its rest face: a hop cut short must not leave a small fruit swollen.
void settle(eng::Sprite* fruitBody, float scale) {
    fruitBody->stopAllActions();
    fruitBody->setScale(scale);
    fruitBody->setRotation(0);
    showRestFace(fruitBody);
}

}  // namespace

void W4_SizesView::chooseRound() {
    helicopterIndex_ = 1;
    drag_.arm();
    carPicture_ = static_cast<int>(eng::deviceRandom() % 3) + 1;
    reseedFromClock();
    const auto drawn = distinctDraw(kFruitKinds, kRounds);
    std::transform(drawn.begin(), drawn.end(), roundKinds_.begin(), [](int kind) { return kind + 1; });
}

void W4_SizesView::buildPlayField() {
    introTimer_ = makeTimerSprite();
    buildHelicopters();
    startSeatHops();
    buildCar();
    createSprite(this, "W4_SZStone.png", kStoneAt, 1.0f, kStoneZ);
    for (int i = 0; i < kSizes; ++i) {
        dropZones_[slot(i)] = makeHitBox(kHelicopters[slot(helicopterFor(i))].dropZone, kDropZoneScaleX,
                                         kDropZoneScaleY, kDropZoneZ);
        dropZone(i)->setOpacity(0);
    }
    buildCarFruits();
    startCarFruitHops();
}

void W4_SizesView::buildHelicopters() {
    for (std::size_t h = 0; h < kHelicopters.size(); ++h) {
        const Helicopter& look = kHelicopters[h];
        eng::Layer* layer = eng::Layer::create();
        layer->setScale(look.layerScale);
        addChild(layer, kHelicopterZ);
        helicopters_[h] = layer;
        for (const Piece& piece : kBody) createSprite(layer, piece.picture, piece.at, 1.0f, kPieceZ);
        cabins_[h] = static_cast<eng::Sprite*>(layer->children().front());
        rotors_[h] = createSprite(layer, rotorFile(1), kRotorAt, 1.0f, kPieceZ);
        for (int s = 0; s < kRounds; ++s) {
            eng::Sprite* rider = getFruit(roundKind(s + 1), layer);
            rider->setAnchorPoint({0.5f, 0});
            rider->setScale(look.seatScale);
            rider->setLocalZOrder(kSeatZ);
            rider->setVisible(false);
            rider->setPosition(look.seats[slot(s)]);
            seatFruits_[h][slot(s)] = rider;
        }
    }
}

void W4_SizesView::buildCar() {
    eng::Sprite* body = car_.build(this, kCarLook);
    body->setTexture(carPictureFile(carPicture_));
    body->setScaleX(-1);  // drives to the right, cab first
}

void W4_SizesView::buildCarFruits() {
    for (int r = 1; r <= kRounds; ++r) {
        for (int i = 0; i < kSizes; ++i) {
            eng::Sprite* fruitBody = getFruit(roundKind(r), this);
            fruitBody->setLocalZOrder(kWaitingZ);
            fruitBody->setScale(kSizeScales[slot(i)]);
            fruitBody->setPosition(kGroundSlots[slot(i)]);
            fruitBody->setAnchorPoint({0.5f, 0});
            fruitBody->setVisible(false);
            carFruits_[slot(r - 1)][slot(i)] = fruitBody;
        }
    }
}

// Every helicopter's riders hop together at the helicopter's own pace.
void W4_SizesView::startSeatHops() {
    for (std::size_t h = 0; h < kHelicopters.size(); ++h) {
        startIdleJumps(busyMarker(), kIdleHopMin, kHelicopters[h].idleSpread, [this, h] {
            for (eng::Sprite* rider : seatFruits_[h]) JumpAnimation(rider);
        });
    }
}

// Each round's car fruits hop now and then at that round's pace.
void W4_SizesView::startCarFruitHops() {
    for (int r = 1; r <= kRounds; ++r) {
        startIdleJumps(busyMarker(), kIdleHopMin, kCarFruitSpreads[slot(r - 1)], [this, r] {
            for (int i = 0; i < kSizes; ++i) {
                // The fruit under the finger follows the finger, not a hop.
                if (r == roundNumber_ && selectedItem() == i + 1) continue;
                IdlejumpAnimation(carFruit(r, i));
            }
        });
    }
}

void W4_SizesView::startEntry() {
    keepCloudsComing(this, kCloud, [this] { SZCloudEffect(); });
    HelicopterEnter();
    roundNumber_ = 1;
    ResetView();
}

void W4_SizesView::SZCloudEffect() { driftCloud(this, kCloud); }

// --- helicopters -------------------------------------------------------------------

void W4_SizesView::HelicopterEnter() {
    for (int k = 1; k <= static_cast<int>(kHelicopters.size()); ++k) {
        helicopterIndex_ = k;
        HelicopterStart();
    }
    for (std::size_t h = 0; h < kHelicopters.size(); ++h) {
        const Helicopter& look = kHelicopters[h];
        helicopters_[h]->setPosition(skyPoint(look, -kSkyShift));
        helicopters_[h]->runAction(sequence({delay(look.delay), moveTo(kFlyIn, {look.offset, look.restY})}));
    }
}

void W4_SizesView::HelicopterStart() {
    eng::Sprite* spinning = rotors_.at(slot(helicopterIndex_ - 1));
    std::vector<eng::Action*> turn;
    for (int k = 1; k <= kRotorFrames; ++k) {
        const int next = k % kRotorFrames + 1;
        turn.push_back(delay(kRotorFrame));
        turn.push_back(call([spinning, next] { spinning->setTexture(rotorFile(next)); }));
    }
    spinning->runAction(repeatForever(sequence(turn)));
}

void W4_SizesView::HelicopterExit() {
    runAction(sequence({
        delay(kLeaveAfter),
        call([this] {
            for (std::size_t h = 0; h < kHelicopters.size(); ++h) {
                const Helicopter& look = kHelicopters[h];
                helicopters_[h]->runAction(
                    sequence({delay(look.delay), moveTo(kFlyOut, skyPoint(look, kSkyShift))}));
            }
        }),
    }));
}

// --- the car and its fruits ---------------------------------------------------------

void W4_SizesView::ResetView() {
    for (const auto& round : carFruits_) {
        for (eng::Sprite* fruitBody : round) {
            fruitBody->setOpacity(kRiding);
            fruitBody->setVisible(false);
        }
    }
    for (int i = 0; i < kSizes; ++i) {
        eng::Sprite* fruitBody = carFruit(roundNumber_, i);
        settle(fruitBody, kSizeScales[slot(i)]);
        fruitBody->setVisible(true);
        fruitBody->setPosition(kRideSpots[slot(i)]);
        fruitBody->setLocalZOrder(kRidingZ);
    }
    EnterCar();
}

void W4_SizesView::EnterCar() {
    car_.body()->setTexture(carPictureFile(carPicture_));
    if (carPicture_ == 3) carPicture_ = 0;
    // A car still leaving with the last round comes straight back: the new
    // drive replaces the old one, and with it the old tyre loop.
    const eng::Vec2 behind = car_.restPoint() - car_.startPoint();
    for (int i = 0; i < kSizes; ++i) {
        eng::Sprite* fruitBody = carFruit(roundNumber_, i);
        fruitBody->setPosition(kRideSpots[slot(i)] - behind);
        fruitBody->stopAllActions();
        fruitBody->runAction(moveTo(kCarDrive.driveTime, kRideSpots[slot(i)]));
    }
    car_.EnterTrolly([this] { jumpDown(); });
}

void W4_SizesView::jumpDown() {
    for (int i = 0; i < kSizes; ++i) {
        eng::Sprite* fruitBody = carFruit(roundNumber_, i);
        settle(fruitBody, kSizeScales[slot(i)]);
        fruitBody->runAction(sequence({
            delay(kJumpStagger * static_cast<float>(i)),
            call([fruitBody] { fruitBody->setLocalZOrder(kOnRoadZ); }),
            jumpTo(kJumpTime, kGroundSlots[slot(i)], kJumpHeight, 1),
        }));
    }
    const int round = roundNumber_;
    runAction(sequence({
        delay(kReadyAfter),
        call([this, round] {
            for (int i = 0; i < kSizes; ++i) carFruit(round, i)->setOpacity(kMovable);
            ExitCar();
        }),
    }));
}

void W4_SizesView::ExitCar() {
    ++carPicture_;
    car_.ExitTrolly();
}

void W4_SizesView::RotateWheel() { car_.RotateWheel(); }
void W4_SizesView::StopWheel() { car_.StopWheel(); }

// --- hint and touches ------------------------------------------------------------------

void W4_SizesView::DisplayHandIndication() {
    if (!hintLayer()) return;
    const eng::Vec2 from = kGroundSlots[0] + eng::Vec2{0, kHintAbove};
    hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide, from,
                                        dropZone(0)->position(), 0);
}

int W4_SizesView::selectedItem() const {
    if (roundNumber_ < 1) return 0;
    for (int i = 0; i < kSizes; ++i)
        if (drag_.held() == carFruit(roundNumber_, i)) return i + 1;
    return 0;
}

void W4_SizesView::touchBegan(eng::Vec2 at) {
    drag_.arm();
    // Testing goes on past a hit: where two overlap, the larger is held.
    for (int i = 0; i < kSizes; ++i) {
        eng::Sprite* fruitBody = carFruit(roundNumber_, i);
        if (!fruitBody->boundingBox().containsPoint(at) || !fruitBody->isVisible() ||
            fruitBody->opacity() != kMovable)
            continue;
        if (roundNumber_ == 1) HideHandIndication();
        TapSound();
        settle(fruitBody, kSizeScales[slot(i)]);
        drag_.lift(fruitBody, at);
    }
}

void W4_SizesView::touchMoved(eng::Vec2 at) { drag_.follow(at); }

void W4_SizesView::touchEnded(eng::Vec2 /*at*/) {
    eng::Node* fruitBody = drag_.release();
    if (!fruitBody) return;
    const int i = selectedItem() - 1;
    const eng::Rect box = fruitBody->boundingBox();
    if (box.intersectsRect(dropArea(i))) {
        seat(i);
    } else {
        for (int k = 0; k < kSizes; ++k)
            if (k != i && box.intersectsRect(dropArea(k))) PlayOhOh();
    }
    drag_.returnHome(kGroundSlots[slot(i)], [fruitBody] { fruitBody->setLocalZOrder(kOnRoadZ); });
}

TouchMap W4_SizesView::touchMap() const {
    TouchMap map;
    for (int i = 0; i < kSizes; ++i)
        map.push_back(rectArea("helicopter of size " + std::to_string(i), dropArea(i), {cabin(helicopterFor(i))}, kDropTouch));
    return map;
}

eng::Rect W4_SizesView::dropArea(int sizeIndex) const {
    const HelicopterId own = helicopterFor(sizeIndex);
    eng::Rect area = boxAround({cabin(own)}, *this);
    // Helicopters built later are drawn over the earlier ones.
    for (int h = own + 1; h < static_cast<int>(kHelicopters.size()); ++h) {
        const eng::Rect front = boxAround({cabin(static_cast<HelicopterId>(h))}, *this);
        if (!area.intersectsRect(front)) continue;
        float x0 = area.minX(), x1 = area.maxX();
        if (front.midX() < area.midX()) {
            x0 = std::max(x0, front.maxX());
        } else {
            x1 = std::min(x1, front.minX());
        }
        area = {x0, area.minY(), x1 - x0, area.size.height};
    }
    return area;
}

// The held fruit of size index i is on its helicopter: it takes this
// round's seat there. No touch lock: the next fruit can be picked up at once.
void W4_SizesView::seat(int sizeIndex) {
    drag_.accept();
    eng::Sprite* fruitBody = carFruit(roundNumber_, sizeIndex);
    fruitBody->stopAllActions();
    fruitBody->setVisible(false);
    PlayPar(dropZone(sizeIndex)->position());
    playSoundAfterDelay(this, "Fruit" + std::to_string(roundKind(roundNumber_)) + "_Vocal.mp3", 0);
    eng::Sprite* rider = seatFruit(helicopterFor(sizeIndex), roundNumber_ - 1);
    rider->setVisible(true);
    JumpAnimation(rider);
    if (!roundCleared()) return;
    if (roundNumber_ < kRounds) {
        ++roundNumber_;
        IncreseDotCounter();
        ResetView();
    } else {
        IncreseDotCounter();
        HelicopterExit();
    }
}

bool W4_SizesView::roundCleared() const {
    for (int i = 0; i < kSizes; ++i)
        if (carFruit(roundNumber_, i)->isVisible()) return false;
    return true;
}

void W4_SizesView::onCompleted() {
    runAction(repeatForever(sequence({
        call([this] {
            for (const auto& riders : seatFruits_)
                for (eng::Sprite* rider : riders) JumpAnimation(rider);
        }),
        delay(kCheerEvery),
    })));
}
