#include "activities/W4_ColorView.h"

#include <algorithm>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "kit/Cloud.h"
#include "kit/DistinctDraw.h"
#include "kit/FruitCharacter.h"
#include "kit/HintHelper.h"

namespace {

using namespace eng::act;
using colours::kBasketPlaces;
using colours::kDropRegions;
using colours::kDustWashedPerMove;
using colours::kFullDust;
using colours::kHintTo;
using colours::kPlaceCount;

// One fruit of a colour: dusty in the basket, clean in its box.
struct Fruit {
    int id;
    float basketScale;
    eng::Vec2 inBox;  // in the trolley's coordinates, standing there
    float boxScale;
    const char* voice;  // spoken when it lands in its box
};
// By colour 1..3, then by place A, B, C.
constexpr std::array<std::array<Fruit, kPlaceCount>, W4_ColorView::kColourCount> kFruits{{
    {{{2, 0.6f, {178, 203}, 1, "Fruit2_Vocal.mp3"},
      {3, 0.6f, {416, 169}, 0.9f, "Fruit3_Vocal.mp3"},
      {4, 0.6f, {596, 153}, 0.6f, "Fruit4_Vocal.mp3"}}},
    {{{6, 0.6f, {188, 210}, 1, "Fruit6_Vocal.mp3"},
      {12, 0.4f, {417, 170}, 0.5f, "Fruit12_Vocal.mp3"},
      {9, 0.4f, {597, 151}, 0.65f, "Fruit9_Vocal.mp3"}}},
    // The purple grapes say the name of the green ones.
    {{{20, 0.7f, {187, 212}, 0.8f, "Fruit20_Vocal.mp3"},
      {18, 0.4f, {430, 173}, 0.5f, "Fruit15_Vocal.mp3"},
      {17, 0.4f, {596, 159}, 0.5f, "Fruit17_Vocal.mp3"}}},
}};
const Fruit& fruitOf(int colour, int place) {
    return kFruits.at(static_cast<std::size_t>(colour - 1)).at(static_cast<std::size_t>(place - 1));
}

// Under the shower: a held fruit whose box meets it is washed.
constexpr eng::Rect kShowerArea{231, 396, 100, 150};
constexpr int kDustLastSpeck = 10;  // at or below: clean at once

constexpr eng::Vec2 kShowerSpot{273, 532};
constexpr eng::Vec2 kHintFrom{817, 457};  // above place A; it ends under the shower

// Opacity of a box fruit that has been placed.
constexpr int kPlaced = 254;

constexpr int kSceneryZ = 1;
constexpr int kBasketFruitZ = 2;
constexpr int kBasketFrontZ = 3;
constexpr int kDustZ = 1;
constexpr float kDustScale = 2;
constexpr int kBoxBackZ = 5;
constexpr int kBoxFruitZ = 6;
constexpr int kBoxFrontZ = 7;
constexpr int kShowerZ = 17;

struct Scenery {
    const char* picture;
    eng::Vec2 at;
    int z;
};
constexpr Scenery kScenery[] = {
    {"W4_CORBgWater.png", {262, 406}, kSceneryZ},
    {"W4_CORPipe1.png", {31, 594}, kSceneryZ},
    {"W4_CORBasket1.png", {825, 396}, kSceneryZ},
    {"W4_CORBasket2.png", {825, 396}, kBasketFrontZ},
};
constexpr const char* kSprinklerPicture = "W4_CORPipe2.png";
constexpr eng::Vec2 kSprinklerSpot{80, 606};
constexpr float kSprinklerTurn = 0.7f;  // seconds a revolution while the water runs

// The five-wheeled trolley with its three boxes, each a back behind its
// fruit and a front over the fruit's feet.
constexpr TrolleyPart kWheels[] = {
    {"W4_CORTrollyWheel1.png", {906, 61}, 5}, {"W4_CORTrollyWheel2.png", {778, 82}, 5},
    {"W4_CORTrollyWheel3.png", {629, 58}, 5}, {"W4_CORTrollyWheel4.png", {395, 58}, 5},
    {"W4_CORTrollyWheel5.png", {95, 58}, 5},
};
constexpr TrolleyPart kBoxes[] = {
    {"W4_CORTrollyBox1_1.png", {181, 189}, kBoxBackZ}, {"W4_CORTrollyBox1_2.png", {181, 189}, kBoxFrontZ},
    {"W4_CORTrollyBox2_1.png", {417, 167}, kBoxBackZ}, {"W4_CORTrollyBox2_2.png", {417, 167}, kBoxFrontZ},
    {"W4_CORTrollyBox3_1.png", {596, 149}, kBoxBackZ}, {"W4_CORTrollyBox3_2.png", {596, 149}, kBoxFrontZ},
};
constexpr TrolleyLook kBoxTrolley{"W4_CORTrolly.png", 5, kWheels, kBoxes};

constexpr CloudDrift kCloud{.every = 5, .seconds = 15, .z = 2};

// The hint slides from the basket to the shower until the child picks a fruit.
constexpr float kHintSlide = 2.0f;

}  // namespace

void W4_ColorView::chooseRound() {
    reseedFromClock();
    const auto drawn = distinctDraw(kColourCount, kColourCount);
    // The draw counts from 0 but colours count from 1: a draw of 2, 0, 1 becomes 3, 1, 2.
    std::transform(drawn.begin(), drawn.end(), colourOrder_.begin(), [](int colour) { return colour + 1; });
    roundIndex_ = 0;
}

void W4_ColorView::buildPlayField() {
    for (const Scenery& s : kScenery) createSprite(this, s.picture, s.at, 1.0f, s.z);
    sprinkler_ = createSprite(this, kSprinklerPicture, kSprinklerSpot, 1.0f, kSceneryZ);
    trolley_.build(this, kBoxTrolley);
    for (int k = 1; k <= kPlaceCount; ++k) {
        const std::string back = "W4_CORTrollyBox" + std::to_string(k) + "_1.png";
        for (eng::Node* part : trolley_.body()->children())
            if (part->file() == back) crates_[static_cast<std::size_t>(k - 1)] = static_cast<eng::Sprite*>(part);
    }
    buildFruits();
    shower_ = eng::ParticleEmitter::create("W4_CORShowerPar.plist");
    shower_->setPosition(kShowerSpot);
    addChild(shower_, kShowerZ);
    shower_->stop();
}

// Each place holds one dusty fruit of every colour, each box one clean one;
// a round shows only its own colour's.
void W4_ColorView::buildFruits() {
    for (int colour = 1; colour <= kColourCount; ++colour) {
        for (int place = 1; place <= kPlaceCount; ++place) {
            const Fruit& f = fruitOf(colour, place);
            Cell& c = cells_[static_cast<std::size_t>(colour - 1)][static_cast<std::size_t>(place - 1)];
            c.basket = getHiddenFruit(f.id, this, kBasketPlaces[static_cast<std::size_t>(place - 1)],
                                      f.basketScale, kBasketFruitZ);
            const eng::Size size = c.basket->contentSize();
            // As a child of the fruit, the dust follows every drag and hides along with it; its
            // spot is the middle of the fruit's own box.
            c.dust = createSprite(c.basket, "W4_CORFruitDust.png", {size.width / 2, size.height / 2},
                                  kDustScale, kDustZ);
            c.dust->setOpacity(kFullDust);
            // Hung on the trolley's body, so the boxed fruit rides in and out with it.
            c.box = getHiddenFruit(f.id, trolley_.body(), f.inBox, f.boxScale, kBoxFruitZ);
            // Anchored at the bottom middle, so inBox marks where the fruit stands, whatever its
            // scale.
            c.box->setAnchorPoint({0.5f, 0});
        }
    }
}

void W4_ColorView::startEntry() {
    keepCloudsComing(this, kCloud, [this] { CORCloudEffect(); });
    roundIndex_ = 0;
    ResetView();
}

void W4_ColorView::CORCloudEffect() { driftCloud(this, kCloud); }

void W4_ColorView::DisplayHandIndication() {
    hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide, kHintFrom, kHintTo, 0);
}

void W4_ColorView::ResetView() {
    for (const auto& colour : cells_) {
        for (const Cell& c : colour) {
            c.box->setVisible(false);
            // Clears the placed mark of 254; left in place, it would make roundFilled count a
            // fruit from before.
            c.box->setOpacity(255);
        }
    }
    // Only the new colour needs showing, because placeInBox has hidden each fruit of the round
    // before.
    for (int place = 1; place <= kPlaceCount; ++place) basketFruit(currentColour(), place)->setVisible(true);
    EnterTrolly();
}

void W4_ColorView::EnterTrolly() { trolley_.EnterTrolly(); }

void W4_ColorView::ExitTrolly() {
    trolley_.ExitTrolly([this] {
        // After the last round the index must stay put: at 3, currentColour would read past the
        // colour order and at() would throw.
        if (completed()) return;
        ++roundIndex_;
        ResetView();
    });
}

void W4_ColorView::RotateWheel() { trolley_.RotateWheel(); }
void W4_ColorView::StopWheel() { trolley_.StopWheel(); }

void W4_ColorView::StartWater() {
    shower_->restart();
    sprinkler_->runAction(repeatForever(rotateBy(kSprinklerTurn, 360)));
}

void W4_ColorView::StopWater() {
    shower_->stop();
    sprinkler_->stopAllActions();
}

// --- touches -----------------------------------------------------------------------

void W4_ColorView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    for (int place = 1; place <= kPlaceCount; ++place) {
        eng::Sprite* fruitBody = basketFruit(currentColour(), place);
        // Hidden fruits are skipped, so one already placed can't be picked up again from its
        // basket spot.
        if (!fruitBody->isVisible() || !fruitBody->boundingBox().containsPoint(at)) continue;
        HideHandIndication();
        TapSound();
        heldPlace_ = place;
        drag_.lift(fruitBody, at);
        StartWater();
        return;
    }
}

void W4_ColorView::touchMoved(eng::Vec2 at) {
    // Place 0 means the touch found no fruit, so there is nothing to drag or wash.
    if (completed() || heldPlace_ == 0) return;
    drag_.follow(at);
    wash(drag_.held());
}

// Each move under the shower rubs off a little dust; the last specks go at once.
void W4_ColorView::wash(eng::Node* fruitBody) {
    eng::Sprite* d = dust(currentColour(), heldPlace_);
    if (d->opacity() <= 0 || !fruitBody->boundingBox().intersectsRect(kShowerArea)) return;
    // Dust goes by moves, not by time: from 255, 49 moves of 5 bring it down to 10, and the 50th
    // clears it.
    if (d->opacity() > kDustLastSpeck) {
        d->setOpacity(d->opacity() - kDustWashedPerMove);
        return;
    }
    // Exactly 0 is what regionUnder takes as clean, and the check at the top then keeps the
    // sparkle from playing again.
    d->setOpacity(0);
    PlayPar(fruitBody->position());
}

void W4_ColorView::touchEnded(eng::Vec2 /*at*/) {
    if (completed() || heldPlace_ == 0) return;
    eng::Node* fruitBody = drag_.release();
    StopWater();
    const int place = heldPlace_;
    // Must be read before the return starts, while the fruit is still where it was let go and
    // heldPlace_ still names it.
    const int region = regionUnder(fruitBody);
    // Place 2 over region 2 is boxed, over region 1 it gets the "oh oh"; region 0, a miss or a
    // dusty fruit, just goes home without it.
    if (region == place) placeInBox(place);
    else if (region != 0) PlayOhOh();
    // The return is never disarmed here: a placed fruit goes home hidden.
    drag_.returnHome(kBasketPlaces[static_cast<std::size_t>(place - 1)], [this, fruitBody] {
        // Restored only on arrival, so the fruit stays in front of the scenery on its way back.
        fruitBody->setLocalZOrder(kBasketFruitZ);
        heldPlace_ = 0;
    });
}

int W4_ColorView::regionUnder(const eng::Node* fruitBody) const {
    if (dust(currentColour(), heldPlace_)->opacity() != 0) return 0;
    for (int k = 1; k <= kPlaceCount; ++k)
        if (dropArea(k).intersectsRect(fruitBody->boundingBox())) return k;
    return 0;
}

// A clean fruit lands in the crate it is let go over, as the crate is drawn
// with the trolley at rest.
eng::Rect W4_ColorView::dropArea(int k) const { return trolley_.atRest(boxAround({crate(k)}, *this, kFingerMargin)); }

TouchMap W4_ColorView::touchMap() const {
    TouchMap map;
    for (int place = 1; place <= kPlaceCount; ++place) {
        const eng::Sprite* body = basketFruit(currentColour(), place);
        if (body->isVisible()) map.push_back(pictureArea("basket fruit " + std::to_string(place), *body, *this, kPickTouch));
        map.push_back(rectArea("crate " + std::to_string(place), dropArea(place), {crate(place)}, kDropTouch));
    }
    return map;
}

void W4_ColorView::placeInBox(int place) {
    const int colour = currentColour();
    eng::Sprite* boxed = boxFruit(colour, place);
    boxed->setVisible(true);
    JumpAnimation(boxed);
    // One step below full opacity: invisible to the eye, but it is the mark roundFilled looks for.
    boxed->setOpacity(kPlaced);
    basketFruit(colour, place)->setVisible(false);
    PlayPar(kDropRegions[static_cast<std::size_t>(place - 1)]);
    playSoundAfterDelay(this, fruitOf(colour, place).voice, 0);
    // The dot and the trolley's exit wait for the third fruit, in whatever order the places are
    // filled.
    if (!roundFilled()) return;
    IncreseDotCounter();
    ExitTrolly();
}

bool W4_ColorView::roundFilled() const {
    for (int place = 1; place <= kPlaceCount; ++place)
        if (boxFruit(currentColour(), place)->opacity() != kPlaced) return false;
    return true;
}
