/*
 * Plays two rounds in which nine fruits are dragged from a counter onto their silhouettes. The
 * sprites for both rounds are built once and hidden; ResetView shows the nine pairs of the running
 * round and sends in the counter and the customer. A touch picks a fruit through slotUnder, the
 * drag helper carries it, and touchEnded either hands it to placeOnShelf or sends it back. The
 * ninth placement starts the exit, whose delayed call counts the dot and opens round 2. Two pieces
 * of shared state steer this: round_ decides which sprites roundFruit returns, and a fruit's
 * opacity tells whether it can still be taken.
 */
#include "activities/W4_SilhouettesView.h"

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
#include "kit/WaitingChild.h"

namespace {

using namespace eng::act;

// Slot j = 3 (row - 1) + size.
constexpr int kSlots = W4_SilhouettesView::kRows * W4_SilhouettesView::kSizes;
constexpr int kFruitKinds = 26;  // kinds are drawn from 1..26

// Fruits and silhouettes alike, by size 0..2.
constexpr std::array<float, W4_SilhouettesView::kSizes> kSizeScales{0.3f, 0.4f, 0.6f};
// The silhouettes and drop targets on the shelves, by slot.
constexpr std::array<eng::Vec2, kSlots> kShelfSlots{{
    {116.68f, 582.49f}, {250.61f, 575.49f}, {422.76f, 575.49f},
    {119.56f, 310.1f}, {264.04f, 303.1f}, {424.68f, 303.1f},
    {110.92f, 58.2f}, {250.46f, 51.2f}, {412.21f, 51.2f},
}};
// Round 2's first small silhouette stands a little higher than its slot.
constexpr eng::Vec2 kRaisedSilhouette{116.68f, 585.49f};
// Where each fruit waits on the counter, by slot.
constexpr std::array<eng::Vec2, kSlots> kCounterSpots{{
    {672.24f, 83.97f}, {785.46f, 8.19f}, {854.55f, 58.37f},
    {649.21f, 59.39f}, {688.55f, 16.38f}, {737.49f, 49.15f},
    {638.66f, 10.24f}, {710.62f, 70.66f}, {847.83f, 0},
}};
constexpr eng::Vec2 kCounterWaiting{1825, 0};
constexpr eng::Vec2 kCounterAt{825, 0};
constexpr eng::Vec2 kCounterGone{-575, 0};
constexpr eng::Vec2 kCustomerWaiting{1865, 243};
constexpr eng::Vec2 kCustomerAt{865, 243};

constexpr int kCustomerZ = 2;  // behind the shop front, seen through its window
constexpr int kShopFrontZ = 3;
constexpr int kSilhouetteZ = 4;
constexpr int kFruitZ = 4, kFirstKindZ = 5;
constexpr int kPlacedZ = 5;
constexpr int kWaitingZ = 16;  // between the counter's back (15) and front (17)
constexpr int kCounterFrontZ = 17, kCounterBackZ = 15;

// Opacities that carry state.
constexpr int kReady = 255;
// One step below kReady, so the eye sees no difference, but the tests for kReady in slotUnder,
// stackHeap and touchMap pass the fruit over. A fade or any other opacity change on a fruit would
// upset this.
constexpr int kPlaced = 254;

constexpr float kShopSlide = 1.5f;
constexpr float kShopLeave = 2.0f;
// Must stay longer than kShopLeave: at 2.1 s the counter's 2.0 s slide is over before ResetView
// puts it back on the right.
constexpr float kRoundChange = 2.1f;  // from the ninth fruit to the dot
constexpr float kCustomerWalk = 0.5f;
// Equal to the counter's own way, 1825 - 825 = 1000. With the same kShopSlide, fruits and counter
// move as one; change one distance and the other must follow.
constexpr float kFruitArrivesFrom = 1000;  // right of its spot, with the counter

constexpr float kRightDropHold = 0.2f;
constexpr float kCelebrationHops = 1.7f;

// Each kind hops now and then, every 1.8 s plus up to its own spread.
constexpr float kIdleJumpMin = 1.8f;
constexpr std::array<float, W4_SilhouettesView::kKinds> kIdleJumpSpread{0.7f, 1.0f, 1.4f,
                                                                        0.2f, 0.6f, 1.1f};

// The hint slides from the largest fruit of the first kind to its silhouette.
constexpr float kHintSlide = 2;
// Fruits are anchored at the middle of their bottom edge, so the hand is raised from there onto
// the body.
constexpr eng::Vec2 kHintAboveAnchor{0, 50};
constexpr int kHintSlot = W4_SilhouettesView::slotOf(1, 2);

const eng::Vec2& slotPoint(int slot) {
    return kShelfSlots[static_cast<std::size_t>(slot)];
}
const eng::Vec2& counterSpot(int slot) {
    return kCounterSpots[static_cast<std::size_t>(slot)];
}
float sizeScale(int size) { return kSizeScales[static_cast<std::size_t>(size)]; }

}  // namespace

// dropArea measures the silhouette itself, so the raised spot moves its drop area too.
// placeOnShelf takes its landing point from slotPoint instead.
eng::Vec2 W4_SilhouettesView::silhouetteSpot(int round, int row, int size) {
    if (round == 2 && row == 1 && size == 0) return kRaisedSilhouette;
    return slotPoint(slotOf(row, size));
}

void W4_SilhouettesView::chooseRound() {
    reseedFromClock();
    const std::vector<int> drawn = distinctDraw(kFruitKinds, kKinds);
    // A drawn 0 becomes kind 1, and so on. The copy into kindIds_ has no bounds check, so the draw
    // must not return more than kKinds numbers.
    std::transform(drawn.begin(), drawn.end(), kindIds_.begin(), [](int id) { return id + 1; });
}

void W4_SilhouettesView::buildPlayField() {
    // Handed to the frame through introTimer().
    startTimer_ = makeTimerSprite();
    createSprite(this, "W4_SHBg.png", kScreenCentre, 1.0f, kShopFrontZ);
    for (int n = 1; n <= 2; ++n) {
        counters_[static_cast<std::size_t>(n - 1)] =
            createSprite(this, numbered("W4_SHShop", n, ".png"), kCounterWaiting, 1.0f,
                         n == 1 ? kCounterFrontZ : kCounterBackZ);
    }
    addCustomers();
    addFruitsAndSilhouettes();
    startIdleJumps();
}

void W4_SilhouettesView::addCustomers() {
    for (int n = 1; n <= kCustomers; ++n) {
        customers_[static_cast<std::size_t>(n - 1)] =
            addWaitingChild(this, numbered("W4_SHKid", n, "_1.png"), numbered("W4_SHKid", n, "_2.png"),
                            kCustomerWaiting, kCustomerZ);
    }
    // The two ranges do not overlap (1 or 2, then 3 or 4), so no child serves both rounds. The two
    // not chosen stay at the waiting spot.
    roundCustomers_[0] = 1 + static_cast<int>(eng::deviceRandom() % 2);
    roundCustomers_[1] = 3 + static_cast<int>(eng::deviceRandom() % 2);
}

void W4_SilhouettesView::addFruitsAndSilhouettes() {
    for (int k = 1; k <= kKinds; ++k) {
        // The inverse of kindOf: k = 5 gives round 4 / 3 + 1 = 2 and row 4 % 3 + 1 = 2, and
        // kindOf(2, 2) is 5 again.
        const int round = (k - 1) / kRows + 1;
        const int row = (k - 1) % kRows + 1;
        for (int size = 0; size < kSizes; ++size) {
            const eng::Vec2 spot = silhouetteSpot(round, row, size);
            eng::Sprite* body = getFruit(kindId(k), this);
            body->setPosition(spot);
            body->setScale(sizeScale(size));
            body->setLocalZOrder(k == 1 ? kFirstKindZ : kFruitZ);
            // Standing on the bottom edge lets a fruit and its shadow scale upwards from the shelf
            // instead of sinking through it.
            body->setAnchorPoint({0.5f, 0});
            body->setVisible(false);
            fruits_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(size)] = body;

            eng::Sprite* shadow = createSprite(this, numbered("FruitShadow_", kindId(k), "_1.png"),
                                               spot, sizeScale(size), kSilhouetteZ);
            shadow->setAnchorPoint({0.5f, 0});
            shadow->setVisible(false);
            silhouettes_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(size)] = shadow;
        }
    }
}

void W4_SilhouettesView::startIdleJumps() {
    for (int k = 1; k <= kKinds; ++k) {
        const float spread = kIdleJumpSpread[static_cast<std::size_t>(k - 1)];
        ::startIdleJumps(fruitTimer(), kIdleJumpMin, spread, [this, k] {
            // The fruit in the child's hand stays under the finger.
            for (int size = 0; size < kSizes; ++size)
                if (fruit(k, size) != drag_.held()) IdlejumpAnimation(fruit(k, size));
        });
    }
}

void W4_SilhouettesView::startEntry() {
    // Has to come before ResetView. While round_ is 0, kindOf(0, 1) is -2, and the bounds-checked
    // lookup behind roundFruit would throw.
    round_ = 1;
    ResetView();
}

void W4_SilhouettesView::ResetView() {
    placed_ = 0;
    for (int k = 1; k <= kKinds; ++k) {
        for (int size = 0; size < kSizes; ++size) {
            // Both rounds are hidden, which also clears the fruits placed in round 1 off the
            // shelves.
            silhouette(k, size)->setVisible(false);
            fruit(k, size)->setVisible(false);
        }
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int size = 0; size < kSizes; ++size) {
            silhouette(kindOf(round_, row), size)->setVisible(true);
            eng::Sprite* body = roundFruit(row, size);
            body->setOpacity(kReady);
            body->setVisible(true);
            body->setPosition(counterSpot(slotOf(row, size)));
        }
    }
    // Needs the opacities set above, because only ready fruits are restacked.
    stackHeap();
    EnterShop();
    EnterKid();
}

// The waiting fruits at z 16, the one a touch takes first drawn on top, so
// that where two overlap the finger takes the one it sees.
void W4_SilhouettesView::stackHeap() {
    // The fruits share one z, so the order of these calls has to settle who lies on top: the large
    // fruit of row 3 goes first, the small one of row 1 last. A held fruit is skipped and keeps
    // its lifted z.
    for (int size = kSizes - 1; size >= 0; --size) {
        for (int row = kRows; row >= 1; --row) {
            eng::Sprite* body = roundFruit(row, size);
            if (body->opacity() == kReady && body != drag_.held()) body->setLocalZOrder(kWaitingZ);
        }
    }
}

void W4_SilhouettesView::EnterShop() {
    for (eng::Sprite* c : counters_) {
        // After round 1 the counter stands off to the left, so it is put back on the right before
        // it slides in again.
        c->setPosition(kCounterWaiting);
        c->runAction(moveTo(kShopSlide, kCounterAt));
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int size = 0; size < kSizes; ++size) {
            const eng::Vec2 spot = counterSpot(slotOf(row, size));
            eng::Sprite* body = roundFruit(row, size);
            body->setPosition(spot + eng::Vec2{kFruitArrivesFrom, 0});
            body->runAction(moveTo(kShopSlide, spot));
        }
    }
}

void W4_SilhouettesView::ExitShop() {
    // Only the counter leaves; by now the nine fruits are on the shelves and stay there.
    for (eng::Sprite* c : counters_) c->runAction(moveTo(kShopLeave, kCounterGone));
    runAction(sequence({
        delay(kRoundChange),
        call([this] {
            // The dot is counted before completed() is asked, so the last round's dot ends the
            // game here instead of starting round 2 over. round_ then stays 2, the round
            // onCompleted makes hop.
            IncreseDotCounter();
            if (completed()) return;
            round_ = 2;
            ResetView();
        }),
    }));
}

void W4_SilhouettesView::EnterKid() {
    customer(customerOfRound(round_))->runAction(backOut(moveTo(kCustomerWalk, kCustomerAt)));
}

void W4_SilhouettesView::ExitKid() {
    // Reads round_, so it must run before the delayed call in ExitShop moves on to the next round.
    customer(customerOfRound(round_))->runAction(backOut(moveTo(kCustomerWalk, kCustomerWaiting)));
}

void W4_SilhouettesView::CheckCompCounter() {
    // placed_ grows by one per placement and a placed fruit cannot be picked again, so this passes
    // once a round.
    if (placed_ != kSlots) return;
    ExitKid();
    ExitShop();
}

void W4_SilhouettesView::DisplayHandIndication() {
    // Slot 2 is the large fruit of row 1: the hand goes from (854.55, 108.37) to (422.76, 625.49).
    if (hintLayer())
        hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide,
                                            counterSpot(kHintSlot) + kHintAboveAnchor,
                                            slotPoint(kHintSlot) + kHintAboveAnchor, 0);
}

void W4_SilhouettesView::onCompleted() {
    runAction(repeatForever(sequence({
        call([this] {
            for (int row = 1; row <= kRows; ++row)
                for (int size = 0; size < kSizes; ++size) JumpAnimation(fruit(kindOf(2, row), size));
        }),
        delay(kCelebrationHops),
    })));
}

int W4_SilhouettesView::heldFruit() const {
    // With nothing held the test stops before roundFruit is called, so this may be asked even
    // before round_ is set.
    for (int row = 1; row <= kRows; ++row)
        for (int size = 0; size < kSizes; ++size)
            if (drag_.held() && drag_.held() == roundFruit(row, size)) return slotOf(row, size) + 1;
    return 0;
}

void W4_SilhouettesView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    const int slot = slotUnder(at);
    if (slot < 0) return;
    // Undoes slotOf: slot 5 is size 5 % 3 = 2 in row 5 / 3 + 1 = 2.
    const int size = slot % kSizes;
    eng::Sprite* body = roundFruit(slot / kSizes + 1, size);
    if (round_ == 1) HideHandIndication();
    TapSound();
    // A hop or the counter's slide would pull it away from the finger.
    standStill(body, sizeScale(size));
    drag_.lift(body, at);
}

// Where the heap's fruits overlap, the one drawn on top is taken: the slot of
// the uppermost ready fruit under the finger, or -1.
int W4_SilhouettesView::slotUnder(eng::Vec2 at) const {
    int top = -1;
    // Relies on children() running in drawing order, back to front. The search does not stop at
    // the first hit, since a later match lies over an earlier one and replaces it.
    for (const eng::Node* drawn : children()) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const eng::Sprite* body = roundFruit(slot / kSizes + 1, slot % kSizes);
            if (drawn == body && body->opacity() == kReady && body->boundingBox().containsPoint(at)) top = slot;
        }
    }
    return top;
}

// A fruit lands on the shadow of slot j as the shadow is drawn.
eng::Rect W4_SilhouettesView::dropArea(int slot) const {
    return boxAround({silhouette(kindOf(round_, slot / kSizes + 1), slot % kSizes)}, *this, kFingerMargin);
}

TouchMap W4_SilhouettesView::touchMap() const {
    TouchMap map;
    for (int row = 1; row <= kRows; ++row) {
        for (int size = 0; size < kSizes; ++size) {
            const std::string name = "row " + std::to_string(row) + " size " + std::to_string(size);
            const eng::Sprite* body = roundFruit(row, size);
            const int slot = kSizes * (row - 1) + size;
            // Placed fruits drop out of the map. The test asks slotUnder, so a fruit covered by
            // another answers only where it is the uppermost.
            if (body->opacity() == kReady)
                map.push_back({"fruit of " + name, [this, slot](eng::Vec2 p) { return slotUnder(p) == slot; }, {body},
                               kPickTouch});
            map.push_back(rectArea("shadow of " + name, dropArea(kSizes * (row - 1) + size),
                                   {silhouette(kindOf(round_, row), size)}, kDropTouch));
        }
    }
    return map;
}

void W4_SilhouettesView::touchMoved(eng::Vec2 at) {
    if (!completed()) drag_.follow(at);
}

void W4_SilhouettesView::touchEnded(eng::Vec2 /*at*/) {
    if (completed()) return;
    eng::Node* body = drag_.release();
    if (!body) return;
    // The drag still reports the fruit as held after release, which is what lets heldFruit name
    // its slot here.
    const int own = heldFruit() - 1;
    for (int slot = 0; slot < kSlots; ++slot) {
        // The whole fruit's box counts, not the finger's position, so one drop can touch several
        // areas.
        if (!body->boundingBox().intersectsRect(dropArea(slot))) continue;
        if (slot == own) {
            placeOnShelf(roundFruit(own / kSizes + 1, own % kSizes), own);
            break;
        }
        PlayOhOh();
    }
    // Reached after a right drop as well, so it relies on accept() in placeOnShelf having settled
    // the drag; otherwise the placed fruit would be sent back. Once a fruit is home, restacking
    // returns it to its layer in the heap.
    drag_.returnHome(counterSpot(own), [this] { stackHeap(); });
}

void W4_SilhouettesView::placeOnShelf(eng::Sprite* body, int slot) {
    const int row = slot / kSizes + 1;
    const int size = slot % kSizes;
    drag_.accept();
    HoldTouchOFF(kRightDropHold);
    PlayPar(slotPoint(slot));
    // Running actions are stopped before the pose is set, or they would go on changing it. The new
    // jump has to start after this for the same reason.
    body->stopAllActions();
    body->setScale(sizeScale(size));
    body->setRotation(0);
    body->setPosition(slotPoint(slot));
    body->setOpacity(kPlaced);
    // Over the silhouettes at 4, but under the heap and the counter, which pass in front.
    body->setLocalZOrder(kPlacedZ);
    JumpAnimation(body);
    eng::Sprite* shadow = silhouette(kindOf(round_, row), size);
    // dropArea is measured from the shadow, so moving it away also takes the filled slot out of
    // later drops: a fruit let go there meets no area and makes no wrong-drop sound.
    shadow->setPosition(kOffScreen);
    shadow->setScale(0);
    playSoundAfterDelay(this, numbered("Fruit", kindId(kindOf(round_, row)), "_Vocal.mp3"), 0);
    ++placed_;
    CheckCompCounter();
}
