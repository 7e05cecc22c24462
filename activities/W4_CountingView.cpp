#include "activities/W4_CountingView.h"

#include <string>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/HintHelper.h"
#include "kit/WaitingChild.h"

namespace {

using namespace eng::act;
using counting::kTrays;

// The three shelf slots a tray can stand on, top first.
constexpr counting::TrayHomes kTrayHomes{
    {{742, 570.5f}, {742, 390}, {742, 186.5f}}};
// Where the child stands, and the invisible target at its mouth.
constexpr eng::Vec2 kKidHome{101, -146};
constexpr eng::Vec2 kDropZoneAt{128.6f, 257.02f};

constexpr int kSceneZ = 3;
constexpr int kDoorZ = 4;         // the closed door, and the digits over the bubble
constexpr int kDropZoneZ = -30;   // behind the background
constexpr float kDropZoneScaleX = 1.3f;
constexpr float kDropZoneScaleY = 0.5f;

// Each plate sits 10 under its tray's home.
constexpr std::array<eng::Vec2, kTrays> kPlates{{{742, 560.5f}, {742, 380}, {742, 176.5f}}};

// A touch takes a tray within this box around the tray's position.

// Kinds 1..9 and 11 stand at 0.6; the others are bigger pictures and stand at 0.4.
constexpr float kLargeFruitScale = 0.6f;
constexpr float kSmallFruitScale = 0.4f;
constexpr float fruitScale(int kind) {
    return kind <= 9 || kind == 11 ? kLargeFruitScale : kSmallFruitScale;
}

// The children wait 1000 left of their spot, and leave to 700 left of it.
constexpr float kKidWaitingShift = -1000;
constexpr float kKidLeftShift = -700;
constexpr float kKidWalk = 0.5f;

constexpr eng::Vec2 kNumberAt{305, 570.13f};
constexpr eng::Vec2 kBubbleAt{280, 570.13f};
constexpr float kBubbleScale = 1.3f;  // mirrored, so its tail points at the child
constexpr float kDoorOpensAfter = 1;

constexpr float kHintSlide = 2;

// A right tray: input off, a short wait, the tray shrinks while the child
// munches, a sparkle, then the child walks out.
constexpr float kEatHold = 1.2f;
constexpr float kEatPause = 0.2f;
constexpr float kEatTime = 0.8f;
constexpr float kExitPause = 0.15f;

std::string kidFile(int kid, int pose) {
    return "W4_CONKid" + std::to_string(kid) + "_" + std::to_string(pose) + ".png";
}
constexpr int kRestPose = 1, kEatPose = 2, kBlinkPose = 3;

}  // namespace

void W4_CountingView::chooseRound() {
    drag_.arm();  // from the start a release sends the tray home unless it is eaten
    draw_ = counting::drawRounds();
}

void W4_CountingView::buildPlayField() {
    introTimer_ = makeTimerSprite();
    dropZone_ = makeHitBox(kDropZoneAt, kDropZoneScaleX, kDropZoneScaleY, kDropZoneZ);
    openFridge_ = createSprite(this, "W4_CONFridge2.png", kScreenCentre, 1.0f, kSceneZ);
    for (eng::Vec2 at : kPlates) createSprite(this, "W4_CONPlate.png", at, 1.0f, kSceneZ);
    closedFridge_ = createSprite(this, "W4_CONFridge1.png", kScreenCentre, 1.0f, kDoorZ);
    closedFridge_->setOpacity(0);
    for (int j = 0; j < kTrays; ++j) {
        trays_[static_cast<std::size_t>(j)] = makeHitBox(kTrayHomes[static_cast<std::size_t>(j)], 1.0f, kSceneZ);
        tray(j)->setOpacity(0);
    }
    groupFruits_ = counting::addFruitGroups(trays_, draw_, fruitScale);
    counting::startGroupHops(busyMarker(), groupFruits_);
    addKids();
    bubble_ = createSprite(this, "W4_ThinkingBubble.png", kBubbleAt, -kBubbleScale, kBubbleScale,
                           kSceneZ);
    bubble_->setOpacity(0);
}

void W4_CountingView::addKids() {
    for (int k = 1; k <= kKids; ++k) {
        kids_[static_cast<std::size_t>(k - 1)] =
            addWaitingChild(this, kidFile(k, kRestPose), kidFile(k, kBlinkPose),
                            {kKidHome.x + kKidWaitingShift, kKidHome.y}, kSceneZ);
        numberSprites_[static_cast<std::size_t>(k - 1)] = createSprite(
            this, "W4_CONNumber" + std::to_string(k) + ".png", kNumberAt, 1.0f, kDoorZ);
        numberSprite(k)->setOpacity(0);
    }
}

void W4_CountingView::startEntry() {
    CloseFridge();
    roundIndex_ = 0;
    ResetView();
}

void W4_CountingView::ResetView() {
    for (eng::Sprite* t : trays_) t->setScale(1);
    GenerateRandomPOS();
    const int n = askedNumber();
    counting::showGroupsOf(groupFruits_, n);
    correctTray_ = counting::correctTrayFor(n);
    roundOver_ = false;
    KidEnter();
}

void W4_CountingView::GenerateRandomPOS() { traySlots_ = counting::placeTrays(trays_, kTrayHomes); }

void W4_CountingView::KidEnter() {
    kidPicture_ = static_cast<int>(eng::deviceRandom() % kKids) + 1;
    kid(kidPicture_)->runAction(sequence({
        backOut(moveTo(kKidWalk, kKidHome)),
        call([this] { LetterEffect(); }),
    }));
}

void W4_CountingView::LetterEffect() {
    bubble_->setOpacity(255);
    eng::Sprite* digit = numberSprite(askedNumber());
    digit->setOpacity(255);
    digit->runAction(sequence({
        delay(kDoorOpensAfter),
        call([this, asked = stepsBegun()] {
            OpenFridge();
            if (roundIndex_ == 0) offerHint(asked);
        }),
    }));
}

void W4_CountingView::KidExit() {
    bubble_->setOpacity(0);
    // A round solved before its door opened must not open it (nor bring the
    // first hint) as this child leaves or the next one comes in.
    for (eng::Sprite* digit : numberSprites_) {
        digit->stopAllActions();
        digit->setOpacity(0);
    }
    CloseFridge();
    kid(kidPicture_)->runAction(sequence({
        backOut(moveTo(kKidWalk, {kKidHome.x + kKidLeftShift, kKidHome.y})),
        call([this] {
            if (completed()) return;
            ++roundIndex_;
            ResetView();
        }),
    }));
}

void W4_CountingView::OpenFridge() {
    openFridge_->setOpacity(255);
    closedFridge_->setOpacity(0);
}

void W4_CountingView::CloseFridge() {
    openFridge_->setOpacity(0);
    closedFridge_->setOpacity(255);
}

void W4_CountingView::DisplayHandIndication() {
    if (hintLayer())
        hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide,
                                            tray(correctTray_)->position(), dropZone_->position(), 0);
}

int W4_CountingView::selectedTray() const { return counting::trayNumber(trays_, drag_.held()); }

void W4_CountingView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    if (!roundOver_) counting::liftTrayAt(*this, drag_, trays_, askedNumber(), at);
}

TouchMap W4_CountingView::touchMap() const {
    TouchMap map;
    for (int j = 0; j < kTrays; ++j)
        map.push_back(rectArea("tray " + std::to_string(j + 1), counting::groupArea(tray(j), *this), {tray(j)},
                               kPickTouch));
    map.push_back({"child", [this](eng::Vec2 p) { return onFigure(*kid(kidPicture_), kTallChildFigure, p); },
                   {kid(kidPicture_)}, kDropTouch});
    return map;
}

void W4_CountingView::touchMoved(eng::Vec2 at) {
    if (!completed()) drag_.follow(at);
}

// A group is eaten by the child it is brought onto, as the child is drawn:
// the held tray stands under the finger.
void W4_CountingView::touchEnded(eng::Vec2 /*at*/) {
    if (completed()) return;
    const auto onChild = [this](const eng::Sprite* t) {
        return onFigure(*kid(kidPicture_), kTallChildFigure, t->position());
    };
    counting::letGoTray(*this, drag_, trays_, kTrayHomes, traySlots_,
                        {.holds = onChild, .rightTray = correctTray_, .restingZ = kSceneZ},
                        [this](int j) { eat(j); });
}

void W4_CountingView::eat(int j) {
    roundOver_ = true;
    HoldTouchOFF(kEatHold);
    eng::Sprite* eaten = tray(j);
    eaten->stopAllActions();
    eaten->setPosition(dropZone_->position());
    eaten->setLocalZOrder(kSceneZ);
    kid(kidPicture_)->setTexture(kidFile(kidPicture_, kEatPose));
    eatSound_.start("W4_Eat.mp3");
    eaten->runAction(sequence({
        delay(kEatPause),
        scaleTo(kEatTime, 0),
        call([this] {
            PlayPar(dropZone_->position());
            eatSound_.stop();
            kid(kidPicture_)->setTexture(kidFile(kidPicture_, kRestPose));
        }),
        delay(kExitPause),
        call([this] {
            KidExit();
            IncreseDotCounter();
        }),
    }));
}
