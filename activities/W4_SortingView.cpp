#include "activities/W4_SortingView.h"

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

constexpr int kFruitIds = 26;  // kinds are drawn from 1..26

// In from the left along the top, down the bend, out along the bottom. A
// fruit waits at the start and reaches point i of the path 0.5 (i + 1) s
// after it sets out; the last two lie beyond the right edge.
constexpr eng::Vec2 kBeltStart{-250, 273.41f};
constexpr float kBeltStepTime = 0.5f;
constexpr std::array<eng::Vec2, 22> kBeltPath{{
    {-179.06f, 273.41f}, {-15.18f, 273.41f}, {68.7f, 273.41f},   {143.54f, 273.41f},
    {160.82f, 200.7f},   {158.9f, 130.05f},  {158.9f, 68.44f},   {229.9f, 68.44f},
    {301.86f, 68.44f},   {373.83f, 68.44f},  {446.75f, 68.44f},  {516.8f, 68.44f},
    {588.76f, 68.44f},   {658.81f, 68.44f},  {727.89f, 68.44f},  {796.98f, 68.44f},
    {866.06f, 68.44f},   {935.15f, 68.44f},  {1004.23f, 68.44f}, {1071.4f, 68.44f},
    {1233.77f, 68.44f},  {1333.77f, 68.44f},
}};

// A cycle sends fruits 1..6 out at these times and starts again after
// kBeltCycle.
constexpr float kBeltCycle = 10.5f;
constexpr std::array<float, W4_SortingView::kBeltFruits> kLaunchTimes{0, 1.6f, 3.2f, 4.8f, 6.4f, 8.25f};

// A drop counts anywhere on the car as drawn (its 480 x 240 picture,
// centred on the home, is clear above the cab's roof): cab, window, bed and
// the rear with the kind sign. It stays there while the car drives.
constexpr eng::Size kCarDrawn{480, 214};
constexpr float kCarBelowHome = 120;
constexpr eng::Rect dropRect(int car) {
    const eng::Vec2 home = W4_SortingView::kCarHomes[static_cast<std::size_t>(car)];
    return {home.x - kCarDrawn.width / 2, home.y - kCarBelowHome, kCarDrawn.width, kCarDrawn.height};
}

// In a car's own coordinates (from the lower-left corner of its picture).
constexpr std::array<eng::Vec2, 2> kWheels{{{126, 52}, {317, 52}}};
constexpr std::array<eng::Vec2, W4_SortingView::kSeats> kSeatSpots{{{320, 190}, {390, 190}, {460, 190}}};

// Scales by fruit id, on the belt and in the finger; every seated fruit and
// every sign has one scale.
struct FruitScales {
    float belt;
    float carried;
};
constexpr float kSeatScale = 0.33f;
constexpr std::array<int, 6> kSmallOnBelt{12, 15, 16, 19, 23, 24};
constexpr FruitScales scalesOf(int id) {
    if (id <= 9 || id == 11) return {0.6f, 0.6f};
    for (int small : kSmallOnBelt)
        if (id == small) return {0.3f, 0.4f};
    return {0.5f, 0.4f};
}

constexpr int kLeftCar = 0;
constexpr int kRightCar = 1;

constexpr int kCarZ = 1;
constexpr int kWheelZ = 1;
constexpr int kSignZ = 0;
constexpr int kSeatZ = -1;  // behind the car picture: a seated fruit shows above the rim
constexpr int kCopyZ = 10;
constexpr int kBeltZ = 1;   // created after the cars, so drawn over them
constexpr eng::Vec2 kHangingAnchor{0.5f, 0};  // the carried copy hangs above the finger
constexpr int kCarPictures = 3;

constexpr TrolleyPart kWheelParts[] = {
    {"W4_SmallCarWheel.png", kWheels[0], kWheelZ},
    {"W4_SmallCarWheel.png", kWheels[1], kWheelZ},
};
// The pictures they start with; every EnterCar gives them the round's.
constexpr TrolleyLook kCarLooks[W4_SortingView::kCars] = {
    {"W4_SRCar1.png", kCarZ, kWheelParts, {}},
    {"W4_SRCar2.png", kCarZ, kWheelParts, {}},
};

constexpr float kLoadHold = 1.0f;
constexpr float kDotDelay = 0.3f;  // after the cars have gone
constexpr CloudDrift kCloud{.every = 5, .seconds = 10, .z = 2};
// The hand slides from the top of the bend to the right car, again and again.
constexpr float kHintSlide = 6.3f;
constexpr int kHintFromPoint = 3;
constexpr int kFirstForTheRightCar = 2;
static_assert(W4_SortingView::carOfNumber(kFirstForTheRightCar) == kRightCar &&
              W4_SortingView::kFirstHintAt == kLaunchTimes[kFirstForTheRightCar - 1] +
                                                  kBeltStepTime * static_cast<float>(kHintFromPoint + 1));

std::string carFile(int picture) { return "W4_SRCar" + std::to_string(picture) + ".png"; }

eng::Sprite* fruitAt(int id, eng::Node* parent, eng::Vec2 at, float scale, int z) {
    eng::Sprite* body = getFruit(id, parent);
    body->setPosition(at);
    body->setScale(scale);
    body->setLocalZOrder(z);
    return body;
}

}  // namespace

// Has to run before buildPlayField, which turns kinds into fruit ids through kinds_. A drawn 0
// becomes id 1.
void W4_SortingView::chooseRound() {
    carPicture_ = 1 + static_cast<int>(eng::deviceRandom() % kCarPictures);
    reseedFromClock();
    const std::vector<int> drawn = distinctDraw(kFruitIds, kKinds);
    for (std::size_t k = 0; k < kinds_.size(); ++k) kinds_[k] = drawn[k] + 1;
    loads_ = {};
    carried_ = 0;
}

void W4_SortingView::buildPlayField() {
    for (int c = 0; c < kCars; ++c) buildCar(c);
    // Copies in the kind order 1, 4, 2, 5, 3, 6.
    for (int round = 1; round <= kRounds; ++round) {
        for (int c = 0; c < kCars; ++c) {
            const int kind = kindOf(c, round);
            const int id = kindId(kind);
            eng::Sprite* copy = fruitAt(id, this, kOffScreen, scalesOf(id).carried, kCopyZ);
            copy->setAnchorPoint(kHangingAnchor);
            copies_[slot(kind)] = copy;
        }
    }
    for (int kind = 1; kind <= kKinds; ++kind) {
        eng::Sprite* body = car(kind <= kRounds ? kLeftCar : kRightCar).body();
        for (int seat = 0; seat < kSeats; ++seat) {
            seats_[slot(kind)][static_cast<std::size_t>(seat)] = getHiddenFruit(
                kindId(kind), body, kSeatSpots[static_cast<std::size_t>(seat)], kSeatScale, kSeatZ);
        }
    }
    for (int round = 1; round <= kRounds; ++round) {
        for (int number = 1; number <= kBeltFruits; ++number) {
            const int id = kindId(kindOfNumber(round, number));
            belt_[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(number - 1)] =
                fruitAt(id, this, kBeltStart, scalesOf(id).belt, kBeltZ);
        }
    }
    beltTimer_ = makeTimerSprite();
}

void W4_SortingView::buildCar(int c) {
    eng::Sprite* body = cars_[static_cast<std::size_t>(c)].build(this, kCarLooks[c]);
    for (int round = 1; round <= kRounds; ++round) {
        const int kind = kindOf(c, round);
        signs_[slot(kind)] = getInstructionFruit(kindId(kind), body, kSignSpot, kSignScale, kSignZ);
    }
}

void W4_SortingView::startEntry() {
    keepCloudsComing(this, kCloud, [this] { SRVCloudEffect(); });
    // Set before ResetView, which picks the signs and belt fruits by it; the initial 0 is no valid
    // round.
    roundNumber_ = 1;
    ResetView();
}

void W4_SortingView::SRVCloudEffect() { driftCloud(this, kCloud); }

void W4_SortingView::ResetView() {
    // The old round's pending launches go; its fruits already on their way ride on.
    beltTimer_->stopAllActions();
    // The same two cars serve every round, so without this they would come back with the last
    // round's signs and fruits.
    for (eng::Sprite* sign : signs_) sign->setVisible(false);
    for (const auto& kindSeats : seats_)
        for (eng::Sprite* seat : kindSeats) seat->setVisible(false);
    // Cleared along with the seats: a count left at kSeats would leave no room and send every
    // fruit back.
    loads_ = {};
    EnterCar();
    for (int c = 0; c < kCars; ++c) kindSign(kindOf(c, roundNumber_))->setVisible(true);
    // The call stands before the delay, so the belt starts at once and not a whole cycle later.
    beltTimer_->runAction(repeatForever(sequence({call([this] { MoveBelt(); }), delay(kBeltCycle)})));
}

void W4_SortingView::EnterCar() {
    // The right car always shows the picture after the left one's, 1 after 3.
    cars_[kLeftCar].body()->setTexture(carFile(carPicture_));
    // Leaves carPicture_ at 0 to 2. Starting from 3, the left car shows 3 and the right 1; ExitCar
    // then raises 0 to 1, and the next pair shows 1 and 2.
    if (carPicture_ == kCarPictures) carPicture_ = 0;
    cars_[kRightCar].body()->setTexture(carFile(carPicture_ + 1));
    for (Trolley& c : cars_) c.EnterTrolly();
}

void W4_SortingView::ExitCar() {
    ++carPicture_;
    // Both cars have the same drive time, so the left one's callback alone carries the game on.
    cars_[kRightCar].ExitTrolly();
    cars_[kLeftCar].ExitTrolly([this] {
        runAction(sequence({
            delay(kDotDelay),
            call([this] {
                IncreseDotCounter();
                // Asked after the dot is counted; going on past the last round would make
                // roundNumber_ 4, beyond the rows of belt_.
                if (completed()) return;
                ++roundNumber_;
                ResetView();
            }),
        }));
    });
}

void W4_SortingView::MoveBelt() {
    for (int number = 1; number <= kBeltFruits; ++number) {
        eng::Sprite* fruit = fruitOnBelt(number);
        const float after = kLaunchTimes[static_cast<std::size_t>(number - 1)];
        if (after == 0) {
            launch(fruit);
            continue;
        }
        // Launches wait on the timer and not on the fruit, so ResetView can cancel them all with
        // one stop.
        beltTimer_->runAction(sequence({delay(after), call([this, fruit] { launch(fruit); })}));
    }
}

void W4_SortingView::launch(eng::Sprite* fruit) {
    // A fruit sets out again while its last trip still runs off to the right
    // of the screen: that trip ends here, so only one ever moves it.
    fruit->stopAllActions();
    fruit->setPosition(kBeltStart);
    std::vector<eng::Action*> trip;
    // Every leg takes the same time whatever its length, so the spacing of the points sets the
    // speed. Visibility is left alone: a fruit already loaded keeps circling unseen.
    for (eng::Vec2 point : kBeltPath) trip.push_back(moveTo(kBeltStepTime, point));
    trip.push_back(place(kBeltStart));
    fruit->runAction(sequence(trip));
}

void W4_SortingView::DisplayHandIndication() {
    if (hintLayer())
        hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide,
                                            kBeltPath[kHintFromPoint], kCarHomes[kRightCar], 0);
}

// --- touches ---------------------------------------------------------------------

void W4_SortingView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    pickUp(at);
}

void W4_SortingView::touchMoved(eng::Vec2 at) {
    if (!completed()) drag_.follow(at);
}

// The finger's last point is not used; drop judges by the box of the carried copy.
void W4_SortingView::touchEnded(eng::Vec2 /*at*/) {
    if (!completed()) drop();
}

TouchMap W4_SortingView::touchMap() const {
    TouchMap map;
    for (int c = 0; c < kCars; ++c)
        map.push_back(rectArea("car " + std::to_string(c + 1), dropRect(c), {car(c).body()}, kDropTouch));
    return map;
}

void W4_SortingView::pickUp(eng::Vec2 at) {
    // Where belt fruits overlap, the last one launched is taken.
    int picked = 0;
    for (int number = 1; number <= kBeltFruits; ++number) {
        const eng::Sprite* fruit = fruitOnBelt(number);
        // Hidden fruits still ride and still have a box, so without the visibility test a loaded
        // one could be picked again.
        if (fruit->isVisible() && fruit->boundingBox().containsPoint(at)) picked = number;
    }
    if (picked == 0) return;
    TapSound();
    HideHandIndication();
    carried_ = picked;
    // It rides on unseen while its copy is carried.
    fruitOnBelt(picked)->setVisible(false);
    drag_.lift(carriedCopy(kindOfNumber(roundNumber_, picked)), at);
}

void W4_SortingView::drop() {
    eng::Node* copy = drag_.release();
    if (!copy || carried_ == 0) return;
    const eng::Rect box = copy->boundingBox();
    const int own = carOfNumber(carried_);
    const bool room = loadCount(own) < kSeats;
    // The fruit's own car is tried first, so a copy touching both cars counts as right. With no
    // room in its own car it goes back without the wrong-car sound.
    if (room && box.intersectsRect(dropRect(own))) {
        load(kindOfNumber(roundNumber_, carried_), own);
        return;
    }
    if (room && box.intersectsRect(dropRect(1 - own))) PlayOhOh();
    // Back to wherever its belt fruit has ridden by now.
    eng::Sprite* picked = fruitOnBelt(carried_);
    // The target is fixed at this moment, while the belt fruit itself rides on. carried_ keeps its
    // number until the copy is back, and only then does the belt fruit reappear.
    drag_.returnHome(picked->position(), [this, copy, picked] {
        copy->setPosition(kOffScreen);
        picked->setVisible(true);
        carried_ = 0;
    });
}

void W4_SortingView::load(int kind, int c) {
    drag_.accept();
    HoldTouchOFF(kLoadHold);
    carriedCopy(kind)->setPosition(kOffScreen);
    // Seats fill from the left.
    eng::Sprite* seat = seatFruit(kind, loadCount(c));
    seat->setVisible(true);
    ++loads_[static_cast<std::size_t>(c)];
    JumpAnimation(seat);
    PlayPar(kCarHomes[static_cast<std::size_t>(c)]);
    playSoundAfterDelay(this, "Fruit" + std::to_string(kindId(kind)) + "_Vocal.mp3", 0);
    carried_ = 0;
    // drop admits a fruit only while its car has room, so just one load a round can complete both
    // counts and ExitCar runs once.
    if (loadCount(kLeftCar) == kSeats && loadCount(kRightCar) == kSeats) ExitCar();
}
