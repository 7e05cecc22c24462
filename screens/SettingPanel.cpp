/*
 * Takes the child out of an activity when the level button is tapped or the back key is released.
 * Both ways silence the activity, hold touch off and end in leaveAfter, which opens the chooser
 * after a short wait. The button's opacity doubles as its pressed mark, so a tap counts only while
 * it is still 255.
 */
#include "screens/SettingPanel.h"

#include "app/Globals.h"
#include "app/Helpers.h"
#include "app/LayerFactory.h"
#include "app/TouchLock.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "screens/Navigation.h"

namespace {

constexpr eng::Vec2 kButtonSpot{70, 718};
constexpr float kWideShift = 110;
// Opacity 255: ready; 254: already pressed, so a second tap does nothing.
constexpr int kReady = 255;
constexpr int kPressed = 254;
constexpr float kTapHold = 0.8f;
constexpr float kTapLeave = 1.0f;
constexpr float kBackHold = 0.05f;
constexpr float kBackLeave = 0.1f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalf = 0.3f;

// Leaving the activity: its voices and jingles stop at once.
void silenceActivity() {
    // The music goes on into the chooser; only the effects are cut.
    auto& audio = eng::Audio::instance();
    audio.resumeMusic();
    audio.stopAllEffects();
}

}  // namespace

SettingPanel* SettingPanel::create() { return createLayer<SettingPanel>(); }

bool SettingPanel::init() {
    if (!eng::Layer::init()) return false;
    // The button's x is 70 - 110 = -40 on the wide screen and 70 elsewhere.
    xShift_ = isIphone5 ? kWideShift : 0;
    levelButton_ = createSprite(this, "Setting_LevelButton.png",
                                {kButtonSpot.x - xShift_, kButtonSpot.y}, 1.0f, 1);
    scheduleOnce([this] { registerListeners(); }, 0, "registerListeners");
    scheduleUpdate();
    return true;
}

void SettingPanel::registerListeners() {
    auto& dispatcher = eng::EventDispatcher::instance();
    auto* touch = eng::TouchListener::create();
    // The button is a child of this layer, so its bounding box can only be compared with a point
    // in the layer's own space.
    auto record = [this](const eng::Touch& t) { touchPoint_ = convertToNodeSpace(t.location); };
    touch->onBegan = [this, record](const eng::Touch& t) {
        record(t);
        touchBegan(touchPoint_);
        return true;
    };
    touch->onMoved = record;
    touch->onEnded = record;
    touch->onCancelled = record;
    dispatcher.addTouchListener(touch, this);
    EnableTouch();

    auto* keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode key) { keyReleased(key); };
    dispatcher.addKeyListener(keys, this);
}

void SettingPanel::touchBegan(eng::Vec2 at) {
    if (!levelButton_->boundingBox().containsPoint(at) || levelButton_->opacity() != kReady) return;
    // This must come before TapSound, or stopping all effects would cut off the click as well.
    silenceActivity();
    TapSound();
    levelButton_->setOpacity(kPressed);
    scaleInOutEffectOnce(levelButton_, 0);
    // The hold is 0.8 s but the leave takes 1.0 s; for the last 0.2 s the pressed mark alone turns
    // a second tap away.
    HoldTouchOFF(kTapHold);
    leaveAfter(kTapLeave);
}

void SettingPanel::keyReleased(eng::KeyCode key) {
    // The back key needs no ready button and plays no click.
    if (key != eng::KeyCode::Back) return;
    silenceActivity();
    HoldTouchOFF(kBackHold);
    leaveAfter(kBackLeave);
}

void SettingPanel::leaveAfter(float delay) {
    runAction(eng::act::sequence({
        eng::act::delay(delay),
        eng::act::call([] { openChooser(); }),
    }));
}

void SettingPanel::level_btn_action() {
    // One beat lasts 0.3 + 0.3 = 0.6 s and ends at scale 1, where the next begins, so the loop has
    // no jump.
    levelButton_->runAction(eng::act::repeatForever(eng::act::sequence({
        eng::act::scaleTo(kPulseHalf, kPulseScale),
        eng::act::scaleTo(kPulseHalf, 1.0f),
    })));
}

void SettingPanel::HoldTouchOFF(float seconds) { touchlock::hold(*this, seconds); }
void SettingPanel::DisableTouch() { touchlock::disable(); }
void SettingPanel::EnableTouch() { touchlock::enable(); }
