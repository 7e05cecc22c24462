#include "activities/W4_ShapeView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "kit/Cloud.h"
#include "kit/DistinctDraw.h"
#include "kit/FruitCharacter.h"

namespace {

using namespace eng::act;
using tracing::kDropSpot;
using tracing::kValveSpot;

constexpr std::array<W4_ShapeView::Shape, W4_ShapeView::kShapeCount> kShapes{{
    {6, 3, 0.6f, "W4_ShapeSound1.mp3",
     {{{109, 330}, {242, 331}, {382, 330}}}, {{{112, 335}, {245, 335}, {382, 335}}},
     {1, 2, 3}, {{{642, 160}, {523, 160}, {275, 160}}}, {975.64f, 522}},
    {27, 3, 1, "W4_ShapeSound2.mp3",
     {{{110, 332}, {246, 332}, {384, 332}}}, {{{112, 335}, {245, 335}, {382, 335}}},
     {1, 2, 3}, {{{656, 174}, {522, 174}, {254, 174}}}, {955, 652}},
    {28, 2, 1, "W4_ShapeSound3.mp3",
     {{{120, 331}, {326, 335}}}, {{{121, 335}, {335, 335}}},
     {4, 5}, {{{570, 170}, {255, 170}}}, {971, 644}},
}};

constexpr std::array<eng::Vec2, W4_ShapeView::kShowerCount> kShowers{{
    {104, 676}, {229, 693}, {380, 693}, {108, 665}, {319, 688},
}};

// Along each outline, in tracing order.
constexpr std::array<std::array<eng::Vec2, W4_ShapeView::kCheckpointCount>, W4_ShapeView::kShapeCount> kCheckpoints{{
    {{{905, 493}, {894, 445}, {868, 406}, {832, 378}, {790, 359}, {742, 357},
      {696, 372}, {657, 398}, {630, 440}, {617, 486}, {622, 542}, {648, 588},
      {686, 624}, {736, 640}, {786, 642}, {832, 625}, {868, 599}, {892, 560}}},
    {{{846, 636}, {858, 591}, {871, 545}, {883, 503}, {894, 457}, {898, 420},
      {854, 419}, {811, 420}, {767, 420}, {724, 419}, {679, 422}, {640, 422},
      {653, 470}, {666, 516}, {679, 563}, {695, 621}, {747, 646}, {785, 647}}},
    {{{885, 631}, {886, 580}, {888, 524}, {888, 478}, {883, 423}, {833, 421},
      {779, 421}, {727, 423}, {669, 426}, {661, 483}, {661, 535}, {660, 590},
      {663, 639}, {707, 644}, {747, 643}, {784, 645}, {808, 643}, {832, 644}}},
}};

constexpr eng::Vec2 kShapeSpot{562, 384};  // pipe, outline and water pictures
constexpr int kWaterZ = 2;
constexpr int kPaintZ = 3;
constexpr int kPipeZ = 4;
constexpr int kShadowZ = 2;
constexpr int kGroundFruitZ = 5;
constexpr int kRiderZ = 3;
constexpr int kCheckpointZ = -5;  // behind the background: hit boxes only
constexpr float kCheckpointScale = 0.5f;
constexpr int kDropZ = 10;
// Where the trolley's picture draws it, from its left edge.
constexpr float kTrolleyDrawnFrom = 132, kTrolleyDrawnTo = 1140;
constexpr float kDropScaleX = 7, kDropScaleY = 1.5f;
constexpr int kShowerZ = 6;
constexpr int kHandZ = 10;

// Opacities that carry state.
constexpr int kReady = 255;
// allPainted and paintFromTouch compare with this exact value, so a checkpoint's opacity must not
// be faded or changed for looks.
constexpr int kPainted = 150;
// One below kReady: the eye sees no difference, but touchBegan refuses a second tap on the valve.
constexpr int kValveTurning = 254;

// The valve turns three times; the bubble then climbs to the pipe.
constexpr float kValveTurnTime = 0.5f;
constexpr unsigned kValveTurns = 3;
constexpr float kBubbleRiseTime = 1;
// The rise runs as the bubble's own action, which the valve's sequence does not wait for. This
// wait must match kBubbleRiseTime, or painting opens before the bubble arrives.
constexpr float kBubbleRiseWait = 1;

// A stroke paints a checkpoint whose box meets this square round the finger.
constexpr float kFingerBox = 20;
constexpr float kBrushScale = 2;
// Stamps farther than this from the finger (which is on the outline) all
// fall outside the paint layer, however far the previous point lay.
constexpr float kBrushReach = 1344;  // the layer's diagonal and a stamp
constexpr eng::Vec2 kFilledSparkle{760, 499};

// The water runs along the top pipe to the showers; the fruits drop 2 s later.
constexpr eng::Vec2 kStreamFrom{764, 716};
constexpr eng::Vec2 kStreamTo{121, 724};
constexpr float kStreamTime = 2;
constexpr float kFruitDropWait = 2;

// The hand taps the valve, then runs along the outline once every 1.9 s.
constexpr float kHandPulse = 1.1f;
constexpr float kHandPulseHalf = 0.15f;
constexpr float kTraceStep = 0.1f;
constexpr float kTraceHop = 0.01f;
// Must outlast the last hop of a trace, which begins at 0.1 s times the last checkpoint index;
// otherwise two traces would pull the hand about at once.
constexpr float kTraceCycle = 1.9f;

constexpr CloudDrift kCloud{.every = 5, .seconds = 10, .z = 3};

eng::Sprite* hiddenFruit(const W4_ShapeView::Shape& s, eng::Node* parent, eng::Vec2 at, int z) {
    return getHiddenFruit(s.fruitId, parent, at, s.fruitScale, z);
}

}  // namespace

const W4_ShapeView::Shape& W4_ShapeView::shape() const {
    return kShapes[static_cast<std::size_t>(currentShape_ - 1)];
}

void W4_ShapeView::chooseRound() {
    reseedFromClock();
    const auto drawn = distinctDraw(kShapeCount, kShapeCount);
    // Shapes count from 1, as in the picture names; kShapes and parts_ are read at shape - 1.
    std::transform(drawn.begin(), drawn.end(), shapeOrder_.begin(), [](int shape) { return shape + 1; });
    roundIndex_ = 0;
    hintEnabled_ = true;
}

void W4_ShapeView::buildPlayField() {
    water_ = createSprite(this, "W4_SVWater3.png", kShapeSpot, 1.0f, kWaterZ);
    water_->setOpacity(0);
    paint_ = eng::RenderTexture::create(1024, 768);
    paint_->setPosition(kScreenCentre);
    addChild(paint_, kPaintZ);
    pipe_ = createSprite(this, "W4_SVPipe3.png", kShapeSpot, 1.0f, kPipeZ);
    outline_ = createSprite(this, "W4_SVShape3.png", kShapeSpot, 1.0f, kPipeZ);
    valve_ = createSprite(this, "W4_SVRedPipeRound.png", kValveSpot, 1.0f, kPipeZ);
    bubble_ = createSprite(this, "W4_SVBubble.png", kValveSpot, 1.0f, kPipeZ);

    trolley_.build(this, kGreenTrolley);
    for (int shape = 1; shape <= kShapeCount; ++shape) buildShapeParts(shape);
    for (eng::Sprite*& checkpoint : checkpoints_)
        checkpoint = makeHitBox(kOffScreen, kCheckpointScale, kCheckpointZ);

    dropRegion_ = makeHitBox(kDropSpot, kDropScaleX, kDropScaleY, kDropZ);
    dropRegion_->setOpacity(0);
    for (std::size_t k = 0; k < showers_.size(); ++k) {
        showers_[k] = eng::ParticleEmitter::create("W4_SVShowerPar.plist");
        showers_[k]->setPosition(kShowers[k]);
        addChild(showers_[k], kShowerZ);
        showers_[k]->stop();
    }
    hand_ = createSprite(this, "HandIndication.png", kOffScreen, 1.0f, kHandZ);
    hand_->setAnchorPoint({0, 1});
}

// Every shape brings its own fruits, their shadows and their places on the trolley.
void W4_ShapeView::buildShapeParts(int shapeNumber) {
    const Shape& s = kShapes[static_cast<std::size_t>(shapeNumber - 1)];
    ShapeParts& p = parts_[static_cast<std::size_t>(shapeNumber - 1)];
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.fruitCount); ++k) {
        p.shadows[k] = createSprite(this, "W4_SVFruitShadow.png", s.shadows[k], 1.0f, kShadowZ);
        p.shadows[k]->setOpacity(0);

        // Ground fruits stand on the ledge; riders keep their centre anchor,
        // which sets them down on the trolley's deck.
        p.ground[k] = hiddenFruit(s, this, s.ground[k], kGroundFruitZ);
        p.ground[k]->setAnchorPoint({0.5f, 0});
        // As a child of the trolley's body the rider is placed relative to it and travels with it.
        p.onTrolley[k] = hiddenFruit(s, trolley_.body(), s.onTrolley[k], kRiderZ);
    }
}

void W4_ShapeView::startEntry() {
    keepCloudsComing(this, kCloud, [this] { SVCloudEffect(); });
    roundIndex_ = 0;
    ResetView();
}

void W4_ShapeView::SVCloudEffect() { driftCloud(this, kCloud); }

// Brings back the state a round starts from. The order matters at the end: currentShape_ must be
// set before DisplayShape picks the textures and checkpoints, and currentStep_ before
// DisplayHandIndication picks the hint.
void W4_ShapeView::ResetView() {
    for (eng::Sprite* checkpoint : checkpoints_) checkpoint->setOpacity(kReady);
    currentStep_ = kValveStep;
    placedCount_ = 0;
    water_->setOpacity(0);
    valve_->setOpacity(kReady);
    bubble_->setPosition(kValveSpot);
    for (eng::ParticleEmitter* shower : showers_) shower->stop();
    // buildShapeParts fills just the first fruitCount slots of a shape, so a rider slot can be
    // null.
    for (const ShapeParts& p : parts_)
        for (eng::Sprite* rider : p.onTrolley)
            if (rider) rider->setVisible(false);
    currentShape_ = shapeOrder(roundIndex_);
    DisplayShape();
    DisplayHandIndication();
}

void W4_ShapeView::DisplayShape() {
    pipe_->setTexture(numbered("W4_SVPipe", currentShape_, ".png"));
    outline_->setTexture(numbered("W4_SVShape", currentShape_, ".png"));
    water_->setTexture(numbered("W4_SVWater", currentShape_, ".png"));
    // Full opacity already, yet unseen under the paint layer: each wiped hole then shows water at
    // once.
    water_->setOpacity(kReady);
    // The paint layer becomes a copy of the background, hiding the water. It
    // is drawn in unsqueezed design space, the space of the touches.
    const float squeeze = scaleX();
    setScaleX(1);
    // finishPainting empties the layer, so it has to be filled again for each shape.
    paint_->draw(background());
    setScaleX(squeeze);
    const auto& places = kCheckpoints[static_cast<std::size_t>(currentShape_ - 1)];
    for (std::size_t k = 0; k < places.size(); ++k) checkpoints_[k]->setPosition(places[k]);
}

void W4_ShapeView::DisplayHandIndication() {
    if (!hintEnabled_) return;
    // There is no hint for loading, so a call during that step changes nothing.
    if (currentStep_ != kValveStep && currentStep_ != kPaintStep) return;
    // The previous hint repeats forever and would go on moving the hand beside the new one.
    hand_->stopAllActions();
    hand_->setOpacity(kReady);
    if (currentStep_ == kValveStep) {
        hand_->setPosition(valve_->position());
        hand_->runAction(repeatForever(
            sequence({scaleTo(kHandPulseHalf, kHandPulse), scaleTo(kHandPulseHalf, 1)})));
        return;
    }
    hand_->setPosition(checkpoint(0)->position());
    hand_->runAction(repeatForever(sequence({call([this] { traceOutline(); }), delay(kTraceCycle)})));
}

// Queues one delayed hop per checkpoint, all at once: checkpoint 3 is due after 0.3 s. A hop takes
// 0.01 s and they start 0.1 s apart, so they do not overlap. Since they all run on the hand,
// HideHandIndication cancels the waiting ones too.
void W4_ShapeView::traceOutline() {
    for (int k = 0; k < kCheckpointCount; ++k) {
        hand_->runAction(sequence({delay(kTraceStep * static_cast<float>(k)),
                                   moveTo(kTraceHop, checkpoint(k)->position())}));
    }
}

void W4_ShapeView::HideHandIndication() {
    hand_->stopAllActions();
    hand_->setOpacity(0);
}

// --- step 1: the valve ---------------------------------------------------------

void W4_ShapeView::StartProcess() {
    // Three turns of 0.5 s and a 1 s rise open the painting 2.5 s after the tap. Until then the
    // step is still the valve's, and the valve's opacity blocks another start.
    valve_->runAction(sequence({
        repeat(rotateBy(kValveTurnTime, 360), kValveTurns),
        call([this] { bubble_->runAction(moveTo(kBubbleRiseTime, shape().bubbleTarget)); }),
        delay(kBubbleRiseWait),
        call([this] {
            // Set before the hint call, which chooses between the valve pulse and the outline
            // trace by this step.
            currentStep_ = kPaintStep;
            DisplayHandIndication();
        }),
    }));
}

// --- step 2: painting ------------------------------------------------------------

void W4_ShapeView::paintFromTouch(eng::Vec2 at) {
    // A square centred on the finger: a touch at (100, 200) gives x 90 to 110 and y 190 to 210.
    const eng::Rect finger{at.x - kFingerBox / 2, at.y - kFingerBox / 2, kFingerBox, kFingerBox};
    bool painted = false;
    // Checkpoint 1 takes only a touch that begins on it: strokes follow the outline from there.
    for (int k = 1; k < kCheckpointCount; ++k) {
        if (!checkpoint(k)->boundingBox().intersectsRect(finger)) continue;
        // A checkpoint can be painted only after the one before it, so skipping ahead has no
        // effect. Going upwards lets a single touch take several neighbours. Checkpoints already
        // painted are accepted again, so the brush keeps wiping when a stroke goes back over them.
        if (checkpoint(k - 1)->opacity() != kPainted) continue;
        checkpoint(k)->setOpacity(kPainted);
        painted = true;
        trail()->setPosition(at);
        previousPoint_ = previousTouchPoint();
        drawBrushLine(at, previousPoint_);
    }
    if (painted && allPainted()) finishPainting();
}

// Stamps one unit apart from the finger back to where it was, each wiping
// its round hole into the paint layer.
void W4_ShapeView::drawBrushLine(eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 span = to - from;
    const float distance = std::hypot(span.x, span.y);
    // A move of one unit or less leaves no stamp, which also keeps the division by distance below
    // away from zero.
    if (!(distance > 1)) return;
    // Lets go of the previous line's stamps; the new ones stay held here after the method returns.
    brushStamps_.clear();
    // A distance of 300.7 gives 300 stamps. The cap is applied before the cast, so a huge jump of
    // the finger can neither overflow the int nor create endless sprites.
    const int count = static_cast<int>(std::min(std::floor(distance), kBrushReach));
    for (int k = 0; k < count; ++k) {
        eng::Sprite* stamp = eng::Sprite::create("W4_Brush.png");
        stamp->setScale(kBrushScale);
        stamp->setBlend(eng::Blend::Multiply);
        // For a distance of 4 the stamps sit at 0, 1/4, 1/2 and 3/4 of the span; the far end
        // itself gets none.
        stamp->setPosition(from + span * (static_cast<float>(k) / distance));
        stamp->setRotation(static_cast<float>(eng::deviceRandom() % 360));
        brushStamps_.emplace_back(stamp);
        paint_->draw(stamp);
    }
}

bool W4_ShapeView::allPainted() const {
    return std::all_of(checkpoints_.begin(), checkpoints_.end(),
                       [](const eng::Sprite* c) { return c->opacity() == kPainted; });
}

// Clearing the layer to transparent uncovers whatever water the brush missed. Zeroing
// selectedItem_ makes touchMoved and touchEnded ignore the finger that is still down, so the
// finished stroke does not turn into a drag in the new step.
void W4_ShapeView::finishPainting() {
    paint_->clear({0, 0, 0, 0});
    trail()->stop();
    currentStep_ = kLoadStep;
    selectedItem_ = 0;
    PlayPar(kFilledSparkle);
    water_->setOpacity(kReady);
    StartProcess2();
}

// --- step 3: water, fruits and the trolley -------------------------------------------

void W4_ShapeView::StartProcess2() {
    // The same bubble now rides the top pipe for 2 s; the showers and trolley start when it
    // arrives, and the fruits appear 2 s after that.
    bubble_->setPosition(kStreamFrom);
    bubble_->runAction(sequence({
        moveTo(kStreamTime, kStreamTo),
        call([this] {
            restartShowers();
            EnterTrolly();
        }),
        delay(kFruitDropWait),
        call([this] {
            const ShapeParts& p = parts(currentShape_);
            // Being visible is what makes a fruit pickable: pickFruits passes over hidden ones, so
            // touches during the water's run find nothing.
            for (int k = 0; k < shape().fruitCount; ++k) p.ground.at(slot(k))->setVisible(true);
            restartShowers();
            for (int k = 0; k < shape().fruitCount; ++k) p.shadows.at(slot(k))->setOpacity(kReady);
            currentStep_ = kLoadStep;
            DisplayHandIndication();
        }),
    }));
}

// The shape's table numbers its showers from 1, hence the - 1. Entry k belongs to fruit k, which
// lets loadFruit stop just that one.
void W4_ShapeView::restartShowers() {
    for (int k = 0; k < shape().fruitCount; ++k)
        shower(shape().showers.at(slot(k)) - 1)->restart();
}

void W4_ShapeView::EnterTrolly() { trolley_.EnterTrolly(); }

void W4_ShapeView::ExitTrolly() {
    // From the first full trolley on, DisplayHandIndication returns at once, so later shapes come
    // without a hand.
    hintEnabled_ = false;
    trolley_.ExitTrolly([this] {
        IncreseDotCounter();
        // Leaves before roundIndex_ moves on, so no further shape is set up once the game is
        // complete.
        if (completed()) return;
        ++roundIndex_;
        ResetView();
    });
}

void W4_ShapeView::RotateWheel() { trolley_.RotateWheel(); }
void W4_ShapeView::StopWheel() { trolley_.StopWheel(); }

// The valve while it waits to be turned; once the water has run off, the
// fruits on the ground and the trolley they are loaded onto.
TouchMap W4_ShapeView::touchMap() const {
    TouchMap map;
    if (currentStep_ == kValveStep && valve_->opacity() == kReady)
        map.push_back(pictureArea("valve", *valve_, *this, kPickTouch));
    if (currentStep_ != kLoadStep) return map;
    for (int k = 0; k < shape().fruitCount; ++k) {
        const eng::Sprite* fruitBody = groundFruit(currentShape_, k);
        if (fruitBody->isVisible())
            map.push_back(pictureArea("ground fruit " + std::to_string(k + 1), *fruitBody, *this, kPickTouch));
    }
    map.push_back(rectArea("trolley", loadingArea(), {trolley_.body()}, kDropTouch));
    return map;
}

// A fruit is loaded when let go anywhere on the trolley as it is drawn at
// rest: its picture runs past the trolley at both ends, so those are cut off.
eng::Rect W4_ShapeView::loadingArea() const {
    const eng::Rect body = trolley_.atRest(trolley_.body()->boundingBox());
    return {body.minX() + kTrolleyDrawnFrom, body.minY(), kTrolleyDrawnTo - kTrolleyDrawnFrom, body.size.height};
}

void W4_ShapeView::pickFruits(eng::Vec2 at) {
    // Testing does not stop at a hit: where two overlap, the last one is held.
    for (int k = 0; k < shape().fruitCount; ++k) {
        eng::Sprite* fruitBody = groundFruit(currentShape_, k);
        if (!fruitBody->isVisible() || !fruitBody->boundingBox().containsPoint(at)) continue;
        playSoundAfterDelay(this, shape().voice, 0);
        TapSound();
        // Stored one higher than the index, because 0 means that nothing is held.
        selectedItem_ = k + 1;
        drag_.lift(fruitBody, at);
        shadow(currentShape_, k)->setOpacity(0);
    }
}

void W4_ShapeView::dropFruit() {
    const int k = selectedItem_ - 1;
    eng::Node* fruitBody = drag_.release();
    if (!fruitBody) return;
    if (fruitBody->boundingBox().intersectsRect(loadingArea())) {
        loadFruit(k);
        return;
    }
    // No wrong drop here: it only goes back under its shower, which keeps running.
    eng::Sprite* itsShadow = shadow(currentShape_, k);
    drag_.returnHome(shape().ground.at(slot(k)), [this, fruitBody, itsShadow] {
        fruitBody->setLocalZOrder(kGroundFruitZ);
        itsShadow->setOpacity(kReady);
        selectedItem_ = 0;
    });
}

void W4_ShapeView::loadFruit(int k) {
    shower(shape().showers.at(slot(k)) - 1)->stop();
    drag_.accept();
    // The place on the trolley goes by how many are loaded, not by which fruit it is: if fruit 2
    // comes first, it still takes place 0.
    eng::Sprite* rider = trolleyFruit(currentShape_, placedCount_);
    rider->setVisible(true);
    JumpAnimation(rider);
    ++placedCount_;
    groundFruit(currentShape_, k)->setVisible(false);
    // The count has already gone up, so the first fruit loaded plays "W4_1.mp3".
    playSoundAfterDelay(this, numbered("W4_", placedCount_, ".mp3"), 0);
    PlayPar(dropRegion_->position());
    selectedItem_ = 0;
    if (placedCount_ == shape().fruitCount) {
        // Starts the next load from zero before the trolley leaves.
        placedCount_ = 0;
        ExitTrolly();
    }
}

// --- touches -----------------------------------------------------------------------

void W4_ShapeView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    switch (currentStep_) {
        case kValveStep:
            if (valve_->boundingBox().containsPoint(at) && valve_->opacity() == kReady) {
                TapSound();
                HideHandIndication();
                valve_->setOpacity(kValveTurning);
                StartProcess();
            }
            break;
        case kPaintStep:
            // A touch that begins on a checkpoint paints it even if the one before is unpainted,
            // so a stroke can also be started midway. With no stop at the first hit, overlapping
            // boxes are painted together.
            for (int k = 0; k < kCheckpointCount; ++k) {
                if (!checkpoint(k)->boundingBox().containsPoint(at)) continue;
                checkpoint(k)->setOpacity(kPainted);
                trail()->setPosition(at);
                trail()->restart();
                // For painting it matters only that this is not 0: that lets touchMoved pass the
                // stroke on.
                selectedItem_ = k + 1;
                HideHandIndication();
            }
            break;
        case kLoadStep:
            pickFruits(at);
            break;
        default:
            break;
    }
}

void W4_ShapeView::touchMoved(eng::Vec2 at) {
    if (completed() || selectedItem_ == 0) return;
    // Tested before painting, so the move that completes the outline and changes the step is not
    // also taken as a drag.
    if (currentStep_ == kLoadStep) drag_.follow(at);
    if (currentStep_ == kPaintStep) paintFromTouch(at);
}

void W4_ShapeView::touchEnded(eng::Vec2 /*at*/) {
    if (completed() || selectedItem_ == 0) return;
    // A stroke that stops keeps selectedItem: the next one may start anywhere.
    if (currentStep_ == kPaintStep) trail()->stop();
    // Lifting the finger decides the drop: loaded if the fruit meets the drop region, sent home if
    // not.
    if (currentStep_ == kLoadStep) dropFruit();
}
