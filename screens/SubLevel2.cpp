#include "screens/SubLevel2.h"

#include <string>

#include "activities/ActivityIndex.h"
#include "app/Globals.h"
#include "app/Helpers.h"
#include "app/HostBridge.h"
#include "app/LayerFactory.h"
#include "app/SpriteHelper.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "screens/Navigation.h"

namespace {

constexpr eng::Size kStripSize{1310, 317};
constexpr eng::Vec2 kStripPosition{-128, 221};
constexpr float kStripHeight = 287;
constexpr float kFirstTileX = 300;
constexpr float kTileY = 158.5f;  // half the strip's height
constexpr float kGlideSeconds = 2.0f;
constexpr float kOpenDelay = 0.7f;

// Where the strip glides for each Open2Level 1..17 (percent of its width).
constexpr float kGlidePercent[SubLevel2::kTileCount] = {
    0, 0, 12.9f, 12.9f, 26.5f, 26.5f, 40, 40, 53.6f, 53.6f, 66.8f, 66.8f, 80.2f, 80.2f, 94, 94, 100,
};

bool isTileIndex(int k) { return k >= 1 && k <= SubLevel2::kTileCount; }

// Each tile breathes at its own pace: 0.3 to 0.5 s each way.
float breathSeconds() { return 0.3f + 0.2f * eng::random01(); }

}  // namespace

eng::Scene* SubLevel2::createScene() { return createSceneWith<SubLevel2>(); }

bool SubLevel2::init() {
    if (!eng::Layer::init()) return false;
    registerListeners();
    // Built while the screen before still runs: a lock that screen takes on
    // its way out dies with it, so input comes on again once this one runs.
    scheduleOnce([] { eng::EventDispatcher::instance().setEnabled(true); }, 0, "EnableTouch");
    buttonXShift_ = isIphone5 ? 120.0f : 0.0f;
    // Even on a normal screen the strip is drawn a little narrower.
    setScaleX(isIphone5 ? 0.8f : 0.92f);
    setTag(1000);
    backgrounds_[0] = SH.GetSprite(this, 1, "LVL_BG.png", kScreenCentre);
    backgrounds_[1] = SH.GetSprite(this, 1, "LVL_BlackBG2.png", kScreenCentre);
    createStrip();
    backgrounds_[0]->runAction(eng::act::sequence({
        eng::act::delay(kGlideSeconds),
        eng::act::call([this] { markNextActivity(); }),
    }));
    createTiles();
    setsetting();
    return true;
}

void SubLevel2::registerListeners() {
    auto& dispatcher = eng::EventDispatcher::instance();
    eng::TouchListener* touch = eng::TouchListener::create();
    touch->swallowTouches = true;
    touch->onBegan = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch->onMoved = [](const eng::Touch&) {};
    touch->onEnded = [](const eng::Touch&) {};
    dispatcher.addTouchListener(touch, this);
    // The back key is ignored on this chooser.
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onReleased = [](eng::KeyCode) {};
    dispatcher.addKeyListener(keys, this);
    dispatcher.setEnabled(true);
}

void SubLevel2::createStrip() {
    strip_ = eng::ScrollView::create(kStripSize);
    strip_->setBounceEnabled(true);
    strip_->setTouchEnabled(false);
    strip_->setInnerContainerSize({kTileCount * kTileSpacing, kStripHeight});
    strip_->jumpToRight();
    strip_->setPosition(kStripPosition);
    strip_->setScrollBarEnabled(true);
    addChild(strip_);
    if (isTileIndex(Open2Level)) {
        strip_->scrollToPercentHorizontal(kGlidePercent[Open2Level - 1], kGlideSeconds, true);
    }
}

// After the glide the strip takes touches and the next activity gets its burst.
void SubLevel2::markNextActivity() {
    strip_->setTouchEnabled(true);
    const eng::Button* next = tile(Open2Level);
    if (!next) return;
    const eng::Vec2 centre = convertToNodeSpace(next->convertToWorldSpace(SH.GetMid(next)));
    SH.PlayParticleComp(this, centre);
}

void SubLevel2::createTiles() {
    for (int k = 1; k <= kTileCount; ++k) {
        eng::Button* button = eng::Button::create("SL2_Lvl" + std::to_string(k) + ".png");
        button->setSwallowTouches(false);
        const float inhale = breathSeconds();
        const float exhale = breathSeconds();
        button->runAction(eng::act::repeatForever(eng::act::sequence({
            eng::act::scaleTo(inhale, 0.97f),
            eng::act::scaleTo(exhale, 1.0f),
        })));
        button->setPosition(kFirstTileX + (k - 1) * kTileSpacing, kTileY);
        strip_->addContent(button);
        button->setHandler([this](eng::Button* b, eng::TouchPhase phase) { onButtonClicked(b, phase); });
        tiles_[k - 1] = button;
    }
}

void SubLevel2::setsetting() {
    levelButton_ = SH.GetSprite(this, 1, "Setting_LevelButton.png", {70 - buttonXShift_, 698});
}

void SubLevel2::onButtonClicked(eng::Button* pressed, eng::TouchPhase phase) {
    if (phase != eng::TouchPhase::Ended) return;
    int k = 1;
    while (k <= kTileCount && tiles_[k - 1] != pressed) ++k;
    if (!isTileIndex(k) || !strip_->isTouchEnabled()) return;
    // The tile's world position, used as it stands in the layer.
    SH.PlayParticleComp(this, pressed->parent()->convertToWorldSpace(pressed->position()));
    selectedIndex_ = k;
    TapSound();
    // Both of two quick taps open the tile tapped last.
    runAction(eng::act::sequence({
        eng::act::delay(kOpenDelay),
        eng::act::call([this] { ReplaceScreen(selectedIndex_); }),
    }));
}

void SubLevel2::ReplaceScreen(int index) {
    logEvent("Level_3_" + std::to_string(index));
    if (index < 1 || index > kActivityCount) return;  // tiles 16 and 17 lead nowhere
    Open2Level = index == kActivityCount ? 1 : index + 1;
    openActivity(index);  // an activity not built yet leaves the chooser as it is
}

void SubLevel2::logEvent(const std::string& text) { hostbridge::logEvent(text); }

bool SubLevel2::onTouchBegan(const eng::Touch& touch) {
    if (levelButton_ && levelButton_->boundingBox().containsPoint(convertToNodeSpace(touch.location))) {
        scaleInOutEffectOnce(levelButton_, 0);
        TapSound();
        runAction(eng::act::sequence({
            eng::act::delay(kOpenDelay),
            eng::act::call([] { replace(createHomeScene()); }),
        }));
    }
    return true;
}
