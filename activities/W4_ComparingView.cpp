#include "activities/W4_ComparingView.h"

#include <string>

#include "activities/ComparingTables.h"
#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/HintHelper.h"
#include "kit/WaitingChild.h"

namespace {

using namespace eng::act;
using comparing::kRightPan;
using counting::kTrays;

// The three shelf places a tray can stand on, top first.
constexpr counting::TrayHomes kTrayHomes{{{867, 600}, {872, 350}, {879, 104}}};
// The balance: the stand, and the beam that turns about its centre.
constexpr eng::Vec2 kStandAt{240, 439};
constexpr eng::Vec2 kBeamAt{245, 466};
// The pans hang at the beam's ends, in the beam's own space.
constexpr std::array<eng::Vec2, 2> kPansOnBeam{{{7, 77}, {345, 77}}};
// Where the stones rest in the left pan, in the beam's space, bottom first;
// between rounds they wait this far above.
constexpr std::array<eng::Vec2, W4_ComparingView::kStones> kStoneSpots{
    {{7, 96}, {7, 142}, {7, 181}, {7, 213}, {7, 237}}};
constexpr float kStoneRise = 500;
constexpr float kTiltPerStone = 2;  // degrees, the left pan going down
// The right pan's front, drawn over an accepted group while the beam is level.
constexpr eng::Vec2 kPanFrontAt{412, 515};
constexpr eng::Vec2 kPanSeat{410, 535};  // an accepted group in the pan
constexpr eng::Vec2 kCartSeat{346, 33};  // the same group riding in the cart
constexpr eng::Vec2 kShopHome{405, 0};
constexpr float kShopEnterFrom = 700;     // left of its home
constexpr float kShopExitBy = 1400;       // right of its home
// The child behind the cart, in the back picture's space.
constexpr eng::Vec2 kKidOnCart{10, 90};

// Tray opacities: ready to be taken, and taken for the rest of the round.
constexpr int kReady = 255;
constexpr int kTaken = 254;

constexpr int kShelvesZ = 3;

// The balance: the beam behind its stand; on the beam the pans, the stones
// in the left one, and the pans' fronts over both.
constexpr int kBeamZ = 4, kStandZ = 5;
constexpr int kPanZ = 5, kStoneZ = 6, kPanFrontZ = 7;

// Every group is drawn at 0.4 on a tray of "W4_BlankImg.png" at 1.1.
constexpr float kFruitScale = 0.4f;
constexpr float fruitScale(int /*kind*/) { return kFruitScale; }
constexpr float kTrayScale = 1.1f;
constexpr int kTrayZ = 3;
constexpr int kTrayInPanZ = 6;     // over the beam and the stand, under the pan's front
constexpr int kTrayInCartZ = 16;   // between the cart's two pictures

constexpr int kShopBackZ = 15, kShopFrontZ = 17;
constexpr int kKidZ = -1;  // behind the cart's back picture
constexpr ChildLook kKidLook{.scale = 0.9f, .breathScaleY = 0.92f};
constexpr float kShopEnter = 1.5f;
constexpr float kShopExit = 2;
// ResetView puts the cart back at its starting place, so this has to outlast kShopExit: 2.1 s
// against 2 s.
constexpr float kNextRoundAfter = 2.1f;

// Stone j falls 0.3 j s after the round starts, over 0.5 s (0.3 s for three).
constexpr float kStoneGap = 0.3f;
constexpr float kStoneFall = 0.5f;
constexpr float kStoneFallOfThree = 0.3f;

constexpr float kHintSlide = 2;

// A right drop: into the pan while the beam levels, praise, the jump into
// the cart (growing with it), and off the cart goes; input off meanwhile.
constexpr float kWeighHold = 2;
constexpr float kPanScale = 0.8f;
constexpr float kIntoPan = 0.3f;
constexpr float kLevel = 0.3f;
constexpr float kBeforeJump = 0.5f;
constexpr float kJump = 1;
constexpr float kJumpHeight = 300;
constexpr float kCartGrowth = 0.7f;
constexpr float kIntoCartAfter = 0.5f;   // from the jump's start: over the cart's back
constexpr float kCartLeavesAfter = 0.8f;

std::string kidFile(int kid, int pose) {
    return "W4_SHKid" + std::to_string(kid) + "_" + std::to_string(pose) + ".png";
}
constexpr int kRestPose = 1, kBlinkPose = 2;

}  // namespace

void W4_ComparingView::chooseRound() {
    drag_.arm();
    draw_ = counting::drawRounds();
}

void W4_ComparingView::buildPlayField() {
    introTimer_ = makeTimerSprite();
    createSprite(this, "W4_CMPBg.png", kScreenCentre, 1.0f, kShelvesZ);
    addBalance();
    addShops();
    addTrays();
    // Reads draw_ and puts the fruits on trays_, so chooseRound and addTrays must have run before.
    groupFruits_ = counting::addFruitGroups(trays_, draw_, fruitScale);
    counting::startGroupHops(busyMarker(), groupFruits_);
    kidPicture_ = static_cast<int>(eng::deviceRandom() & 3) + 1;  // one of four, for the whole play
    // The child is added to shopBack_ and so rides in and out with the cart.
    kid_ = addWaitingChild(shopBack_, kidFile(kidPicture_, kRestPose), kidFile(kidPicture_, kBlinkPose),
                           kKidOnCart, kKidZ, kKidLook);
}

void W4_ComparingView::addBalance() {
    stand_ = createSprite(this, "W4_CMPWSPart1.png", kStandAt, 1.0f, kStandZ);
    beam_ = createSprite(this, "W4_CMPWSPart2.png", kBeamAt, 1.0f, kBeamZ);
    panFront_ = createSprite(this, "W4_CMPWSPart4.png", kPanFrontAt, 1.0f, kPanFrontZ);
    panFront_->setVisible(false);
    for (eng::Vec2 at : kPansOnBeam) rightPan_ = createSprite(beam_, "W4_CMPWSPart3.png", at, 1.0f, kPanZ);
    for (eng::Vec2 at : kPansOnBeam) createSprite(beam_, "W4_CMPWSPart4.png", at, 1.0f, kPanFrontZ);
    for (int j = 0; j < kStones; ++j) {
        stones_[static_cast<std::size_t>(j)] =
            createSprite(beam_, "W4_CMPStone" + std::to_string(j + 1) + ".png",
                         kStoneSpots[static_cast<std::size_t>(j)] + eng::Vec2{0, kStoneRise}, 1.0f, kStoneZ);
    }
}

void W4_ComparingView::addShops() {
    shopBack_ = createSprite(this, "W4_CMPShop1.png", kShopHome, 1.0f, kShopBackZ);
    shopFront_ = createSprite(this, "W4_CMPShop2.png", kShopHome, 1.0f, kShopBackZ);
    shopFront_->setLocalZOrder(kShopFrontZ);
    for (eng::Sprite* shop : {shopBack_, shopFront_}) shop->setPosition(kShopHome - eng::Vec2{kShopEnterFrom, 0});
}

void W4_ComparingView::addTrays() {
    for (int j = 0; j < kTrays; ++j) {
        trays_[static_cast<std::size_t>(j)] =
            createSprite(this, "W4_BlankImg.png", kTrayHomes[static_cast<std::size_t>(j)], kTrayScale, kTrayZ);
    }
}

void W4_ComparingView::startEntry() {
    roundIndex_ = 0;
    ResetView();
}

void W4_ComparingView::ResetView() {
    panFront_->setVisible(false);
    raiseStones();
    clearTrays();
    GenerateRandomPOS();
    const int n = stonesAsked();
    correctTray_ = counting::correctTrayFor(n);
    // Cleared before the stones fall, or they would land without tilting the beam. The beam itself
    // isn't reset here: weigh has turned it back to 0, so the tilt counts from level.
    weighed_ = false;
    dropStones(n);
    counting::showGroupsOf(groupFruits_, n);
    EnterShop();
}

void W4_ComparingView::raiseStones() {
    for (int j = 0; j < kStones; ++j)
        stone(j)->setPosition(kStoneSpots[static_cast<std::size_t>(j)] + eng::Vec2{0, kStoneRise});
}

void W4_ComparingView::dropStones(int count) {
    const float fall = count == 3 ? kStoneFallOfThree : kStoneFall;
    for (int j = 0; j < count; ++j) {
        stone(j)->runAction(sequence({
            delay(kStoneGap * static_cast<float>(j)),
            moveTo(fall, kStoneSpots[static_cast<std::size_t>(j)]),
            call([this] {
                if (!weighed_) beam_->setRotation(beam_->rotation() - kTiltPerStone);
            }),
        }));
    }
}

void W4_ComparingView::clearTrays() {
    for (eng::Sprite* t : trays_) {
        t->setOpacity(kReady);
        t->setScale(kTrayScale);
        t->setLocalZOrder(kTrayZ);
    }
    counting::hideGroups(groupFruits_);
}

void W4_ComparingView::GenerateRandomPOS() { traySlots_ = counting::placeTrays(trays_, kTrayHomes); }

void W4_ComparingView::EnterShop() {
    for (eng::Sprite* shop : {shopBack_, shopFront_}) {
        shop->setPosition(kShopHome - eng::Vec2{kShopEnterFrom, 0});
        shop->runAction(moveTo(kShopEnter, kShopHome));
    }
}

void W4_ComparingView::ExitShop() {
    // The cart ends 1400 right of its home. The tray below moves by the same distance in the same
    // time, which keeps it in its seat.
    for (eng::Sprite* shop : {shopBack_, shopFront_})
        shop->runAction(moveTo(kShopExit, kShopHome + eng::Vec2{kShopExitBy, 0}));
    // The group rides along in its seat.
    for (eng::Sprite* t : trays_)
        if (t->localZOrder() == kTrayInCartZ) t->runAction(moveBy(kShopExit, {kShopExitBy, 0}));
    runAction(sequence({
        delay(kNextRoundAfter),
        call([this] {
            // The dot comes first so that the completed() check sees it. After the last one the
            // index must not grow, or stonesAsked would read past the drawn order.
            IncreseDotCounter();
            if (completed()) return;
            ++roundIndex_;
            ResetView();
        }),
    }));
}

void W4_ComparingView::DisplayHandIndication() {
    if (hintLayer())
        hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide,
                                            tray(correctTray_)->position(), kRightPan, 0);
}

eng::Rect W4_ComparingView::grabArea(int j) const { return counting::groupArea(tray(j), *this); }

// The right pan as it hangs at the moment: a group's feet set on it are weighed.
eng::Rect W4_ComparingView::dropArea() const { return boxAround({rightPan_}, *this); }

TouchMap W4_ComparingView::touchMap() const {
    TouchMap map;
    for (int j = 0; j < kTrays; ++j)
        if (tray(j)->opacity() == kReady)
            map.push_back(rectArea("tray " + std::to_string(j + 1), grabArea(j), {tray(j)}, kPickTouch));
    map.push_back(rectArea("right pan", dropArea(), {rightPan_}, kDropTouch));
    return map;
}

void W4_ComparingView::onCompleted() {
    panFront_->setVisible(false);
    raiseStones();
    clearTrays();
}

void W4_ComparingView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    counting::liftTrayAt(*this, drag_, trays_, stonesAsked(), at,
                         [](const eng::Sprite* t) { return t->opacity() == kReady; });
}

void W4_ComparingView::touchMoved(eng::Vec2 at) {
    if (!completed()) drag_.follow(at);
}

void W4_ComparingView::touchEnded(eng::Vec2 /*at*/) {
    if (completed()) return;
    const auto onPan = [this](const eng::Sprite* t) { return t->boundingBox().intersectsRect(dropArea()); };
    counting::letGoTray(*this, drag_, trays_, kTrayHomes, traySlots_,
                        {.holds = onPan, .rightTray = correctTray_, .restingZ = kTrayZ},
                        [this](int j) { weigh(j); });
}

void W4_ComparingView::weigh(int j) {
    weighed_ = true;
    PlayPar(kRightPan);
    for (eng::Sprite* t : trays_) t->setOpacity(kTaken);
    eng::Sprite* group = tray(j);
    group->setScale(kPanScale);
    group->runAction(moveTo(kIntoPan, kPanSeat));
    beam_->runAction(sequence({
        rotateTo(kLevel, 0),
        call([this, group] {
            group->setLocalZOrder(kTrayInPanZ);
            panFront_->setVisible(true);
            AppreciateActivity();
        }),
        delay(kBeforeJump),
        call([group] {
            group->runAction(spawn({
                jumpTo(kJump, kCartSeat, kJumpHeight, 1),
                scaleTo(kJump, group->scale() + kCartGrowth),
            }));
        }),
        delay(kIntoCartAfter),
        call([group] { group->setLocalZOrder(kTrayInCartZ); }),
        delay(kCartLeavesAfter),
        call([this] { ExitShop(); }),
    }));
    HoldTouchOFF(kWeighHold);
}
