/*
 * Plays pointing gestures as actions on a fixed set of hand sprites made in init. Both gestures go
 * through prepareShow, which checks the index, clears a busy hand and sets the rotation; they then
 * run one sequence that waits, places the hand, reveals it, repeats the gesture and hides it.
 * Hiding and resetting work by stopping the hand's actions.
 */
#include "kit/HintHelper.h"

#include "app/Helpers.h"
#include "app/LayerFactory.h"
#include "app/TouchLock.h"
#include "engine/Actions.h"
#include "engine/Input.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kHandPicture = "HandIndication.png";
constexpr float kTapHalf = 0.15f;     // press, then release
constexpr float kTapPause = 0.1f;
constexpr float kPressedScaleX = 0.98f;
constexpr float kSlidePause = 0.1f;
constexpr float kSlideBack = 0.1f;

// -1 stands for 4294967295 repeats, which in practice means until hidden.
unsigned repeatCount(int repeats) { return static_cast<unsigned>(repeats); }

}  // namespace

HintHelper* HintHelper::create() { return createLayer<HintHelper>(); }

bool HintHelper::init() {
    if (!eng::Layer::init()) return false;
    for (auto& hand : hands_) {
        hand = createSprite(this, kHandPicture, {0, 0}, 1.0f, 0);
        hand->setAnchorPoint(kHandAnchor);
        hand->setVisible(false);
    }
    auto* listener = eng::TouchListener::create();
    auto record = [this](const eng::Touch& touch) { touchPoint_ = convertToNodeSpace(touch.location); };
    listener->onBegan = [record](const eng::Touch& touch) {
        record(touch);
        return true;
    };
    listener->onMoved = record;
    listener->onEnded = record;
    listener->onCancelled = record;
    listener->swallowTouches = false;
    eng::EventDispatcher::instance().addTouchListener(listener, this);
    return true;
}

eng::Sprite* HintHelper::hand(int index) const {
    // Tested while still signed: a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= kHandCount) return nullptr;
    return hands_[static_cast<std::size_t>(index)];
}

eng::Sprite* HintHelper::prepareShow(int index, float rotation) {
    eng::Sprite* h = hand(index);
    if (!h) return nullptr;
    // A hand still waiting out its delay is busy too, so a new hint also replaces one that has not
    // appeared yet.
    if (h->isBusy()) ResetHand(index);
    h->setRotation(rotation);
    return h;
}

void HintHelper::ShowHand(float delay, float rotation, int repeats, eng::Vec2 position, int index) {
    eng::Sprite* h = prepareShow(index, rotation);
    if (!h) return;
    using namespace eng::act;
    // One tap takes 0.15 + 0.15 + 0.1 = 0.4 s, so three taps after a delay of 1 s end at 2.2 s.
    eng::Action* tap = sequence({
        sineOut(scaleTo(kTapHalf, kPressedScaleX, 1)),
        sineOut(scaleTo(kTapHalf, 1, 1)),
        eng::act::delay(kTapPause),
    });
    // Placed before it is shown, so the hand does not flash up at its previous spot.
    h->runAction(sequence({eng::act::delay(delay), place(position), show(),
                           repeat(tap, repeatCount(repeats)), hide()}));
}

void HintHelper::ShowHandOneDirectional(float delay, float rotation, int repeats, float duration,
                                        eng::Vec2 from, eng::Vec2 to, int index) {
    eng::Sprite* h = prepareShow(index, rotation);
    if (!h) return;
    using namespace eng::act;
    // With `duration` 2 the slide takes 1 s, the pause 0.1 s and the hidden way back 0.1 s: a
    // round lasts 1.2 s.
    eng::Action* slide = sequence({
        sineOut(moveTo(duration * 0.5f, to)),
        eng::act::delay(kSlidePause),
        hide(),
        sineOut(moveTo(kSlideBack, from)),
        show(),
    });
    // Each round ends with show(), so the closing hide() is what removes the hand after the last
    // one.
    h->runAction(sequence({eng::act::delay(delay), place(from), show(),
                           repeat(slide, repeatCount(repeats)), hide()}));
}

void HintHelper::HideHand(float delay, int index) {
    eng::Sprite* h = hand(index);
    if (!h) return;
    auto hideNow = [h] {
        h->stopAllActions();
        h->setVisible(false);
    };
    if (delay <= 0) {
        hideNow();
        return;
    }
    // Runs beside the hint's own sequence, which goes on until the delay is over; hideNow then
    // stops both. A new show before that finds the hand busy and resets it, which cancels this
    // pending hide as well.
    h->runAction(eng::act::sequence({eng::act::delay(delay), eng::act::call(hideNow)}));
}

void HintHelper::ResetHand(int index) {
    eng::Sprite* h = hand(index);
    if (!h) return;
    h->stopAllActions();
    h->setVisible(false);
    h->setRotation(0);
    h->setScale(1, 1);
}

void HintHelper::HoldTouchOFF(float seconds) { touchlock::hold(*this, seconds); }
void HintHelper::DisableTouch() { touchlock::disable(); }
void HintHelper::EnableTouch() { touchlock::enable(); }
