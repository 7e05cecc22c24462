#include "activities/W4_AnglesPartView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/BlinkOverlay.h"
#include "kit/Eating.h"
#include "kit/HintHelper.h"
#include "kit/SlideInTurn.h"
#include "kit/WaitingChild.h"

namespace {

using namespace eng::act;
using namespace pizza;

constexpr const ToolGroup& groupOf(int step) { return kGroups[static_cast<std::size_t>(step - 1)]; }
inline std::string toolPicture(int step, int k) {
    return groupOf(step).picture + std::to_string(k) + ".png";
}

// Tools wait this far left of their homes until their step brings them on.
constexpr eng::Vec2 kToolsWaiting{-500, 0};

constexpr eng::Vec2 kPanelAt{70, 384};
constexpr eng::Vec2 kPanelAway{-500, 384};
constexpr eng::Vec2 kPizzaAt{537, 384};
// A bottle poured on the dough stands this far below the pizza's centre.
constexpr eng::Vec2 kPouring{0, -100};

constexpr std::array<eng::Vec2, kHalves> kHalfHomes{{{484, 463}, {584, 323}}};

// The cutting stroke runs from the start region to the end region, along
// the line that parts the two halves.
constexpr const char* kRegionPicture = "W4_AngFruitUse2.png";
constexpr eng::Vec2 kCutStart{724, 629};
constexpr eng::Vec2 kCutEnd{310, 166};
constexpr float kCutRegionScale = 3;
// The baked pizza's round, about kPizzaAt: a half at its home shows its
// side of the cut of it.
constexpr float kPizzaRadius = 212;

// Child c (1, 2) is kid picture kKidIds[c-1], stands at kKidRest[c-1] while
// eating and takes half c. Each waits 700 off its side of the screen.
constexpr std::array<int, kHalves> kKidIds{4, 1};
constexpr std::array<eng::Vec2, kHalves> kKidRest{{{201, -106}, {800, -106}}};
constexpr std::array<float, kHalves> kKidAway{-700, 700};
constexpr float kKidScale = 0.6f;
// Where the child takes a half, and where the half stands while eaten.
constexpr eng::Vec2 kMouth{0, 250};
constexpr eng::Vec2 kEatenHalf{25, 248};
// The small picture of the wanted half, from the centre of the child's picture.
constexpr std::array<eng::Vec2, kHalves> kWantedHalf{{{25, -135}, {28, -135}}};
constexpr float kWantedHalfScale = 0.18f;

constexpr eng::Vec2 mouthOf(int child) { return kKidRest[slot(child)] + kMouth; }

constexpr int kTableZ = 3;    // flour, dough, sauce and the outlines
constexpr int kToolZ = 5;     // the panel, its tools, the toppings and the halves
constexpr int kKidZ = 7;
constexpr int kSmokeZ = 15;
constexpr int kRegionZ = -5;  // behind the background: hit boxes only
constexpr int kReturnedHalfZ = 1;
constexpr int kOnKidZ = 3;    // the eyes and the wanted half, on the child
constexpr int kToolTag = 20;
// A half in the hand or on its way home has this scale. pickHalf() and the hint read a scale of
// exactly 1 as a half that is free to take.
constexpr float kHeldHalfScale = 0.5f;

// Opacities that carry state.
constexpr int kReady = 255;
constexpr int kEmpty = 0;  // a place not yet topped
// One below kReady looks the same on screen but fails the kReady test in pickHalf(), so an eaten
// half cannot be taken again.
constexpr int kFed = 254;  // a half that has been eaten

// Tools slide in one after the other while their outlines fade in.
constexpr float kToolStagger = 0.3f;
constexpr float kToolSlide = 0.4f;
constexpr float kOutlineFade = 0.5f;
constexpr float kHintAfterTools = 1;
constexpr float kHintSlide = 2;

// Covers the spreading and the rest after it: 0.5 + 0.2 = 0.7 s. Keep the three in step when
// changing one.
constexpr float kSauceHold = 0.7f;
constexpr float kSauceSpread = 0.5f;
constexpr float kSauceRest = 0.2f;

// The panel leaves, the oven smokes for five seconds.
constexpr float kOvenHold = 0.7f;
// The smoke starts 0.5 + 0.7 = 1.2 s after the last topping, and baking then lasts 5 s, so cutting
// begins about 6.2 s after that topping.
constexpr float kPanelLeaves = 0.5f;
constexpr float kOvenWait = 0.7f;
constexpr float kBakeTime = 5;

constexpr float kKidsHold = 0.5f;
constexpr float kKidWalk = 0.5f;
constexpr float kEatTime = 1.2f;
constexpr float kLeaveAfter = 1.2f;

constexpr float kBlinkShortest = 2;  // open 2 to 3 s, any length between
constexpr float kBreathScaleY = 0.61f;

std::string kidFile(int kidId, int pose) {
    return "W4_CONKid" + std::to_string(kidId) + "_" + std::to_string(pose) + ".png";
}
constexpr int kRestPose = 1, kEatPose = 2, kBlinkPose = 3;

std::string halfFile(int sauce, int h) {
    return "W4_AngPizzaPart" + std::to_string(sauce) + "_" + std::to_string(h) + ".png";
}

eng::Vec2 awayOf(int child) { return kKidRest[slot(child)] + eng::Vec2{kKidAway[slot(child)], 0}; }

}  // namespace

void W4_AnglesPartView::chooseRound() {
    drag_.arm();  // from the start a release sends the held item home unless it is taken
    // Matches the pictures that the sauce and the halves are built with, until pourSauce() records
    // the bottle really used.
    sauceChoice_ = 1;
    currentStep_ = kSauceStep;
}

void W4_AnglesPartView::buildPlayField() {
    panel_ = createSprite(this, "W4_AngPanel.png", kPanelAt, 1.0f, kToolZ);
    buildTools();
    flour_ = createSprite(this, "W4_AngDoughPowder.png", kPizzaAt, 1.0f, kTableZ);
    dough_ = createSprite(this, "W4_AngDough.png", kPizzaAt, 1.0f, kTableZ);
    // Scale 0 marks a dough without sauce: touchEnded() lets a bottle pour only while it is 0.
    sauce_ = createSprite(this, "W4_AngSauceOnPizza1.png", kPizzaAt, 0.0f, kTableZ);
    // The sauce step has a null outline name, so the loop starts at the meat and fills indexes 1
    // to 4. That is why slideToolsIn() tests for a missing outline.
    for (int step = kMeatStep; step <= kFruitStep; ++step) {
        eng::Sprite* rings = createSprite(this, groupOf(step).outline, kOutlinesAt, 1.0f, kTableZ);
        rings->setOpacity(0);
        outlines_[slot(step)] = rings;
    }
    for (int h = 1; h <= kHalves; ++h) {
        halves_[slot(h)] = createSprite(this, halfFile(1, h), kHalfHomes[slot(h)], 1.0f, kToolZ);
        half(h)->setOpacity(0);
    }
    for (int step = kMeatStep; step <= kFruitStep; ++step) {
        const ToolGroup& g = groupOf(step);
        for (int k = 1; k <= g.count; ++k) {
            // The finished topping stands on its place from the start, unseen. A correct drop
            // reveals this copy and puts the dragged tool away, so the opacity of the copy tells
            // whether the place is filled.
            eng::Sprite* copy = createSprite(this, toolPicture(step, k), g.places[slot(k)], 1.0f, kToolZ);
            copy->setOpacity(kEmpty);
            placed_[slot(step)][slot(k)] = copy;
        }
    }
    startRegion_ = createSprite(this, kRegionPicture, kCutStart, kCutRegionScale, kRegionZ);
    endRegion_ = createSprite(this, kRegionPicture, kCutEnd, kCutRegionScale, kRegionZ);
    line_ = createSprite(this, "W4_AngLine.png", kOutlinesAt, 1.0f, kToolZ);
    line_->setOpacity(0);
    buildKids();
    for (std::size_t k = 0; k < smoke_.size(); ++k)
        smoke_[k] = makeEmitter("W4_AngSmokePar.plist", kSmokeSpots[k], kSmokeZ);
}

// Every tool waits off to the left of its home until its step brings it on.
void W4_AnglesPartView::buildTools() {
    for (int step = kSauceStep; step <= kFruitStep; ++step) {
        const ToolGroup& g = groupOf(step);
        for (int k = 1; k <= g.count; ++k) {
            // The first bottle, for example, waits at x = 70.62 - 500 = -429.38. Tools are not
            // faded out here; their position keeps them out of sight until slideToolsIn().
            eng::Sprite* t = createSprite(this, toolPicture(step, k), g.homes[slot(k)] + kToolsWaiting,
                                          g.panelScale, kToolZ);
            t->setTag(kToolTag);
            tools_[slot(step)][slot(k)] = t;
        }
    }
}

void W4_AnglesPartView::buildKids() {
    for (int c = 1; c <= kHalves; ++c) {
        const int id = kKidIds[slot(c)];
        eng::Sprite* child = createSprite(this, kidFile(id, kRestPose), awayOf(c), kKidScale, kKidZ);
        child->setAnchorPoint({0.5f, 0});
        const eng::Vec2 middle{child->contentSize().width / 2, child->contentSize().height / 2};
        eng::Sprite* eyes = createSprite(child, kidFile(id, kBlinkPose), middle, 1.0f, kOnKidZ);
        startBlink(eyes, kBlinkShortest + static_cast<float>(eng::deviceRandomOver2Pow32()));
        wanted_[slot(c)] = createSprite(child, halfFile(1, c), middle + kWantedHalf[slot(c)],
                                        kWantedHalfScale, kOnKidZ);
        startBreathing(child, {.scale = kKidScale, .breathScaleY = kBreathScaleY});
        kids_[slot(c)] = child;
    }
}

void W4_AnglesPartView::startEntry() {
    currentStep_ = kSauceStep;
    DisplayTool();
}

// --- the steps ---------------------------------------------------------------------

void W4_AnglesPartView::DisplayTool() {
    if (isToolStep()) {
        slideToolsIn();
    } else if (currentStep_ == kBakingStep) {
        HoldTouchOFF(kOvenHold);
        panel_->runAction(sequence({
            moveTo(kPanelLeaves, kPanelAway),
            delay(kOvenWait),
            call([this] { StartGas(); }),
        }));
    } else if (currentStep_ == kFeedingStep) {
        HoldTouchOFF(kKidsHold);
        slideInTurn({{kid(1), kKidRest[0]}, {kid(2), kKidRest[1]}}, 0, kKidWalk);
    }
    runAction(sequence({delay(kHintAfterTools), call([this, asked = stepsBegun()] { offerHint(asked); })}));
}

void W4_AnglesPartView::slideToolsIn() {
    if (eng::Sprite* rings = outline(currentStep_)) rings->runAction(fadeTo(kOutlineFade, kReady));
    const ToolGroup& g = groupOf(currentStep_);
    std::vector<Slide> moves;
    for (int k = 1; k <= g.count; ++k) moves.push_back({tool(currentStep_, k), g.homes[slot(k)]});
    slideInTurn(moves, kToolStagger, kToolSlide);
}

void W4_AnglesPartView::StartGas() {
    for (eng::ParticleEmitter* puff : smoke_) puff->restart();
    flour_->setPosition(kOffScreen);
    background()->setTexture("W4_AngBg2.jpg");
    // The timer runs on the view and not on the background, because finalWait() takes a busy
    // background to mean that the children are leaving.
    runAction(sequence({
        delay(kBakeTime),
        call([this] {
            PlayPar(sauce_->position());
            StopGas();
        }),
    }));
}

void W4_AnglesPartView::StopGas() {
    for (eng::ParticleEmitter* puff : smoke_) puff->stop();
    background()->setTexture(settings().background);
    dough_->setTexture("W4_AngDough1.png");
    // The eight dots are one for the sauce, four for the topping groups, one for the cut and two
    // for the eaten halves: 1 + 4 + 1 + 2 = 8.
    currentStep_ = kCuttingStep;  // the bake earns no dot
    DisplayTool();
}

// --- hints -------------------------------------------------------------------------

void W4_AnglesPartView::DisplayHandIndication() {
    if (!hintLayer()) return;
    eng::Vec2 from, to;
    if (currentStep_ == kSauceStep) {
        // The modulus relies on the sauce group having exactly two bottles.
        from = groupOf(kSauceStep).homes[eng::deviceRandom() % 2];
        to = sauce_->position();
    } else if (isToolStep()) {
        const ToolGroup& g = groupOf(currentStep_);
        // Looks for the first place still empty. The bound is tested before placed() is called, so
        // no place past the end of the group is asked for.
        int k = 1;
        while (k <= g.count && placed(currentStep_, k)->opacity() != kEmpty) ++k;
        if (k > g.count) return;
        from = g.homes[slot(k)];
        to = placed(currentStep_, k)->position();
    } else if (currentStep_ == kCuttingStep) {
        line_->setOpacity(kReady);
        from = startRegion_->position();
        to = endRegion_->position();
    } else if (currentStep_ == kFeedingStep) {
        // Picks the first half still at scale 1 and points it at its own child: half 1 goes to
        // (201, -106 + 250) = (201, 144).
        int h = 1;
        while (h <= kHalves && half(h)->scale() != 1) ++h;
        if (h > kHalves) return;
        from = half(h)->position();
        to = mouthOf(h);
    } else {
        return;  // nothing to show while it bakes
    }
    hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide, from, to, 0);
}

void W4_AnglesPartView::HideHandIndication() {
    // The cutting line is a sprite of this view that the hint switches on, so it has to be
    // switched off here along with the hand.
    line_->setOpacity(0);
    ActivityFrame::HideHandIndication();
}

// --- touches -----------------------------------------------------------------------

// After the second child has eaten, the background times the children's exit
// and no touch counts until they are gone.
bool W4_AnglesPartView::finalWait() const { return background()->isBusy(); }

void W4_AnglesPartView::touchBegan(eng::Vec2 at) {
    if (finalWait()) return;
    drag_.arm();
    if (isToolStep()) {
        pickTool(at);
    } else if (currentStep_ == kCuttingStep) {
        if (!startRegion_->boundingBox().containsPoint(at)) return;
        HideHandIndication();
        // While cutting, 1 is no item number: it means a stroke has begun in the start region.
        // touchMoved() and touchEnded() ignore the finger while it is 0.
        selectedItem_ = 1;
        trail()->setPosition(at);
        trail()->restart();
    } else if (currentStep_ == kFeedingStep) {
        pickHalf(at);
    }
}

void W4_AnglesPartView::pickTool(eng::Vec2 at) {
    // Testing does not stop at a hit: where two overlap, the last one is held.
    for (int k = 1; k <= groupOf(currentStep_).count; ++k) {
        eng::Sprite* t = tool(currentStep_, k);
        // The opacity test skips tools already used up, since pouring and topping set theirs to 0.
        if (t->opacity() != kReady || !t->boundingBox().containsPoint(at)) continue;
        HideHandIndication();
        TapSound();
        selectedItem_ = k;
        t->stopAllActions();  // one taken while it still slides in stays under the finger
        drag_.lift(t, at);
    }
}

// Half h as it is drawn where it lies: inside the pizza's round and on the
// half's own side of the cut. The two halves meet only along the cut, so a
// touch anywhere on the pizza takes exactly one.
bool W4_AnglesPartView::onHalf(int h, eng::Vec2 at) const {
    const eng::Vec2 p = at - (half(h)->position() - kHalfHomes[slot(h)]);
    const eng::Vec2 fromCentre = p - kPizzaAt;
    if (fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y > kPizzaRadius * kPizzaRadius) return false;
    const eng::Vec2 cut = kCutEnd - kCutStart;
    const float side = cut.x * (p.y - kCutStart.y) - cut.y * (p.x - kCutStart.x);
    return h == 1 ? side < 0 : side >= 0;
}

// A half is eaten by the child the finger brings it onto: the child's own
// picture, not the held half's wide box, which reaches a mouth from where
// the half lay.
bool W4_AnglesPartView::onKid(int c, eng::Vec2 at) const { return onFigure(*kid(c), kTallChildFigure, at); }

TouchMap W4_AnglesPartView::touchMap() const {
    TouchMap map;
    if (currentStep_ != kFeedingStep) return map;
    for (int h = 1; h <= kHalves; ++h) {
        if (half(h)->opacity() != kReady || half(h)->scale() != 1) continue;
        map.push_back({"half " + std::to_string(h), [this, h](eng::Vec2 p) { return onHalf(h, p); },
                       {half(h)}, kPickTouch});
    }
    for (int c = 1; c <= kHalves; ++c)
        map.push_back({"child " + std::to_string(c), [this, c](eng::Vec2 p) { return onKid(c, p); }, {kid(c)},
                       kDropTouch});
    return map;
}

void W4_AnglesPartView::pickHalf(eng::Vec2 at) {
    for (int h = 1; h <= kHalves; ++h) {
        eng::Sprite* piece = half(h);
        if (!onHalf(h, at)) continue;
        if (piece->opacity() != kReady || piece->scale() != 1) continue;
        TapSound();
        HideHandIndication();
        selectedItem_ = h;
        piece->setScale(kHeldHalfScale);
        drag_.lift(piece, at);
    }
}

void W4_AnglesPartView::touchMoved(eng::Vec2 at) {
    if (finalWait()) return;
    if (currentStep_ == kCuttingStep) {
        if (selectedItem_ != 0) trail()->setPosition(at);
        return;
    }
    drag_.follow(at);
}

void W4_AnglesPartView::touchEnded(eng::Vec2 at) {
    if (finalWait() || selectedItem_ == 0) return;
    trail()->stop();
    if (currentStep_ == kCuttingStep) {
        judgeCut(at);
        return;
    }
    if (!drag_.release()) return;
    const int k = selectedItem_;
    if (currentStep_ == kSauceStep) {
        const eng::Sprite* bottle = tool(kSauceStep, k);
        if (bottle->boundingBox().intersectsRect(dough_->boundingBox()) && sauce_->scale() == 0) pourSauce(k);
    } else if (isToolStep()) {
        dropTopping(k);
    } else if (currentStep_ == kFeedingStep) {
        dropHalf(k, at);
    }
    if (drag_.armed()) sendHome(drag_.held(), homeOfHeld(), currentStep_ == kFeedingStep);
}

eng::Vec2 W4_AnglesPartView::homeOfHeld() const {
    if (currentStep_ == kFeedingStep) return kHalfHomes[slot(selectedItem_)];
    return groupOf(currentStep_).homes[slot(selectedItem_)];
}

void W4_AnglesPartView::sendHome(eng::Node* item, eng::Vec2 home, bool isHalf) {
    drag_.returnHome(home, [this, item, isHalf] {
        if (isHalf) {
            // The scale has to be back at 1 before the hint is asked for below, because the hint
            // passes over halves of another scale.
            item->setScale(1);
            item->setLocalZOrder(kReturnedHalfZ);
        } else {
            item->setLocalZOrder(kToolZ);
        }
        selectedItem_ = 0;
        DisplayHandIndication();
    });
}

// --- step 1: the sauce ---------------------------------------------------------------

void W4_AnglesPartView::pourSauce(int bottle) {
    drag_.accept();
    sauceChoice_ = bottle;
    HoldTouchOFF(kSauceHold);
    eng::Sprite* poured = tool(kSauceStep, bottle);
    poured->stopAllActions();
    poured->setPosition(sauce_->position() + kPouring);
    sauce_->setTexture("W4_AngSauceOnPizza" + std::to_string(sauceChoice_) + ".png");
    sauce_->runAction(sequence({
        scaleTo(kSauceSpread, 1),
        delay(kSauceRest),
        call([this] {
            PlayPar(sauce_->position());
            // The bottle that was not chosen goes too, and opacity 0 keeps both from being picked
            // again.
            for (int k = 1; k <= groupOf(kSauceStep).count; ++k) {
                tool(kSauceStep, k)->setPosition(kOffScreen);
                tool(kSauceStep, k)->setOpacity(0);
            }
            currentStep_ = kMeatStep;
            IncreseDotCounter();
            DisplayTool();
            selectedItem_ = 0;
        }),
    }));
}

// --- steps 2 to 5: the toppings ------------------------------------------------------

void W4_AnglesPartView::dropTopping(int k) {
    eng::Sprite* held = tool(currentStep_, k);
    const int n = groupOf(currentStep_).count;
    // Tries the unfilled places that the tool overlaps. A wrong one sounds the error but does not
    // end the search, so a topping touching both a neighbour's place and its own is still
    // accepted. If none fits, the drag stays unaccepted and touchEnded() sends the tool home.
    for (int p = 1; p <= n; ++p) {
        eng::Sprite* copy = placed(currentStep_, p);
        if (copy->opacity() != kEmpty || !copy->boundingBox().intersectsRect(held->boundingBox())) continue;
        if (p != k) {
            PlayOhOh();
            continue;
        }
        drag_.accept();
        copy->setOpacity(kReady);
        held->setPosition(kOffScreen);
        held->setOpacity(0);
        PlayPar(copy->position());
        bool groupDone = true;
        for (int q = 1; q <= n; ++q) groupDone = groupDone && placed(currentStep_, q)->opacity() == kReady;
        if (groupDone) {
            // After the fruit this gives kBakingStep, which has no tool group, so nothing below
            // may look up a group by currentStep_.
            ++currentStep_;
            IncreseDotCounter();
            DisplayTool();
        }
        selectedItem_ = 0;
        return;
    }
}

// --- step 7: the cut -----------------------------------------------------------------

// A failed stroke stays armed: the next one counts by where it ends.
void W4_AnglesPartView::judgeCut(eng::Vec2 at) {
    if (!endRegion_->boundingBox().containsPoint(at)) {
        PlayOhOh();
        DisplayHandIndication();
        return;
    }
    cut();
}

void W4_AnglesPartView::cut() {
    PlayPar(sauce_->position());
    selectedItem_ = 0;
    sauce_->setPosition(kOffScreen);
    for (int step = kMeatStep; step <= kFruitStep; ++step) {
        outline(step)->setPosition(kOffScreen);
        for (int k = 1; k <= groupOf(step).count; ++k) placed(step, k)->setPosition(kOffScreen);
    }
    dough_->setPosition(kOffScreen);
    for (int h = 1; h <= kHalves; ++h) {
        half(h)->setTexture(halfFile(sauceChoice_, h));
        half(h)->setOpacity(kReady);
        wantedHalf(h)->setTexture(halfFile(sauceChoice_, h));
    }
    currentStep_ = kFeedingStep;
    IncreseDotCounter();
    DisplayTool();
}

// --- step 8: feeding -----------------------------------------------------------------

void W4_AnglesPartView::dropHalf(int h, eng::Vec2 at) {
    for (int c = 1; c <= kHalves; ++c) {
        if (!onKid(c, at)) continue;
        if (c == h) {
            eat(h);
        } else {
            PlayOhOh();
        }
    }
}

void W4_AnglesPartView::eat(int h) {
    const int c = h;  // half c is the one child c asks for
    kid(c)->setTexture(kidFile(kKidIds[slot(c)], kEatPose));
    drag_.accept();
    eng::Sprite* piece = half(h);
    piece->setOpacity(kFed);
    piece->setPosition(kKidRest[slot(c)] + kEatenHalf);
    HoldTouchOFF(kEatTime);
    // The callback runs after eat() has returned, so it takes the child's number by value.
    eatUp(eatSound_, piece, kEatTime, [this, c] {
        kid(c)->setTexture(kidFile(kKidIds[slot(c)], kRestPose));
        IncreseDotCounter();
        PlayPar(mouthOf(c));
        selectedItem_ = 0;
    });
    // This half was marked as eaten above, so the test succeeds when the second meal starts, not
    // when it ends. The 1.2 s delay before leaving therefore spans the 1.2 s of eating.
    if (std::all_of(halves_.begin(), halves_.end(), [](const eng::Sprite* s) { return s->opacity() == kFed; })) {
        // Running the delay on the background is what turns finalWait() on and shuts out touches.
        background()->runAction(sequence({
            delay(kLeaveAfter),
            call([this] { slideInTurn({{kid(1), awayOf(1)}, {kid(2), awayOf(2)}}, 0, kKidWalk); }),
        }));
    }
}
