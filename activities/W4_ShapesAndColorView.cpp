#include "activities/W4_ShapesAndColorView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "kit/DistinctDraw.h"
#include "kit/Eating.h"
#include "kit/HintHelper.h"
#include "kit/SlideInTurn.h"
#include "kit/WaitingChild.h"

namespace {

using namespace eng::act;
using namespace biscuits;

constexpr int kShapes = 4;

constexpr eng::Vec2 kPlateAt{369.99f, 553.98f};
constexpr float kOnPlateScale = 0.8f;
constexpr float kConeScale = 0.8f;
// Cones wait, and go when every biscuit is iced, this far right of home.
constexpr eng::Vec2 kConeAway{1000, 0};

// Child d (index 0..2) stands on its feet at its rest point and eats at its
// mouth; it waits 1000 below until the biscuits are baked.
constexpr std::array<eng::Vec2, kChildren> kRestPoints{{{192, -50}, {492, -50}, {792, -50}}};
constexpr std::array<eng::Vec2, kChildren> kMouths{{{190.56f, 149.5f}, {473.62f, 147.46f}, {793.14f, 171.01f}}};
constexpr eng::Vec2 kChildWaiting{0, -1000};
// Child d as drawn on its picture, in pixels from the lower-left corner (the
// canvases leave room above the heads).
constexpr std::array<eng::Rect, kChildren> kChildFigures{{{8, 0, 224, 302}, {6, 0, 196, 288}, {4, 0, 234, 322}}};
// The wished-for biscuit on each child, from the middle of its picture.
constexpr std::array<eng::Vec2, kChildren> kWishOffsets{{{0, -75}, {5, -90}, {0, -75}}};
constexpr float kWishScale = 0.4f;
// The tip and the mouths are hit boxes of the timer picture at this scale.
constexpr float kMarkerScale = 0.7f;

// The child each biscuit is for: one for the first, three for the second,
// two for the third.
constexpr std::array<int, kBiscuits> kBiscuitChild{1, 2, 0, 1, 2, 1};

// The dough flattens as the pin rolls over it: at these counts of pin moves
// over the dough it takes the next picture, and after the last it is flat.
struct RollStage {
    int movesBefore;
    const char* picture;
};
constexpr std::array<RollStage, 4> kRollStages{{
    {14, "W4_SACDouge2.png"}, {29, "W4_SACDouge3.png"}, {44, "W4_SACDouge4.png"}, {59, "W4_SACDouge6.png"},
}};
constexpr const char* kFlatDough = "W4_SACDouge7.png";

// Shapes 1..4 and colours 1..3, said when their cutter or cone is taken.
constexpr std::array<const char*, kShapes> kShapeVoices{"Star.mp3", "Heart.mp3", "Bear.mp3", "Round.mp3"};
constexpr std::array<const char*, kChildren> kColourVoices{"Red.mp3", "Blue.mp3", "purple.mp3"};

// The iced biscuit of a shape and a colour, also a child's wish.
inline std::string icedPicture(int shape, int colour) {
    return "W4_SACShapeColor" + std::to_string(shape) + "_" + std::to_string(colour) + ".png";
}

constexpr int kTableZ = 1;     // board, dough, plate, pin, children
constexpr int kBiscuitZ = 2;
constexpr int kToolZ = 3;      // cutters and cones, and biscuits back on the plate
constexpr int kWishZ = 1;      // on the child
constexpr int kMarkerZ = -20;  // behind the background: hit boxes only
constexpr int kSmokeZ = 15;
constexpr int kBiscuitTag = 20;
constexpr int kEatenTag = 3;

// Opacities that carry state.
constexpr int kReady = 255;
// One below full opacity looks the same to the eye but lets a plain comparison tell treated
// biscuits from waiting ones.
constexpr int kDone = 254;  // cut in step 2, iced in step 4

constexpr float kHintSlide = 2;

// The oven: input waits, the smoke rises after half a second and the
// biscuits come out baked a second and a half later.
constexpr float kOvenHold = 2;
constexpr float kSmokeAfter = 0.5f;
// 0.5 + 1.5 = 2 s, the length of kOvenHold, so the icing step begins as the oven's hold runs out.
// Change one of the three and the others must follow.
constexpr float kBakeTime = 1.5f;

// The cones slide in one after the other; a second later the children come up.
constexpr float kConeStagger = 0.3f;
constexpr float kConeSlide = 0.3f;
constexpr float kConesHold = 1;
// Equal to kConesHold: touches come back just as the children start to slide up.
constexpr float kChildrenAfter = 1;
constexpr float kChildStagger = 0.3f;
constexpr float kChildSlide = 0.3f;
constexpr float kConesLeave = 0.3f;

// Serves as both the touch hold and the length of the eating. At 0.15 s a frame the chewing
// changes picture about six times in it.
constexpr float kEatTime = 1;
constexpr float kChewFrame = 0.15f;

constexpr ChildLook kChildLook{.scale = 1, .breathScaleY = 1.01f};

std::string childPicture(int d) { return "W4_SACChar" + std::to_string(d) + ".png"; }
std::string chewPicture(int d, int frame) {
    return "W4_SACChar" + std::to_string(d) + "_Eat" + std::to_string(frame) + ".png";
}

}  // namespace

// Colours and shapes come from one clock-seeded sequence, colours first.
void W4_ShapesAndColorView::chooseRound() {
    pinDrag_.arm();  // from the start a release sends what is held home unless it is taken
    itemDrag_.arm();
    reseedFromClock();
    // Drawing as many colours as there are children gives each colour exactly one owner, so
    // colourOwner_ is filled without gaps. For example, draws 2, 0, 1 make colourIds_ 3, 1, 2 and
    // colourOwner_ 1, 2, 0: colour 3 belongs to child index 0.
    const std::vector<int> colours = distinctDraw(kChildren, kChildren);
    const std::vector<int> shapes = distinctDraw(kShapes, kChildren);
    for (std::size_t d = 0; d < kChildren; ++d) {
        colourIds_[d] = colours[d] + 1;
        shapeIds_[d] = shapes[d] + 1;
        colourOwner_[slot(colourIds_[d])] = static_cast<int>(d);
    }
    // Shape and colour are both copied from the same child, so a biscuit cut and iced correctly is
    // by itself exactly what that child wished for.
    for (std::size_t i = 0; i < kBiscuits; ++i) {
        const auto d = static_cast<std::size_t>(kBiscuitChild[i]);
        cookieShape_[i] = shapeIds_[d];
        cookieColour_[i] = colourIds_[d];
    }
}

void W4_ShapesAndColorView::buildPlayField() {
    board_ = createSprite(this, "W4_SACBoard2.png", kScreenCentre, 1.0f, kTableZ);
    dough_ = createSprite(this, "W4_SACDouge1.png", kDoughAt, 1.0f, kTableZ);
    plate_ = createSprite(this, "W4_SACPlate.png", kPlateAt, 1.0f, kTableZ);
    plate_->setOpacity(0);
    buildChildren();
    for (int k = 1; k <= kChildren; ++k)
        cones_[slot(k)] = createSprite(this, numbered("W4_SACCone", k, ".png"), kConeHomes[slot(k)] + kConeAway,
                                       kConeScale, kToolZ);
    pin_ = createSprite(this, "W4_SACStick.png", kPinHome, 1.0f, kTableZ);
    pin_->setOpacity(0);
    for (int k = 1; k <= kChildren; ++k) {
        eng::Sprite* c = createSprite(this, numbered("W4_SACPanelShape", shapeId(k - 1), ".png"),
                                      kCutterHomes[slot(k)], 1.0f, kToolZ);
        c->setOpacity(0);
        cutters_[slot(k)] = c;
    }
    for (int i = 1; i <= kBiscuits; ++i) {
        eng::Sprite* b = createSprite(this, numbered("W4_SACDotShape", cookieShape(i), ".png"),
                                      kOutlines[slot(i)], 1.0f, kBiscuitZ);
        b->setOpacity(0);
        b->setTag(kBiscuitTag);
        biscuits_[slot(i)] = b;
    }
    tip_ = makeHitBox(kOffScreen, kMarkerScale, kMarkerZ);
    for (int c = 1; c <= kChildren; ++c)
        mouths_[slot(c)] = makeHitBox(kMouths[static_cast<std::size_t>(colourOwner(c))], kMarkerScale, kMarkerZ);
    for (int i = 1; i <= kBiscuits; ++i)
        smoke_[slot(i)] = makeEmitter("W4_AngSmokePar.plist", kPlatePlaces[slot(i)], kSmokeZ);
}

// Each child waits below the screen, its wish on its front, breathing.
void W4_ShapesAndColorView::buildChildren() {
    for (int d = 1; d <= kChildren; ++d) {
        eng::Sprite* c = createSprite(this, childPicture(d), kRestPoints[slot(d)] + kChildWaiting, 1.0f, kTableZ);
        // Anchored at the bottom middle, the child is placed by its feet, and breathing stretches
        // it upwards instead of lifting it off its rest point.
        c->setAnchorPoint({0.5f, 0});
        // The wish is a child node of this sprite, so its place is given in the sprite's own
        // coordinates, from the middle of the picture, and it moves along with the child.
        const eng::Vec2 middle{c->contentSize().width / 2, c->contentSize().height / 2};
        wishes_[slot(d)] = createSprite(c, icedPicture(shapeId(d - 1), colourId(d - 1)),
                                        middle + kWishOffsets[slot(d)], kWishScale, kWishZ);
        startBreathing(c, kChildLook);
        children_[slot(d)] = c;
    }
}

void W4_ShapesAndColorView::startEntry() {
    currentStep_ = kRollingStep;
    DisplayStep();
}

// --- the steps ---------------------------------------------------------------------

void W4_ShapesAndColorView::DisplayStep() {
    // Callers set currentStep_ first; this only acts on it.
    switch (currentStep_) {
        case kRollingStep:
            pin_->setOpacity(kReady);
            DisplayHandIndication();
            break;
        case kCuttingStep:
            dough_->setTexture(kFlatDough);
            pin_->setPosition(kOffScreen);
            for (eng::Sprite* c : cutters_) c->setOpacity(kReady);
            for (eng::Sprite* b : biscuits_) b->setOpacity(kReady);
            break;
        case kBakingStep:
            bake();
            break;
        case kColouringStep:
            bringCones();
            break;
        default:
            break;
    }
}

void W4_ShapesAndColorView::bake() {
    for (eng::Sprite* c : cutters_) c->setPosition(kOffScreen);
    dough_->setPosition(kOffScreen);
    plate_->setOpacity(kReady);
    for (int i = 1; i <= kBiscuits; ++i) {
        biscuit(i)->setScale(kOnPlateScale);
        // Wipes the 254 left by the cutting. If it lasted into the icing step, allDone would be
        // true at once, takeTools would refuse every cone and uniced biscuits could be picked up.
        // bringCones sets it again.
        biscuit(i)->setOpacity(kReady);
        biscuit(i)->setPosition(kPlatePlaces[slot(i)]);
    }
    HoldTouchOFF(kOvenHold);
    runAction(sequence({
        delay(kSmokeAfter),
        call([this] {
            for (eng::ParticleEmitter* puff : smoke_) puff->restart();
        }),
        delay(kBakeTime),
        call([this] {
            // Until this runs the step is still baking, for which touchBegan has no branch, so
            // nothing can be picked up even apart from the hold.
            currentStep_ = kColouringStep;
            DisplayStep();
        }),
    }));
}

void W4_ShapesAndColorView::bringCones() {
    for (eng::ParticleEmitter* puff : smoke_) puff->stop();
    for (int i = 1; i <= kBiscuits; ++i) {
        biscuit(i)->setOpacity(kReady);
        biscuit(i)->setTexture(numbered("W4_SACPlateShape", cookieShape(i), ".png"));
    }
    std::vector<Slide> cones;
    for (int k = 1; k <= kChildren; ++k) cones.push_back({cone(k), kConeHomes[slot(k)]});
    slideInTurn(cones, kConeStagger, kConeSlide);
    HoldTouchOFF(kConesHold);
    runAction(sequence({
        delay(kChildrenAfter),
        call([this] {
            std::vector<Slide> children;
            for (int d = 1; d <= kChildren; ++d) children.push_back({child(d), kRestPoints[slot(d)]});
            slideInTurn(children, kChildStagger, kChildSlide);
        }),
    }));
}

// Only the rolling has a hint: the pin sliding onto the dough.
void W4_ShapesAndColorView::DisplayHandIndication() {
    // sendHome asks for the hint after every return, in later steps too; the step test turns those
    // calls into nothing.
    if (currentStep_ != kRollingStep || !hintLayer()) return;
    hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide, kPinHome, kDoughAt, 0);
}

// --- touches -----------------------------------------------------------------------

void W4_ShapesAndColorView::touchBegan(eng::Vec2 at) {
    // Arms again after an accepted drop, so that whatever this touch takes goes home by default.
    pinDrag_.arm();
    itemDrag_.arm();
    if (currentStep_ == kRollingStep) {
        if (pin_->opacity() != kReady || !pin_->boundingBox().containsPoint(at)) return;
        selectedItem_ = 1;
        TapSound();
        HideHandIndication();
        pinDrag_.lift(pin_, at);
    } else if (currentStep_ == kCuttingStep || currentStep_ == kColouringStep) {
        takeTools(at);
        // One thing in hand: a touch that takes a cone leaves the biscuits.
        if (currentStep_ == kColouringStep && !itemDrag_.held()) takeBiscuit(at);
    }
}

// Cutters in step 2, cones in step 4; testing does not stop at a hit. Once
// every biscuit is iced the cones are on their way out and cannot be taken.
void W4_ShapesAndColorView::takeTools(eng::Vec2 at) {
    const bool cutting = currentStep_ == kCuttingStep;
    if (!cutting && allDone()) return;
    for (int k = 1; k <= kChildren; ++k) {
        eng::Sprite* tool = cutting ? cutter(k) : cone(k);
        if (!tool->boundingBox().containsPoint(at)) continue;
        TapSound();
        selectedItem_ = k;
        itemDrag_.lift(tool, at);
        // A cutter's voice is looked up through the shape it carries, a cone's by its own number.
        const char* voice = cutting ? kShapeVoices[slot(shapeId(k - 1))] : kColourVoices[slot(k)];
        playSoundAfterDelay(this, voice, 0);
    }
}

// Only an iced biscuit still on the plate can be taken: one handed out
// stays, shrunk to nothing, at the mouth that ate it.
void W4_ShapesAndColorView::takeBiscuit(eng::Vec2 at) {
    for (int i = 1; i <= kBiscuits; ++i) {
        eng::Sprite* b = biscuit(i);
        // The test is made biscuit by biscuit, so handing out can begin before the last one is
        // iced.
        if (b->opacity() != kDone || b->tag() == kEatenTag || !b->boundingBox().containsPoint(at)) continue;
        TapSound();
        selectedCookie_ = i;
        itemDrag_.lift(b, at);
    }
}

// By step: the pin and the dough it rolls on; the cutters and the outlines
// still to cut; the cones, the iced biscuits, the biscuits still to ice and
// the children who eat them.
TouchMap W4_ShapesAndColorView::touchMap() const {
    TouchMap map;
    if (currentStep_ == kRollingStep) {
        map.push_back(pictureArea("rolling pin", *pin_, *this, kPickTouch));
        map.push_back(pictureArea("dough", *dough_, *this, kDropTouch));
    } else if (currentStep_ == kCuttingStep) {
        for (int k = 1; k <= kChildren; ++k)
            map.push_back(pictureArea("cutter " + std::to_string(k), *cutter(k), *this, kPickTouch));
        for (int i = 1; i <= kBiscuits; ++i)
            if (biscuit(i)->opacity() == kReady)
                map.push_back(pictureArea("outline " + std::to_string(i), *biscuit(i), *this, kDropTouch));
    } else if (currentStep_ == kColouringStep) {
        if (!allDone())
            for (int k = 1; k <= kChildren; ++k)
                map.push_back(pictureArea("cone " + std::to_string(k), *cone(k), *this, kPickTouch));
        for (int i = 1; i <= kBiscuits; ++i) {
            const eng::Sprite* b = biscuit(i);
            if (b->tag() == kEatenTag) continue;
            const bool iced = b->opacity() == kDone;
            map.push_back(pictureArea((iced ? "iced biscuit " : "biscuit to ice ") + std::to_string(i), *b, *this,
                                      iced ? kPickTouch : kDropTouch));
        }
        for (int c = 1; c <= kChildren; ++c)
            map.push_back({"child wanting colour " + std::to_string(c),
                           [this, c](eng::Vec2 p) { return overChild(c, p); }, {child(colourOwner(c) + 1)},
                           kDropTouch});
    }
    return map;
}

void W4_ShapesAndColorView::touchMoved(eng::Vec2 at) {
    if (currentStep_ == kRollingStep) {
        if (selectedItem_ == 0 || pinDrag_.held() != pin_) return;
        pinDrag_.follow(at);
        // It is the pin's own position that must lie over the dough, not the finger's, and each
        // move event there counts as one roll.
        if (dough_->boundingBox().containsPoint(pin_->position())) roll();
        return;
    }
    if (!itemDrag_.held()) return;
    itemDrag_.follow(at);
    // In this step a non-zero selectedItem_ stands for a cone, and the tip box is kept at a fixed
    // offset from the finger.
    if (currentStep_ == kColouringStep && selectedItem_ != 0) tip_->setPosition(at + kConeTip);
}

// One pin move over the dough.
void W4_ShapesAndColorView::roll() {
    // Holds the number of moves made before this one, 0 on the first. The dough is therefore
    // finished on move kFlatAfter + 1, and only once, as the count never falls.
    const int before = rollCount_++;
    for (const RollStage& stage : kRollStages)
        if (before == stage.movesBefore) dough_->setTexture(stage.picture);
    if (before != kFlatAfter) return;
    PlayPar(dough_->position());
    // The finger is still down here. Its remaining moves and its release arrive in the cutting
    // step, where itemDrag_ holds nothing, and are ignored.
    currentStep_ = kCuttingStep;
    selectedItem_ = 0;
    pinDrag_.accept();
    trail()->stop();  // the pin goes while the finger is still down
    DisplayStep();
    IncreseDotCounter();
}

void W4_ShapesAndColorView::touchEnded(eng::Vec2 /*at*/) {
    if (currentStep_ == kRollingStep) {
        if (selectedItem_ == 0 || !pinDrag_.release()) return;
        pinDrag_.returnHome(kPinHome, [this] {
            // Cleared only when the pin is back in its place, which is also when the hint, hidden
            // at the pick-up, may show again.
            selectedItem_ = 0;
            DisplayHandIndication();
        });
        return;
    }
    if (!itemDrag_.release()) return;
    if (currentStep_ == kCuttingStep && selectedItem_ != 0) {
        dropCutter(selectedItem_);
    } else if (currentStep_ == kColouringStep && selectedItem_ != 0) {
        dropCone(selectedItem_);
    } else if (currentStep_ == kColouringStep && selectedCookie_ != 0) {
        dropBiscuit(selectedCookie_);
    }
}

// Every biscuit at opacity 254: all cut in step 2, all iced in step 4.
bool W4_ShapesAndColorView::allDone() const {
    return std::all_of(biscuits_.begin(), biscuits_.end(), [](const eng::Sprite* b) { return b->opacity() == kDone; });
}

// --- step 2: cutting -----------------------------------------------------------------

void W4_ShapesAndColorView::dropCutter(int k) {
    eng::Sprite* held = cutter(k);
    for (int i = 1; i <= kBiscuits; ++i) {
        eng::Sprite* outline = biscuit(i);
        if (outline->opacity() != kReady || !outline->boundingBox().containsPoint(held->position())) continue;
        if (cookieShape(i) != shapeId(k - 1)) {
            PlayOhOh();
            continue;
        }
        outline->setOpacity(kDone);
        outline->setTexture(numbered("W4_SACDougeShape", cookieShape(i), ".png"));
        PlayPar(outline->position());
        held->setPosition(outline->position());  // seen there for an instant before it slides home
        if (allDone()) {
            currentStep_ = kBakingStep;
            selectedItem_ = 0;
            DisplayStep();
            itemDrag_.accept();
            IncreseDotCounter();
        }
        break;
    }
    sendHome(kCutterHomes[slot(k)], false);
}

// --- step 4: icing and handing out -------------------------------------------------

// A drop ices at most one biscuit: the tip leaves with the first one iced.
void W4_ShapesAndColorView::dropCone(int k) {
    for (int i = 1; i <= kBiscuits; ++i) {
        eng::Sprite* b = biscuit(i);
        if (b->opacity() != kReady || !b->boundingBox().intersectsRect(tip_->boundingBox())) continue;
        // Cone number and colour number are the same thing. Cone 2 dropped across biscuits of
        // colours 1 and 2 sounds the mistake for the first and still ices the second.
        if (cookieColour(i) != k) {
            PlayOhOh();
            continue;
        }
        tip_->setPosition(kOffScreen);
        b->setOpacity(kDone);
        b->setTexture(icedPicture(cookieShape(i), cookieColour(i)));
        PlayPar(b->position());
        if (allDone()) {
            // Accepting disarms the drag, so the armed() test after the loop returns early and the
            // cone is not called home while it slides away with the others.
            itemDrag_.accept();
            selectedItem_ = 0;
            std::vector<Slide> away;
            for (int c = 1; c <= kChildren; ++c) away.push_back({cone(c), kConeHomes[slot(c)] + kConeAway});
            slideInTurn(away, 0, kConesLeave);
        }
    }
    if (!itemDrag_.armed()) return;
    tip_->setPosition(kOffScreen);
    sendHome(kConeHomes[slot(k)], false);
}

// A biscuit is handed to the child it is let go over, anywhere on the
// child's picture: the mouth alone is only where the eating is seen.
bool W4_ShapesAndColorView::overChild(int colour, eng::Vec2 at) const {
    const int d = colourOwner(colour) + 1;
    return onFigure(*child(d), kChildFigures[slot(d)], at);
}

void W4_ShapesAndColorView::dropBiscuit(int i) {
    eng::Sprite* held = biscuit(i);
    for (int c = 1; c <= kChildren; ++c) {
        if (!overChild(c, held->position())) continue;
        if (cookieColour(i) == c) {
            eat(i, c);
            return;
        }
        PlayOhOh();
    }
    sendHome(kPlatePlaces[slot(i)], true);
}

void W4_ShapesAndColorView::eat(int i, int colour) {
    eng::Sprite* b = biscuit(i);
    // Tagged before the count below, so that the last biscuit includes itself and earns the dot.
    // The tag also stops it from being taken again, as its opacity stays 254.
    b->setTag(kEatenTag);
    if (std::all_of(biscuits_.begin(), biscuits_.end(), [](const eng::Sprite* s) { return s->tag() == kEatenTag; }))
        IncreseDotCounter();
    itemDrag_.accept();
    const eng::Vec2 mouth = mouthMarker(colour)->position();
    b->setPosition(mouth);
    HoldTouchOFF(kEatTime);
    // colourOwner counts children from 0, child() and the picture names from 1.
    const int d = colourOwner(colour) + 1;
    eng::Sprite* eater = child(d);
    // Loops without an end of its own; the callback given to eatUp stops it.
    eater->runAction(repeatForever(sequence({
        delay(kChewFrame),
        call([eater, d] { eater->setTexture(chewPicture(d, 1)); }),
        delay(kChewFrame),
        call([eater, d] { eater->setTexture(chewPicture(d, 2)); }),
    })));
    eatUp(eatSound_, b, kEatTime, [this, mouth, eater, d] {
        PlayPar(mouth);
        eater->stopAllActions();  // the breath stops with the chewing
        // The chewing can be stopped on either of its frames, so the resting picture has to be put
        // back.
        eater->setTexture(childPicture(d));
    });
    selectedCookie_ = 0;
}

// What was not taken slides home (a cutter even after a right cut).
void W4_ShapesAndColorView::sendHome(eng::Vec2 home, bool isBiscuit) {
    // Fetched now and captured, so the callback works on the item that was sent home, whatever the
    // drag holds when the slide ends.
    eng::Node* item = itemDrag_.held();
    itemDrag_.returnHome(home, [this, item, isBiscuit] {
        item->setLocalZOrder(kToolZ);
        if (isBiscuit) {
            selectedCookie_ = 0;
        } else {
            selectedItem_ = 0;
        }
        DisplayHandIndication();
    });
}
