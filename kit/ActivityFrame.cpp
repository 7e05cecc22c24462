/*
 * Builds the common parts of an activity scene and carries a round from the first touch to the
 * celebration. init() sets up the nodes and calls the activity's hooks between its own steps, so
 * each hook can use only what was made before it. Afterwards touches arrive through the listener,
 * are converted to layer space and passed to the touch hooks. The activity reports progress back
 * through stepBegun(), which outdates pending hints, and IncreseDotCounter(), which ends in
 * view_cmplt() on the last dot.
 */
#include "kit/ActivityFrame.h"

#include <array>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Helpers.h"
#include "app/TouchLock.h"
#include "engine/Actions.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/HintHelper.h"
#include "kit/LoopingSound.h"
#include "screens/SettingPanel.h"

namespace {

constexpr eng::Vec2 kCelebrationSpot{512, 768};
constexpr const char* kTimerPicture = "Setting_LevelButton.png";  // also the hit boxes
constexpr const char* kSparkleFile = "W4_ToolApplyParticle.plist";
constexpr const char* kSparkleSound = "particles_sparkle_small 2.mp3";
constexpr std::array<const char*, 3> kPraise{"Welldone.mp3", "Grate.mp3", "Good Job.mp3"};

constexpr float kDotRightX = 975;
constexpr float kDotSpacing = 40;
constexpr float kDotPopScale = 1.05f;
constexpr float kDotPopHalf = 0.4f;
constexpr int kDotZ = 1000;
constexpr int kCelebrationZ = 400;
constexpr int kSparkleZ = 60;
constexpr int kTrailZ = 9;
constexpr float kWideScaleX = 0.8f;

// Stopped straight after being added, so nothing is emitted until someone calls restart() on it.
eng::ParticleEmitter* stoppedEmitter(eng::Node* parent, const std::string& file, eng::Vec2 at,
                                     int z) {
    eng::ParticleEmitter* emitter = eng::ParticleEmitter::create(file);
    emitter->setPosition(at);
    parent->addChild(emitter, z);
    emitter->stop();
    return emitter;
}

}  // namespace

bool ActivityFrame::init() {
    if (!eng::Layer::init()) return false;
    // Must be set before addDotRow() and the hooks, which may read it through dotShift().
    dotShift_ = isIphone5 ? settings_.wideDotShift : 0;
    chooseRound();
    addPanels();
    // Has to exist before startIntro(), because introTimer() returns this sprite by default.
    busyMarker_ = makeTimerSprite();
    background_ = createSprite(this, settings_.background, kScreenCentre, 1.0f, settings_.backgroundZ);
    addDotRow();
    buildPlayField();
    addEmitters();
    startIntro();
    startEntry();
    // Squeezed about the screen centre, panel and hint layer with it.
    if (isIphone5) setScaleX(kWideScaleX);
    setTag(kTopZ);
    scheduleOnce([this] { registerTouch(); }, 0, "setTouchRegister");
    scheduleUpdate();
    return true;
}

void ActivityFrame::addPanels() {
    // Either pointer stays null if its create() fails, so later uses of both check first.
    if ((panel_ = SettingPanel::create())) addChild(panel_, kTopZ);
    if (settings_.hintLayer && (hint_ = HintHelper::create())) addChild(hint_, kTopZ);
}

void ActivityFrame::addDotRow() {
    // With no shift, three dots stand at x 975, 935 and 895.
    for (int k = 0; k < settings_.dotTotal; ++k) {
        // Dot 0 is the rightmost; the row fills from right to left.
        const eng::Vec2 at{dotShift_ + kDotRightX - kDotSpacing * static_cast<float>(k),
                           settings_.dotRowY};
        emptyDots_.push_back(createSprite(this, "star_1.png", at, 1.0f, kDotZ));
        // Scale 0 hides the filled star over its empty twin until IncreseDotCounter() scales it
        // up.
        filledDots_.push_back(createSprite(this, "star_2.png", at, 0.0f, kDotZ));
    }
}

void ActivityFrame::addEmitters() {
    for (int k = 0; k < kCelebrationCount; ++k) {
        celebration_[static_cast<std::size_t>(k)] = stoppedEmitter(
            this, "parti_celebra_" + std::to_string(k + 1) + ".plist", kCelebrationSpot,
            kCelebrationZ);
    }
    sparkle_ = makeSparkle();
    trail_ = stoppedEmitter(this, "move_parti.plist", kOffScreen, kTrailZ);
}

// With the default delays the sound plays at 0.5 s and the hint is offered at 3.0 s. A negative
// hintDelay adds the sound only.
void ActivityFrame::startIntro() {
    using namespace eng::act;
    std::vector<eng::Action*> steps{delay(settings_.letsStartDelay)};
    const auto letsStart = [] { PlaySFX("Lets Start.mp3"); };
    // Taken now, not when the hint comes due, so a step begun during the wait makes the numbers
    // differ.
    const int asked = stepsBegun_;
    if (settings_.hintDelay == 0) {
        steps.push_back(call([this, letsStart, asked] {
            letsStart();
            offerHint(asked);
        }));
    } else {
        steps.push_back(call(letsStart));
        if (settings_.hintDelay > 0) {
            steps.push_back(delay(settings_.hintDelay));
            steps.push_back(call([this, asked] { offerHint(asked); }));
        }
    }
    // An overridden introTimer() must return a node that already exists here, for instance one
    // made in buildPlayField().
    introTimer()->runAction(sequence(steps));
}

void ActivityFrame::registerTouch() {
    auto* listener = eng::TouchListener::create();
    // Stores both points before any hook runs, so a hook can work out the drag distance from
    // touchPoint() and previousTouchPoint(). The listeners copy this lambda because it is local to
    // the function.
    auto convert = [this](const eng::Touch& touch) {
        touchPoint_ = convertToNodeSpace(touch.location);
        previousTouchPoint_ = convertToNodeSpace(touch.previousLocation);
        return touchPoint_;
    };
    listener->onBegan = [this, convert](const eng::Touch& touch) {
        touchBegan(convert(touch));
        return true;
    };
    listener->onMoved = [this, convert](const eng::Touch& touch) { touchMoved(convert(touch)); };
    listener->onEnded = [this, convert](const eng::Touch& touch) { touchEnded(convert(touch)); };
    listener->onCancelled = [this, convert](const eng::Touch& touch) {
        touchCancelled(convert(touch));
    };
    eng::EventDispatcher::instance().addTouchListener(listener, this);
    EnableTouch();
}

void ActivityFrame::onExit() {
    for (LoopingSound* loop : loops_) loop->stop();
    eng::Layer::onExit();
}

// dotCounter_ is the index of the next dot to fill. With dotTotal 3, the calls at 0 and 1 only pop
// dots, and the call at 2 pops the last one and celebrates, since 2 + 1 == 3. Further calls pop
// nothing and don't celebrate again, though praise still plays if praiseOnDot is set.
void ActivityFrame::IncreseDotCounter() {
    if (settings_.praiseOnDot) AppreciateActivity();
    if (dotCounter_ < settings_.dotTotal) {
        filledDot(dotCounter_)->runAction(eng::act::sequence({
            eng::act::scaleTo(kDotPopHalf, kDotPopScale),
            eng::act::scaleTo(kDotPopHalf, 1.0f),
        }));
    }
    // The counter goes up only after this, so onCompleted() still sees dotCounter() as dotTotal -
    // 1 here.
    if (dotCounter_ + 1 == settings_.dotTotal) view_cmplt();
    ++dotCounter_;
}

void ActivityFrame::AppreciateActivity() {
    // The remainder keeps the index within 0 to 2.
    const char* praise = kPraise[eng::deviceRandom() % kPraise.size()];
    if (settings_.praiseDelay > 0) {
        playSoundAfterDelay(this, praise, settings_.praiseDelay);
    } else {
        PlaySFX(praise);
    }
}

void ActivityFrame::view_cmplt() {
    if (settings_.completionFlag) completed_ = true;
    onCompleted();
    for (eng::ParticleEmitter* emitter : celebration_) emitter->restart();
    PlaySFX("ViewCompletionSound.mp3");
    if (panel_) panel_->level_btn_action();
}

void ActivityFrame::PlayOhOh() { PlaySFX("Oh_Oh.mp3"); }

void ActivityFrame::PlayPar(eng::Vec2 at) { PlayPar(sparkle_, at); }

// Placed before the restart, so the new burst starts at the given point.
void ActivityFrame::PlayPar(eng::ParticleEmitter* emitter, eng::Vec2 at) {
    emitter->setPosition(at);
    emitter->restart();
    PlaySFX(kSparkleSound);
}

void ActivityFrame::HoldTouchOFF(float seconds) { touchlock::hold(*this, seconds); }
void ActivityFrame::DisableTouch() { touchlock::disable(); }
void ActivityFrame::EnableTouch() { touchlock::enable(); }

void ActivityFrame::stepBegun() {
    ++stepsBegun_;
    HideHandIndication();
}

void ActivityFrame::offerHint(int asked) {
    // If a hint was asked for at count 0 and a step has since made it 1, the two differ and the
    // hint is dropped.
    if (asked == stepsBegun_) DisplayHandIndication();
}

void ActivityFrame::HideHandIndication() {
    if (hint_) hint_->HideHand(0, 0);
}

eng::Sprite* ActivityFrame::makeTimerSprite() {
    // Serves only as a node to run timed actions on, so it is kept hidden, off screen and below
    // the other children.
    eng::Sprite* timer = createSprite(this, kTimerPicture, kOffScreen, 1.0f, -1);
    timer->setVisible(false);
    return timer;
}

eng::Sprite* ActivityFrame::makeHitBox(eng::Vec2 at, float scaleX, float scaleY, int z) {
    return createSprite(this, kTimerPicture, at, scaleX, scaleY, z);
}

eng::Sprite* ActivityFrame::makeHitBox(eng::Vec2 at, float scale, int z) {
    return createSprite(this, kTimerPicture, at, scale, z);
}

eng::ParticleEmitter* ActivityFrame::makeSparkle() {
    return stoppedEmitter(this, kSparkleFile, kOffScreen, kSparkleZ);
}

eng::ParticleEmitter* ActivityFrame::makeEmitter(const std::string& file, eng::Vec2 at, int z) {
    return stoppedEmitter(this, file, at, z);
}

void ActivityFrame::adoptLoop(LoopingSound* loop) { loops_.push_back(loop); }

// The list holds plain pointers it doesn't own. A loop has to be dropped before it is destroyed,
// or onExit() would call stop() on a dead object. Dropping one that isn't listed does nothing.
void ActivityFrame::dropLoop(LoopingSound* loop) { std::erase(loops_, loop); }
