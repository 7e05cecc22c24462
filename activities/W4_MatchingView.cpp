#include "activities/W4_MatchingView.h"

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

constexpr int kFruitKinds = 20;  // pair ids are drawn from 1..20

// Where the fruits stand: the top row, then the bottom row.
constexpr std::array<eng::Vec2, W4_MatchingView::kItemCount> kPlaces{{
    {227.98f, 380.93f}, {380.55f, 380.93f}, {536.95f, 380.93f}, {697.19f, 380.93f},
    {850.71f, 380.93f}, {227.98f, 179.2f}, {380.55f, 179.2f}, {536.95f, 179.2f},
    {697.19f, 179.2f}, {850.71f, 179.2f},
}};

constexpr int kFruitZ = 5;
constexpr int kMatchedFruitZ = 7;   // a matched pair jumps in front of its neighbours
constexpr int kBoxZ = 6;
constexpr int kOpeningBoxZ = 10;    // the box that leaps flies over the others

// These fruits stand at 0.6, every other one at 0.4.
constexpr std::array<int, 11> kLargeScaleIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 20};
constexpr float kLargeScale = 0.6f;
constexpr float kSmallScale = 0.4f;

constexpr const char* kBoxPicture = "W4_MTCBox1.png";
constexpr const char* kBoxFlickerPicture = "W4_MTCBox2.png";
constexpr float kBoxScaleX = 0.99f;
constexpr float kBoxScaleY = 1.1f;
constexpr float kBoxLift = 800;       // boxes wait this far above their places
constexpr float kBoxRestDrop = 10;    // and rest this far below them
constexpr float kFlickerTime = 0.2f;  // on the second picture, every 1, 2 or 3 s

// The fruits show for kDropStart, then the boxes cover them one by one.
constexpr float kDropStart = 1.5f;
constexpr float kDropStagger = 0.1f;
constexpr float kDropTime = 0.3f;

// An opened box leaps off the bottom of the screen; a miss brings it back.
// Both jumps aim at fixed spots, so a box opened while it was still dropping
// lands where the others do and comes back over its own fruit.
constexpr eng::Vec2 kLeap{-320, -600};
constexpr float kLeapHeight = 300;
constexpr float kLeapTime = 1.0f;

constexpr float kFruitTapBusy = 1.7f;  // one fruit speaks at a time
constexpr float kJudgeDelay = 1.0f;
constexpr float kPairHold = 1.4f;      // input off from the second box
constexpr float kMissHold = 1.0f;      // ... and this long again from a miss
constexpr float kCheerInterval = 1.7f;
constexpr float kHintRise = 90;

float fruitScale(int id) {
    return std::find(kLargeScaleIds.begin(), kLargeScaleIds.end(), id) != kLargeScaleIds.end() ? kLargeScale
                                                                                              : kSmallScale;
}

std::string vocal(int id) { return "Fruit" + std::to_string(id) + "_Vocal.mp3"; }

void startFlicker(eng::Sprite* box) {
    const auto pause = static_cast<float>(1 + eng::deviceRandom() % 3);
    box->runAction(repeatForever(sequence({
        call([box] { box->setTexture(kBoxPicture); }),
        delay(pause),
        call([box] { box->setTexture(kBoxFlickerPicture); }),
        delay(kFlickerTime),
    })));
}

}  // namespace

eng::Vec2 W4_MatchingView::restingSpot(int item) const {
    const eng::Vec2 place = kPlaces[static_cast<std::size_t>(placeOf(item))];
    return {place.x, place.y - kBoxRestDrop};
}

eng::Vec2 W4_MatchingView::landingSpot(int item) const { return restingSpot(item) + kLeap; }

void W4_MatchingView::chooseRound() {
    reseedFromClock();
    const auto ids = distinctDraw(kFruitKinds, kPairCount);
    std::transform(ids.begin(), ids.end(), pairIds_.begin(), [](int drawn) { return drawn + 1; });
    reseedFromClock();
    const auto places = distinctDraw(kItemCount, kItemCount);
    std::copy(places.begin(), places.end(), placeOrder_.begin());
}

void W4_MatchingView::buildPlayField() {
    for (int item = 0; item < kItemCount; ++item) {
        const int id = pairId(item / 2);
        const eng::Vec2 place = kPlaces[static_cast<std::size_t>(placeOf(item))];
        const auto slot = static_cast<std::size_t>(item);

        eng::Sprite* fruitBody = getFruit(id, this);
        fruitBody->setAnchorPoint({0.5f, 0});
        fruitBody->setScale(fruitScale(id));
        fruitBody->setPosition(place);
        fruitBody->setLocalZOrder(kFruitZ);
        fruitBody->setTag(item / 2 + 1);
        fruits_[slot] = fruitBody;

        eng::Sprite* cover = createSprite(this, kBoxPicture, {place.x, place.y + kBoxLift},
                                          kBoxScaleX, kBoxScaleY, kBoxZ);
        cover->setAnchorPoint({0.5f, 0});
        cover->setTag(item / 2 + 1);
        startFlicker(cover);
        boxes_[slot] = cover;
    }
}

void W4_MatchingView::startEntry() {
    secondSparkle_ = makeSparkle();
    for (int item = 0; item < kItemCount; ++item) {
        box(item)->runAction(sequence({
            delay(kDropStart),
            delay(kDropStagger * static_cast<float>(item)),
            backOut(moveTo(kDropTime, restingSpot(item))),
        }));
    }
}

void W4_MatchingView::DisplayHandIndication() {
    hintPlace_ = static_cast<int>(eng::deviceRandom() % kItemCount);
    const eng::Vec2 place = kPlaces[static_cast<std::size_t>(hintPlace_)];
    if (hintLayer())
        hintLayer()->ShowHand(0, 0, HintHelper::kUntilHidden, {place.x, place.y + kHintRise}, 0);
}

TouchMap W4_MatchingView::touchMap() const {
    TouchMap map;
    for (int item = 0; item < kItemCount; ++item)
        if (box(item)->isVisible()) map.push_back(pictureArea("box " + std::to_string(item), *box(item), *this, kPickTouch));
    return map;
}

void W4_MatchingView::touchBegan(eng::Vec2 at) {
    // A covered fruit hears the tap too: its box does not stop the test.
    for (int item = 0; item < kItemCount; ++item) {
        if (fruit(item)->boundingBox().containsPoint(at) && !busyMarker()->isBusy())
            tapFruit(item);
    }
    for (int item = 0; item < kItemCount; ++item) {
        // The turn's first box is still open, often in mid-leap: a second tap
        // on it must not pair it with itself.
        const bool alreadyOpen = openCount_ == 1 && first_ == item;
        if (box(item)->boundingBox().containsPoint(at) && openCount_ != 2 && !alreadyOpen)
            openBox(item);
    }
}

void W4_MatchingView::tapFruit(int item) {
    TapSound();
    busyMarker()->runAction(delay(kFruitTapBusy));
    playSoundAfterDelay(this, vocal(pairId(item / 2)), 0);
    JumpAnimation(fruit(item));
}

void W4_MatchingView::openBox(int item) {
    stepBegun();
    ++openCount_;
    TapSound();
    playSoundAfterDelay(this, vocal(pairId(item / 2)), 0);
    for (eng::Sprite* cover : boxes_) cover->setLocalZOrder(kBoxZ);
    box(item)->setLocalZOrder(kOpeningBoxZ);
    box(item)->runAction(backOut(jumpTo(kLeapTime, landingSpot(item), kLeapHeight, 1)));
    if (openCount_ == 1) {
        first_ = item;
        return;
    }
    second_ = item;
    HoldTouchOFF(kPairHold);
    const bool same = box(first_)->tag() == box(second_)->tag();
    runAction(sequence({delay(kJudgeDelay), call([this, same] { same ? match() : miss(); })}));
}

void W4_MatchingView::match() {
    for (int item : {first_, second_}) {
        fruit(item)->setLocalZOrder(kMatchedFruitZ);
        JumpAnimation(fruit(item));
        box(item)->setPosition(kOffScreen);  // out of play for good
    }
    PlayPar(fruit(first_)->position());
    PlayPar(secondSparkle_, fruit(second_)->position());
    IncreseDotCounter();
    endTurn();
}

void W4_MatchingView::miss() {
    HoldTouchOFF(kMissHold);
    PlayOhOh();
    for (int item : {first_, second_})
        box(item)->runAction(backOut(jumpTo(kLeapTime, restingSpot(item), kLeapHeight, 1)));
    endTurn();
}

void W4_MatchingView::endTurn() {
    first_ = 0;
    second_ = 0;
    openCount_ = 0;
}

void W4_MatchingView::onCompleted() {
    runAction(repeatForever(sequence({
        call([this] {
            for (eng::Sprite* fruitBody : fruits_) JumpAnimation(fruitBody);
        }),
        delay(kCheerInterval),
    })));
}
