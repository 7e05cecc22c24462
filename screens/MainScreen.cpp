/*
 * Runs the home screen: a title, a play button that leads to the chooser, a music switch and
 * characters that react to a tap. One layer listener takes the touches, converts them to layer
 * coordinates and offers each to play, then music, then the characters, until one accepts. The
 * opacity of these pictures doubles as their state, so fading one also changes whether it answers.
 * In init, buttonXShift_ has to be set before createButtons, and the play button has to exist
 * before TracterEnter animates it.
 */
#include "screens/MainScreen.h"

#include "app/Globals.h"
#include "app/Helpers.h"
#include "app/HostBridge.h"
#include "app/LayerFactory.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "screens/Navigation.h"

namespace {

constexpr const char* kMusic = "MAIN SCREEN MUSIC.mp3";
constexpr float kMusicVolume = 0.3f;
constexpr const char* kMusicOnPicture = "Main_Btn_2.png";
constexpr const char* kMusicOffPicture = "Main_Btn_2_2.png";
constexpr eng::Vec2 kTitleStart{517, 1062};
constexpr eng::Vec2 kTitleRest{517, 562};
constexpr float kPlayChooserDelay = 1.0f;
constexpr float kPlayInputHold = 0.8f;
constexpr float kCharacterRest = 2.0f;

// The shadow becomes a child of the character, so its place and scale are in the character's own
// space: the fox's shadow scale of 7 under a scale of 0.3 shows at 2.1. A negative scaleX mirrors
// the character.
struct CharacterLook {
    const char* skeleton;
    const char* atlas;
    eng::Vec2 position;
    float scaleX, scaleY;
    bool hasShadow;
    eng::Vec2 shadowPosition;
    float shadowScale;
    const char* tapSound;  // nullptr: a silent reaction
    const char* tapAnimation;
};

// In drawing order.
constexpr CharacterLook kCharacters[MainScreen::kCharacterCount] = {
    {"Bear.json", "Bear.atlas", {838, 21}, 1, 1, true, {36, 51}, 4, "bear tap 1.mp3", "Tap1"},
    {"Main_Bee.json", "Main_Bee.atlas", {944, 544}, -0.2f, 0.2f, false, {}, 0, "bee tap.mp3", "Tap"},
    {"Main_Fox.json", "Main_Fox.atlas", {316, 19}, 0.3f, 0.3f, true, {2, 88}, 7, "fox tap2.mp3", "Tap1"},
    {"Racoon.json", "Racoon.atlas", {122, 22}, 0.7f, 0.7f, true, {0, 15}, 4, nullptr, "Tap"},
    {"Worm.json", "Worm.atlas", {653, 23}, -1, 1, true, {0, 10}, 1, "worm tap.mp3", "Tap"},
};

// Which character a tap asks first: Bear, Bee, Fox, Worm, Racoon.
constexpr int kTapOrder[MainScreen::kCharacterCount] = {0, 1, 2, 4, 3};

// Opacity values used as flags: 254 looks the same as 255 on screen, but the tap tests accept only
// 255.
constexpr int kReady = 255;
constexpr int kUsed = 254;

}  // namespace

eng::Scene* MainScreen::createScene() { return createSceneWith<MainScreen>(); }

bool MainScreen::init() {
    if (!eng::Layer::init()) return false;
    buttonXShift_ = isIphone5 ? 110.0f : 0.0f;
    eng::Audio::instance().playMusic(kMusic, true);

    background_ = createSprite(this, "Main_BG_Ipad.png", kScreenCentre, 1, 1, 1);
    skyParticles_ = eng::ParticleEmitter::create("MS_SkyPar.plist");
    skyParticles_->setPosition(512, 400);
    addChild(skyParticles_, 1);
    createButtons();

    title_ = createSprite(this, "MS_Title2.png", kTitleStart, 1, 1, 3);
    // The title starts 500 units above its rest point, beyond the top of the 768-high view, and
    // drops in after 0.2 s.
    title_->runAction(eng::act::sequence({
        eng::act::delay(0.2f),
        eng::act::backOut(eng::act::moveTo(0.5f, kTitleRest)),
    }));

    Create_Characters();
    scheduleOnce([this] { Title_Vocal(); }, 0.5f, "Title_Vocal");
    schedule([this](float) { Button_Idle_Effects(); }, 2.0f, "Button_Idle_Effects");
    TracterEnter();

    if (isIphone5) setScaleX(0.8f);
    setTag(1000);
    reviewCheck();
    // Touches are taken only from a later tick, once init has finished building what the handlers
    // use.
    scheduleOnce([this] { registerListeners(); }, 0, "registerListeners");
    scheduleUpdate();
    return true;
}

void MainScreen::createButtons() {
    playShadow_ = createSprite(this, "MS_PlayShadow.png", {488, 148}, 1, 1, 1);
    playShadow_->setScale(0);
    playButton_ = createSprite(this, "Main_Btn_1.png", {500, 140}, 1, 1, 1);
    playButton_->setAnchorPoint({0.5f, 0});
    // Starts at nothing so that TracterEnter can grow it; with the anchor at the middle of the
    // bottom edge it rises from its foot.
    playButton_->setScale(0);

    const bool musicOn = sound == 1;
    musicButton_ = createSprite(this, musicOn ? kMusicOnPicture : kMusicOffPicture,
                                {75 - buttonXShift_, 622}, 1, 5);
    // init starts the music even when the switch is off, and only the volume silences it, so
    // switching it on needs no new start.
    eng::Audio::instance().setMusicVolume(musicOn ? kMusicVolume : 0);
}

void MainScreen::Create_Characters() {
    for (int i = 0; i < kCharacterCount; ++i) {
        const CharacterLook& look = kCharacters[i];
        eng::SkeletonNode* character = eng::SkeletonNode::create(look.skeleton, look.atlas, 1);
        character->setSkin("Default");
        character->setAnimation(0, "Idle_EB", true);
        character->setPosition(look.position);
        character->setScale(look.scaleX, look.scaleY);
        if (look.hasShadow) {
            createSprite(character, "Char_Shadow1.png", look.shadowPosition, look.shadowScale, -1);
        }
        addChild(character, 3);
        // Stored under the same index as its row in kCharacters, which lets tapCharacter use one
        // number from kTapOrder for both.
        characters_[i] = character;
    }
}

void MainScreen::Title_Vocal() { PlaySFX("tumbletot.mp3"); }

void MainScreen::Button_Idle_Effects() { scaleInOutEffectOnce(playButton_, 0); }

void MainScreen::TracterEnter() {
    playShadow_->setScale(1);
    playButton_->runAction(eng::act::sequence({
        eng::act::backOut(eng::act::scaleTo(0.5f, 1)),
        eng::act::call([this] { playGrownIn_ = true; }),
    }));
}

void MainScreen::HoldTouchOFF(float seconds) {
    DisableTouch();
    // A hold that starts during another replaces its timer, so input comes back after the newest
    // hold's full time.
    unschedule("EnableTouch");
    scheduleOnce([this] { EnableTouch(); }, seconds, "EnableTouch");
}

void MainScreen::DisableTouch() { eng::EventDispatcher::instance().setEnabled(false); }

void MainScreen::EnableTouch() { eng::EventDispatcher::instance().setEnabled(true); }

// Once a week after the first launch (or in any later calendar year) the host
// may ask for a store review; FirstMail is set first, so this happens once.
void MainScreen::reviewCheck() {
    eng::Store& store = eng::Store::instance();
    if (store.getInt("FirstMail") != 0) return;
    const std::tm local = eng::localTime();
    // The stored values are compared with tm_year (years since 1900) and tm_yday (0 to 365),
    // whatever their keys say. With a stored day of 10, day 17 is the first to pass in the same
    // year. With a stored day of 360 no day of that year passes, and the year test lets 1 January
    // through.
    const bool laterYear = local.tm_year > store.getInt("FirstHour");
    const bool weekLater = local.tm_yday > store.getInt("FirstDate") + 6;
    if (!laterYear && !weekLater) return;
    store.setInt("FirstMail", 1);
    store.flush();
    if (hostbridge::reqReviewAfter7Days()) hostbridge::requestReview();
}

void MainScreen::registerListeners() {
    auto& dispatcher = eng::EventDispatcher::instance();
    eng::TouchListener* touch = eng::TouchListener::create();
    touch->onBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch->onMoved = [this](const eng::Touch& t) { onTouchUpdated(t); };
    touch->onEnded = [this](const eng::Touch& t) { onTouchUpdated(t); };
    touch->onCancelled = [this](const eng::Touch& t) { onTouchUpdated(t); };
    dispatcher.addTouchListener(touch, this);
    // The dispatcher is shared through instance(), so input is switched on here in case it was
    // still held off when this screen opened.
    dispatcher.setEnabled(true);
    // The back key is ignored on the home screen.
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onReleased = [](eng::KeyCode) {};
    dispatcher.addKeyListener(keys, this);
}

void MainScreen::onTouchUpdated(const eng::Touch& touch) {
    // Undoes the layer's own 0.8 horizontal scale where it is set, so the point can be compared
    // directly with the children's bounding boxes.
    touchPoint_ = convertToNodeSpace(touch.location);
}

bool MainScreen::onTouchBegan(const eng::Touch& touch) {
    onTouchUpdated(touch);
    // The short circuit lets one touch do one thing. A button that refuses, such as play while it
    // grows in, returns false, and the touch goes on to whatever lies behind it.
    if (!pressPlay() && !pressMusic()) tapCharacter();
    return true;
}

// Not while it grows in, and once; but a tap during the idle bounce counts as
// at rest, since a child's tap on the one button that matters must never be
// lost (the bounce is stopped and the press's own bounce starts from rest).
bool MainScreen::pressPlay() {
    if (!playButton_->boundingBox().containsPoint(touchPoint_)) return false;
    if (playButton_->opacity() != kReady || !playGrownIn_) return false;
    playButton_->stopAllActions();
    playButton_->setScale(1);
    TapSound();
    const eng::Vec2 at = playButton_->position();
    addParticle("Tool_Completion_Particle.plist", this, {at.x, at.y + 100}, 100, 0);
    // Nothing here sets the button back to 255, so play works once per visit. The mark also covers
    // the last 0.2 s, when the 0.8 s input hold is over but the chooser, due at 1.0 s, has not
    // opened yet.
    playButton_->setOpacity(kUsed);
    scaleInOutEffectOnce(playButton_, 0);
    HoldTouchOFF(kPlayInputHold);
    playButton_->runAction(eng::act::sequence({
        eng::act::delay(kPlayChooserDelay),
        eng::act::call([] { replace(createChooserScene()); }),
    }));
    return true;
}

// The pulse's 0.6 s also debounces the switch.
bool MainScreen::pressMusic() {
    if (!musicButton_->boundingBox().containsPoint(touchPoint_)) return false;
    if (musicButton_->opacity() != kReady || musicButton_->isBusy()) return false;
    TapSound();
    scaleInOutEffectOnce(musicButton_, 0);
    // Any value but 1 counts as off, just as in createButtons: from 1 the switch goes to 0 with
    // the off picture and volume 0, and from anything else to 1 and volume 0.3.
    const bool turnOn = sound != 1;
    sound = turnOn ? 1 : 0;
    musicButton_->setTexture(turnOn ? kMusicOnPicture : kMusicOffPicture);
    eng::Audio::instance().setMusicVolume(turnOn ? kMusicVolume : 0);
    // Music left paused by a trip to the background while it was off must
    // play again the moment it is switched on.
    if (turnOn) eng::Audio::instance().resumeMusic();
    return true;
}

// A character that reacted rests for 2 s; the tap then goes to the next one
// whose box holds the point.
bool MainScreen::tapCharacter() {
    for (int i : kTapOrder) {
        eng::SkeletonNode* character = characters_[i];
        if (character->opacity() != kReady) continue;
        if (!character->boundingBox().containsPoint(touchPoint_)) continue;
        const CharacterLook& look = kCharacters[i];
        if (look.tapSound) PlaySFX(look.tapSound);
        character->setOpacity(kUsed);
        // The fade of zero length puts the opacity back to 255 in one step, which is what makes
        // the character answer again.
        character->runAction(eng::act::sequence({
            eng::act::delay(kCharacterRest),
            eng::act::fadeIn(0),
        }));
        character->setAnimation(0, look.tapAnimation, false);
        // Queued behind the tap animation on the same track, so the reaction plays once and the
        // idle loop then takes over; without it the character would not go back to idling.
        character->addAnimation(0, "Idle_EB", true, 0);
        return true;
    }
    return false;
}
