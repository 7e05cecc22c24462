/*
 * Shows a scrolling landscape of numbered boards, each leading to one activity, and a fixed level
 * button that leads home. init builds the button and the landscape and leaves the listeners to a
 * later tick. Taps on the level button and on the boards' tap areas all arrive in onTap, which
 * holds further input and stores the tag; openTapped acts on that tag 0.7 s later. One number,
 * from 1 up, ties together a board's row in the table, its picture name, its tag and its activity,
 * so reordering the table changes what a board opens.
 */
#include "screens/LevelScreen3.h"

#include <string>

#include "activities/ActivityIndex.h"
#include "app/Globals.h"
#include "app/Helpers.h"
#include "app/HostBridge.h"
#include "app/LayerFactory.h"
#include "engine/Actions.h"
#include "engine/Button.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "screens/Navigation.h"

namespace {

constexpr eng::Size kNormalView{1024, 768};
// At the 0.8 horizontal scale that init sets for this case, 1300 units cover 1040 of the parent's,
// slightly more than the normal 1024.
constexpr eng::Size kWideView{1300, 768};
constexpr eng::Vec2 kWideViewPosition{-138, 0};
// Leaves 858 units of sideways scroll in the normal view (1882 - 1024) and 582 in the wide one
// (1882 - 1300).
constexpr eng::Size kInnerSize{1882, 1536};
constexpr float kGlideSeconds = 2.0f;
constexpr float kOpenDelay = 0.7f;
// Longer than kOpenDelay, so a second tap cannot overwrite tappedTag_ before openTapped reads it.
constexpr float kInputHold = 0.8f;
constexpr int kTapAreaZ = 10;
constexpr int kEffectsZ = 400;

// The picture and its tap area are placed separately, so moving a board means changing both. Only
// the first `decorationCount` entries of `decorations` are drawn, so the count has to change with
// the list, up to 3.
struct Board {
    eng::Vec2 position;
    eng::Vec2 tapArea;
    float tapScaleX, tapScaleY;
    int decorationCount;
    eng::Vec2 decorations[3];
};

// Board positions already hold the common offset (10, -40).
constexpr Board kBoards[LevelScreen3::kBoardCount] = {
    {{253, 1449}, {254, 1510}, 4.5f, 2.6f, 0, {}},
    {{448, 1335}, {492, 1394}, 2.0f, 2.5f, 2, {{532, 1372}, {501, 1340}}},
    {{335, 1163}, {292, 1252}, 3.0f, 2.5f, 2, {{254, 1185}, {220, 1177}}},
    {{175, 1070}, {94, 1133}, 3.0f, 2.5f, 2, {{96, 1101}, {52, 1081}}},
    {{343, 1034}, {411, 1076}, 3.0f, 2.5f, 0, {}},
    {{211, 945}, {172, 948}, 3.0f, 2.5f, 1, {{224, 901}}},
    {{289, 804}, {359, 822}, 3.0f, 2.5f, 3, {{380, 806}, {464, 824}, {464, 790}}},
    {{715, 774}, {662, 890}, 3.0f, 2.5f, 1, {{580, 838}}},
    {{887, 888}, {877, 948}, 3.0f, 2.5f, 1, {{814, 975}}},
    {{821, 1110}, {877, 1180}, 3.0f, 2.5f, 1, {{880, 1155}}},
    {{690, 1182}, {654, 1253}, 3.0f, 2.5f, 1, {{710, 1255}}},
    {{1164, 1304}, {1137, 1389}, 4.2f, 2.5f, 3, {{1242, 1394}, {1193, 1404}, {1081, 1346}}},
    {{1446, 1298}, {1566, 1377}, 4.2f, 2.5f, 1, {{1645, 1361}}},
    {{1455, 1041}, {1566, 1057}, 4.2f, 2.5f, 3, {{1643, 1117}, {1724, 1117}, {1601, 999}}},
    {{1340, 844}, {1213, 920}, 4.2f, 2.5f, 3, {{1140, 838}, {1077, 942}, {1150, 942}}},
};

// Board 8's only decoration also hops in place.
constexpr int kHoppingBoard = 8;
constexpr eng::Vec2 kShowers[2] = {{1076, 1050}, {1156, 1050}};

// A board's tag is its table index + 1. kLevelButtonTag has to lie outside this range, or onTap
// and openTapped would take the level button for a board.
bool isBoardTag(int tag) { return tag >= 1 && tag <= LevelScreen3::kBoardCount; }

}  // namespace

eng::Scene* LevelScreen3::createScene() { return createSceneWith<LevelScreen3>(); }

bool LevelScreen3::init() {
    if (!eng::Layer::init()) return false;
    if (isIphone5) {
        // Takes the level button from x = 70 to x = -40, still inside the wide view, which starts
        // at x = -138.
        xShift_ = 110;
        setScaleX(0.8f);
    }
    setTag(1000);

    levelButton_ = eng::Button::create("Setting_LevelButton.png");
    levelButton_->setScale(1);
    levelButton_->setTag(kLevelButtonTag);
    levelButton_->setPosition(70 - xShift_, 698);
    levelButton_->setHandler([this](eng::Button* b, eng::TouchPhase phase) { onTap(b, phase); });
    addChild(levelButton_, 1000);

    createLandscape();
    fillLandscape();
    scheduleOnce([this] { registerListeners(); }, 0, "registerListeners");
    return true;
}

// The landscape glides to its right end and back during the first 4 s.
void LevelScreen3::createLandscape() {
    viewSize_ = isIphone5 ? kWideView : kNormalView;
    landscape_ = eng::ScrollView::create(viewSize_);
    landscape_->setBackgroundColor({200, 200, 200});
    landscape_->setPosition(isIphone5 ? kWideViewPosition : eng::Vec2{0, 0});
    landscape_->setScrollBarEnabled(false);
    landscape_->setBounceEnabled(false);
    landscape_->setTouchEnabled(true);
    landscape_->setInnerContainerSize(kInnerSize);
    addChild(landscape_, 2);
    landscape_->scrollToPercentHorizontal(100, kGlideSeconds, true);
    eng::ScrollView* view = landscape_;
    // The delay equals the first glide's length, so the way back starts as the right end is
    // reached. The action runs on the landscape itself, so `view` stays valid for as long as the
    // action can call it.
    landscape_->runAction(eng::act::sequence({
        eng::act::delay(kGlideSeconds),
        eng::act::call([view] { view->scrollToPercentHorizontal(0, kGlideSeconds, true); }),
    }));
}

// Drawing order: backdrop, car, leaves, decorations, boards, tap areas, effects.
void LevelScreen3::fillLandscape() {
    eng::Node* land = landscape_->innerContainer();
    // Gives 941 in the normal view, the middle of the 1882-wide inner area, and 950 in the wide
    // one.
    const float backdropX = viewSize_.width - (isIphone5 ? 350 : 83);
    createSprite(land, "LS3_Bg.jpg", {backdropX, 1152}, 1, 1);

    eng::Sprite* car = createSprite(land, "LS2_Car.png", {416, 1302}, 1, 1);
    // The two moves cancel out, so the car rocks forever without drifting.
    car->runAction(eng::act::repeatForever(eng::act::sequence({
        eng::act::moveBy(0.7f, {70, -50}),
        eng::act::moveBy(0.5f, {-70, 50}),
    })));

    eng::ParticleEmitter* leaves = eng::ParticleEmitter::create("LeafParticle.plist");
    leaves->setPosition(1274, 1568);
    land->addChild(leaves, 1000);

    // Decorations and boards share z 1, so the order of adding decides which covers which; this
    // loop has to stay ahead of the one for the boards.
    for (int board = 1; board <= kBoardCount; ++board) addDecorations(board);

    for (int board = 1; board <= kBoardCount; ++board) {
        eng::Button* picture = eng::Button::create(numbered("LS3_Board", board, ".png"));
        picture->setPosition(kBoards[board - 1].position);
        land->addChild(picture, 1);
        boards_[board - 1] = picture;
    }

    for (int board = 1; board <= kBoardCount; ++board) {
        const Board& layout = kBoards[board - 1];
        // The board pictures get no handler. These stretched, fully transparent buttons lie above
        // them and take the taps, and their tag tells onTap which board was meant.
        eng::Button* area = eng::Button::create("forTap.png");
        area->setPosition(layout.tapArea);
        area->setScale(layout.tapScaleX, layout.tapScaleY);
        area->setOpacity(0);
        area->setTag(board);
        area->setHandler([this](eng::Button* b, eng::TouchPhase phase) { onTap(b, phase); });
        land->addChild(area, kTapAreaZ);
        tapAreas_[board - 1] = area;
    }

    // One burst serves all the boards: it is stopped here, and onTap moves it to the tapped board
    // and restarts it.
    completionBurst_ = eng::ParticleEmitter::create("Tool_Completion_Particle.plist");
    completionBurst_->setPosition(257, 342);
    land->addChild(completionBurst_, kEffectsZ);
    completionBurst_->stop();

    for (eng::Vec2 at : kShowers) {
        eng::ParticleEmitter* shower = eng::ParticleEmitter::create("W4_SVShowerPar.plist");
        shower->setPosition(at);
        shower->setScale(0.4f);
        land->addChild(shower, kEffectsZ);
    }
}

// Each decoration breathes at its own pace, drawn once.
void LevelScreen3::addDecorations(int board) {
    const Board& layout = kBoards[board - 1];
    for (int i = 0; i < layout.decorationCount; ++i) {
        eng::Button* decoration =
            eng::Button::create(numbered("LS3_SubItem", board, "_") + std::to_string(i + 1) + ".png");
        const eng::Vec2 at = layout.decorations[i];
        decoration->setPosition(at);
        // A roll of 0.5 gives 0.9 s up and 0.9 s back; rolls from 0 to 1 span 0.8 to 1.0 s up and
        // 0.6 to 1.2 s back.
        const float grow = 0.8f + 0.2f * static_cast<float>(eng::deviceRandomOverMax());
        const float shrink = 0.6f + 0.6f * static_cast<float>(eng::deviceRandomOverMax());
        decoration->runAction(eng::act::repeatForever(eng::act::sequence({
            eng::act::scaleTo(grow, 1.02f),
            eng::act::scaleTo(shrink, 1.0f),
        })));
        if (board == kHoppingBoard) {
            // Runs beside the breathing without a clash, since one changes the position and the
            // other the scale. The jump ends at the decoration's own place, so repeating it does
            // not carry it away.
            decoration->runAction(eng::act::repeatForever(eng::act::jumpTo(0.5f, at, 70, 1)));
        }
        landscape_->innerContainer()->addChild(decoration, 1);
    }
}

void LevelScreen3::registerListeners() {
    auto& dispatcher = eng::EventDispatcher::instance();
    eng::TouchListener* touch = eng::TouchListener::create();
    // This listener only records where the finger is, in layer coordinates; boards and the level
    // button are opened through their own handlers.
    touch->onBegan = [this](const eng::Touch& t) {
        touchPoint_ = convertToNodeSpace(t.location);
        return true;
    };
    auto record = [this](const eng::Touch& t) { touchPoint_ = convertToNodeSpace(t.location); };
    touch->onMoved = record;
    touch->onEnded = record;
    touch->onCancelled = record;
    dispatcher.addTouchListener(touch, this);
    dispatcher.setEnabled(true);
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
    dispatcher.addKeyListener(keys, this);
}

void LevelScreen3::onKeyReleased(eng::KeyCode key) {
    if (key == eng::KeyCode::Back) replace(createHomeScene());
}

void LevelScreen3::onTap(eng::Button* button, eng::TouchPhase phase) {
    // Acting on the release alone makes one tap count once, though the handler is called for other
    // phases too.
    if (phase != eng::TouchPhase::Ended) return;
    const int tag = button->tag();
    if (isBoardTag(tag)) {
        // `button` is the invisible tap area here, so the burst appears at that area's centre.
        // Both are children of the inner container, so the position needs no conversion.
        completionBurst_->setPosition(button->position());
        completionBurst_->restart();
        PlaySFX("item_complete.mp3");
    }
    HoldTouchOFF(kInputHold);
    // Kept in a member because openTapped runs later, from an action that carries no tag.
    tappedTag_ = tag;
    TapSound();
    runAction(eng::act::sequence({
        eng::act::delay(kOpenDelay),
        eng::act::call([this] { openTapped(); }),
    }));
}

// Open2Level belongs to the grid chooser; this chooser leaves it alone.
void LevelScreen3::openTapped() {
    if (isBoardTag(tappedTag_)) {
        hostbridge::logEvent("Level_3_" + std::to_string(tappedTag_));
        openActivity(tappedTag_);  // an activity not built yet leaves the chooser as it is
    } else if (tappedTag_ == kLevelButtonTag) {
        replace(createHomeScene());
    }
}

void LevelScreen3::HoldTouchOFF(float seconds) {
    eng::EventDispatcher::instance().setEnabled(false);
    // Dropping the pending timer first lets a new hold last its full length instead of ending when
    // the earlier one would have.
    unschedule("EnableTouch");
    scheduleOnce([this] { EnableTouch(); }, seconds, "EnableTouch");
}

void LevelScreen3::EnableTouch() { eng::EventDispatcher::instance().setEnabled(true); }
