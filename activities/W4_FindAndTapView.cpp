#include "activities/W4_FindAndTapView.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "app/Globals.h"
#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/DistinctDraw.h"
#include "kit/FruitCharacter.h"
#include "kit/HintHelper.h"
#include "kit/WaitingChild.h"

namespace {

using namespace eng::act;

constexpr int kFruitIds = 19;  // kinds are drawn from 1..19
constexpr int kMostOfAKind = 4;

// How many fruits of each kind entry stand on the shelves (and fill its bag).
constexpr std::array<int, W4_FindAndTapView::kKinds> kKindCounts{4, 3, 3, 2, 1, 2};
static_assert(std::accumulate(kKindCounts.begin(), kKindCounts.end(), 0) == W4_FindAndTapView::kShelfFruits);

constexpr int kindCount(int kind) { return kKindCounts[static_cast<std::size_t>(kind)]; }

// A shelf place; on a wide screen its x moves by `wideShift` times 110 (the
// left places outward to the left, the right ones to the right).
struct ShelfSlot {
    double x;
    float y;
    double wideShift;
};
constexpr double kWideShift = 110;
constexpr std::array<ShelfSlot, W4_FindAndTapView::kShelfFruits> kShelfSlots{{
    {145.46, 346.29f, -1},   {115.72, 217.26f, -1},   {226.06, 107.7f, -0.5}, {280.76, 237.74f, -0.5},
    {364.23, 348.34f, 0},    {441.95, 218.29f, 0},    {379.59, 99.5f, 0},     {565.73, 340.14f, 0},
    {549.42, 104.62f, 0},    {639.62, 209.07f, 0},    {729.81, 336.05f, 0.5}, {874.7, 322.74f, 1},
    {807.53, 199.86f, 1},    {728.85, 94.38f, 0.5},   {907.32, 96.43f, 1},
}};

// Slot `slot` on a narrow or a wide screen (x worked out in double precision).
constexpr eng::Vec2 shelfSlot(int slot, bool wide) {
    const ShelfSlot& s = kShelfSlots[static_cast<std::size_t>(slot)];
    return {static_cast<float>(s.x + (wide ? s.wideShift * kWideShift : 0)), s.y};
}

// Where the collected fruits of each kind entry sit in its bag, in the bag
// picture's own space; the first kindCount entries of a row are used.
constexpr std::array<std::array<eng::Vec2, kMostOfAKind>, W4_FindAndTapView::kKinds> kBagSpots{{
    {{{69, 89}, {118, 77}, {76, 54}, {113, 54}}},
    {{{70, 91}, {118, 82}, {92, 52}}},
    {{{70, 91}, {118, 82}, {92, 52}}},
    {{{71, 84}, {124, 66}}},
    {{{94, 77}}},
    {{{71, 84}, {124, 66}}},
}};

constexpr eng::Vec2 bagSpot(int kind, int fruit) {
    return kBagSpots[static_cast<std::size_t>(kind)][static_cast<std::size_t>(fruit)];
}

constexpr eng::Vec2 kBagHome{220.26f, 589.82f};
constexpr eng::Vec2 kKidHome{865, 373};
constexpr eng::Vec2 kShopHome{275, 0};

// What a shelf fruit's opacity says about it (the difference does not show).
constexpr int kAsked = 255;
constexpr int kOtherKind = 254;
constexpr int kCollected = 253;

constexpr int kSceneZ = 3;  // the shop front, the dispenser and the open bag

// Two glassy glints over the shelf rows, breathing like the fruits.
constexpr std::array<eng::Vec2, 2> kWaters{{{512, 379}, {512, 226}}};
constexpr int kWaterZ = 5;

constexpr const char* kOpenBag = "W4_FNTPolythine1.png";
constexpr const char* kClosedBag = "W4_FNTPolythine2.png";
constexpr float kBagFruitScale = 0.35f;
constexpr int kBagFruitZ = -1;  // behind the see-through bag
constexpr eng::Vec2 kDispenserAt{220, 719};

// The cart waits 700 left of its place, rolls in with each child and out
// past the right edge with the full bag riding between its two pictures.
constexpr int kShopBackZ = 15;
constexpr int kClosedBagZ = 16;
constexpr int kShopFrontZ = 17;
constexpr float kShopWaiting = -700;
constexpr float kShopGone = 1400;
constexpr float kShopIn = 1.5f;
constexpr float kShopOut = 2.5f;
constexpr eng::Vec2 kBagInCart{-50, 100};  // from the cart's place

// The children wait, and leave to, 1000 right of where they stand.
constexpr float kKidAway = 1000;
constexpr ChildLook kKidLook{.scale = 0.7f, .breathScaleY = 0.71f};
constexpr int kKidZ = 2;
constexpr float kKidWalk = 0.5f;

constexpr eng::Vec2 kBubbleAt{749.96f, 602.11f};
constexpr int kBubbleZ = 2;
constexpr int kBubbleFruitZ = 4;
constexpr float kBubblePop = 0.3f;

// Fruit ids 1..8 and 11 are small pictures and stand larger on the shelves:
// 0.7 for the first kind, 0.6 for the others; every other id stands at 0.4.
constexpr float shelfScale(int id, int kind) {
    const bool smallPicture = (id >= 1 && id <= 8) || id == 11;
    if (!smallPicture) return 0.4f;
    return kind == 0 ? 0.7f : 0.6f;
}
constexpr int kShelfFruitZ = 4;

// A right tap: input off for 0.6 s while the fruit jumps into the bag.
constexpr float kTapHold = 0.6f;
// Equal to kTapHold, so touches stay off for as long as the fruit is in the air.
constexpr float kJumpTime = 0.6f;
constexpr float kJumpHeight = 200;
constexpr float kWrongTapPause = 0.7f;
constexpr float kHintRise = 50;

// A full bag: it is tied after kTieDelay and drops into the cart in
// kDropTime; the cart leaves kCartDelay later, the next round kNextRound after.
constexpr float kTieDelay = 0.2f;
constexpr float kDropTime = 0.5f;
// Counted from the tying, not from the landing: the drop takes 0.5 s of these 0.6, so the bag has
// rested 0.1 s when ExitShop moves it on. With less than kDropTime, two moves would run on the bag
// at once.
constexpr float kCartDelay = 0.6f;
// Counted from the start of ExitShop, which needs kShopOut, 2.5 s. Anything shorter would let
// EnterShop put the cart back on the left while its exit still runs.
constexpr float kNextRound = 3;

std::string kidPicture(int kid, int pose) {
    return "W4_SHKid" + std::to_string(kid + 1) + "_" + std::to_string(pose) + ".png";
}
constexpr int kRestPose = 1, kBlinkPose = 2;

std::string vocal(int id) { return "Fruit" + std::to_string(id) + "_Vocal.mp3"; }

}  // namespace

void W4_FindAndTapView::chooseRound() {
    const auto toIds = [](int drawn) { return drawn + 1; };
    reseedFromClock();
    const auto kinds = distinctDraw(kFruitIds, kKinds);
    std::transform(kinds.begin(), kinds.end(), kindFruitIds_.begin(), toIds);
    reseedFromClock();
    const auto slots = distinctDraw(kShelfFruits, kShelfFruits);
    std::copy(slots.begin(), slots.end(), shelfSlotOrder_.begin());
    reseedFromClock();
    const auto rounds = distinctDraw(kKinds, kKinds);
    std::transform(rounds.begin(), rounds.end(), roundOrder_.begin(), toIds);
}

void W4_FindAndTapView::buildPlayField() {
    createSprite(this, "W4_FNTBg.png", kScreenCentre, 1.0f, kSceneZ);
    for (std::size_t k = 0; k < kWaters.size(); ++k) {
        IdleAnimation(createSprite(this, "W4_FNTWater" + std::to_string(k + 1) + ".png", kWaters[k],
                                   1.0f, kWaterZ));
    }
    addBags();
    createSprite(this, "W4_FNTMachine1.png", kDispenserAt, 1.0f, kSceneZ);
    shopFront_ = createSprite(this, "W4_FNTShop1.png", kShopHome, 1.0f, kShopFrontZ);
    shopBack_ = createSprite(this, "W4_FNTShop2.png", kShopHome, 1.0f, kShopBackZ);
    for (eng::Sprite* shop : {shopFront_, shopBack_})
        shop->setPosition({kShopHome.x + kShopWaiting, kShopHome.y});
    addKids();
    addBubble();
    addShelfFruits();
}

void W4_FindAndTapView::addBags() {
    for (int kind = 0; kind < kKinds; ++kind) {
        eng::Sprite* b = createSprite(this, kOpenBag, kBagHome, 1.0f, kSceneZ);
        b->setVisible(false);
        for (int f = 0; f < kindCount(kind); ++f) {
            eng::Sprite* inside = getFruit(kindFruitId(kind), b);
            inside->setScale(kBagFruitScale);
            inside->setLocalZOrder(kBagFruitZ);
            inside->setPosition(bagSpot(kind, f));
            bagFruits_[static_cast<std::size_t>(kind)].push_back(inside);
        }
        bags_[static_cast<std::size_t>(kind)] = b;
    }
}

void W4_FindAndTapView::addKids() {
    for (int k = 0; k < kKids; ++k) {
        kids_[static_cast<std::size_t>(k)] =
            addWaitingChild(this, kidPicture(k, kRestPose), kidPicture(k, kBlinkPose),
                            {kKidHome.x + kKidAway, kKidHome.y}, kKidZ, kKidLook);
    }
}

void W4_FindAndTapView::addBubble() {
    bubble_ = createSprite(this, "W4_ThinkingBubble.png", kBubbleAt, 1.0f, kBubbleZ);
    bubble_->setAnchorPoint({1, 0});
    bubble_->setScale(0);
    for (int kind = 0; kind < kKinds; ++kind) {
        bubbleFruits_[static_cast<std::size_t>(kind)] =
            getInstructionFruit(kindFruitId(kind), bubble_, kBubbleFruitAt, kBubbleFruitScale, kBubbleFruitZ);
    }
}

void W4_FindAndTapView::addShelfFruits() {
    int n = 0;
    for (int kind = 0; kind < kKinds; ++kind) {
        const int id = kindFruitId(kind);
        for (int f = 0; f < kindCount(kind); ++f, ++n) {
            eng::Sprite* body = getFruit(id, this);
            body->setScale(shelfScale(id, kind));
            body->setAnchorPoint({0.5f, 0});
            body->setLocalZOrder(kShelfFruitZ);
            body->setPosition(shelfSlot(shelfSlotOf(n), isIphone5));
            IdleAnimation(body);
            shelfFruits_[static_cast<std::size_t>(kind)].push_back(body);
        }
    }
}

void W4_FindAndTapView::startEntry() {
    roundIndex_ = 0;
    ResetView();
}

// Clears all kinds first and then marks the asked one, so it needs no memory of the round before.
// Bags get no new position: a kind is asked only once, so a bag that left with the cart is not
// needed again.
void W4_FindAndTapView::ResetView() {
    collectedCount_ = 0;
    for (eng::Sprite* b : bags_) {
        b->setTexture(kOpenBag);
        b->setLocalZOrder(kSceneZ);
        b->setVisible(false);
    }
    for (eng::Sprite* thought : bubbleFruits_) thought->setVisible(false);
    for (eng::Sprite* child : kids_) child->setPosition({kKidHome.x + kKidAway, kKidHome.y});
    for (int kind = 0; kind < kKinds; ++kind) {
        // Fruits collected in earlier rounds get this mark too, but they lie off the screen, where
        // collect put them.
        for (eng::Sprite* fruit : shelfFruits(kind)) fruit->setOpacity(kOtherKind);
        for (eng::Sprite* inside : bagFruits(kind)) inside->setVisible(false);
    }
    const int asked = askedKind();
    bag(asked)->setVisible(true);
    for (eng::Sprite* fruit : shelfFruits(asked)) fruit->setOpacity(kAsked);
    bubbleFruit(asked)->setVisible(true);
    EnterKid();
    EnterShop();
}

void W4_FindAndTapView::EnterKid() {
    kidIndex_ = static_cast<int>(eng::deviceRandom() & 3u);
    // The child slows to a stop behind the counter: an easing that overshot
    // would carry it past the counter's end for a moment, legs and all.
    kid(kidIndex_)->runAction(sequence({
        sineOut(moveTo(kKidWalk, kKidHome)),
        call([this] { bubble_->runAction(backOut(scaleTo(kBubblePop, 1))); }),
    }));
}

void W4_FindAndTapView::EnterShop() {
    // ExitShop leaves both pictures at x 275 + 1400 = 1675, so each entry first puts them back at
    // 275 - 700 = -425, out of sight on the left.
    for (eng::Sprite* shop : {shopFront_, shopBack_}) {
        shop->setPosition({kShopHome.x + kShopWaiting, kShopHome.y});
        shop->runAction(moveTo(kShopIn, kShopHome));
    }
}

void W4_FindAndTapView::ExitKid() {
    bubble_->setScale(0);
    kid(kidIndex_)->runAction(backOut(moveTo(kKidWalk, {kKidHome.x + kKidAway, kKidHome.y})));
}

void W4_FindAndTapView::ExitShop() {
    for (eng::Sprite* shop : {shopFront_, shopBack_})
        shop->runAction(moveTo(kShopOut, {kShopHome.x + kShopGone, kShopHome.y}));
    // currentBag_ counts from 1. The bag starts at (225, 100), its place in the cart, and covers
    // the same 1400 in the same 2.5 s, which keeps it between the two pictures all the way.
    bag(currentBag_ - 1)->runAction(moveTo(kShopOut, kShopHome + kBagInCart + eng::Vec2{kShopGone, 0}));
}

void W4_FindAndTapView::PolythinActivity() {
    // Counted from the last landing, the bag is tied at 0.2 s, the cart leaves at 0.8 s and the
    // next round begins at 3.8 s.
    runAction(sequence({
        delay(kTieDelay),
        call([this] {
            eng::Sprite* full = bag(currentBag_ - 1);
            full->setTexture(kClosedBag);
            full->setLocalZOrder(kClosedBagZ);  // between the cart's back and front
            full->runAction(moveTo(kDropTime, kShopHome + kBagInCart));
            ExitKid();
        }),
        delay(kCartDelay),
        call([this] { ExitShop(); }),
        delay(kNextRound),
        call([this] {
            // Ends the chain after the last round; one more step would take roundIndex_ past
            // roundOrder_, and askedKind would throw.
            if (completed()) return;
            ++roundIndex_;
            ResetView();
        }),
    }));
}

void W4_FindAndTapView::DisplayHandIndication() {
    // Over the first fruit of the asked kind still on the shelf: one tapped
    // before the hint came is already flying to the bag, or gone.
    const auto& asked = shelfFruits(askedKind());
    const auto waiting = std::find_if(asked.begin(), asked.end(), [](const eng::Sprite* fruit) {
        return fruit->opacity() == kAsked;
    });
    if (waiting == asked.end() || !hintLayer()) return;
    const eng::Vec2 at = (*waiting)->position();
    // A shelf fruit's position is the middle of its base, so the rise brings the hand up onto its
    // body.
    hintLayer()->ShowHand(0, 0, HintHelper::kUntilHidden, {at.x, at.y + kHintRise}, 0);
}

TouchMap W4_FindAndTapView::touchMap() const {
    TouchMap map;
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int f = 0; f < kindCount(kind); ++f) {
            const eng::Sprite* fruit = shelfFruits(kind)[static_cast<std::size_t>(f)];
            if (fruit->isVisible() && fruit->opacity() != kCollected)
                map.push_back(pictureArea("fruit " + std::to_string(kind) + "." + std::to_string(f), *fruit, *this,
                                          kPickTouch));
        }
    }
    return map;
}

void W4_FindAndTapView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int f = 0; f < kindCount(kind); ++f) {
            eng::Sprite* fruit = shelfFruits(kind)[static_cast<std::size_t>(f)];
            if (!fruit->boundingBox().containsPoint(at)) continue;
            if (fruit->opacity() == kAsked) {
                collect(kind, f);
            } else if (fruit->opacity() == kOtherKind && !busyMarker()->isBusy()) {
                wrongTap(fruit);
            }
        }
    }
}

void W4_FindAndTapView::collect(int kind, int f) {
    eng::Sprite* fruit = shelfFruits(kind)[static_cast<std::size_t>(f)];
    // Each fruit is a step of its own: an earlier hint still points at one waiting.
    HideHandIndication();
    currentBag_ = kind + 1;
    TapSound();
    HoldTouchOFF(kTapHold);
    playSoundAfterDelay(this, vocal(kindFruitId(kind)), 0);
    fruit->setOpacity(kCollected);
    fruit->runAction(sequence({
        jumpTo(kJumpTime, kBagHome, kJumpHeight, 1),
        call([this, fruit, kind] {
            fruit->setVisible(false);
            fruit->setPosition(kOffScreen);
            PlayPar(kBagHome);
            bagFruits(kind)[static_cast<std::size_t>(collectedCount_)]->setVisible(true);
            if (++collectedCount_ < kindCount(kind)) return;
            IncreseDotCounter();
            PolythinActivity();
        }),
    }));
}

void W4_FindAndTapView::wrongTap(eng::Sprite* fruit) {
    JumpAnimationWrongTap(fruit);
    PlayOhOh();
}

void W4_FindAndTapView::PlayOhOh() {
    // An empty delay is enough to occupy the marker, which touchBegan asks before it lets a wrong
    // tap react.
    busyMarker()->runAction(delay(kWrongTapPause));
    // The qualified name reaches the frame's version; without it this method would call itself.
    ActivityFrame::PlayOhOh();
}
