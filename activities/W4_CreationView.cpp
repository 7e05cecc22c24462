#include "activities/W4_CreationView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "kit/BlinkOverlay.h"
#include "kit/HintHelper.h"

namespace {

using namespace eng::act;
using namespace creation;

// Where the dancer stands (the middle of its feet), and where the hint's
// slide ends.
constexpr eng::Vec2 kStandAt{509.12f, 225};
constexpr eng::Vec2 kHintTarget{kStandAt.x, kStandAt.y + 50};

struct PlaceRule {
    Side side;          // the panel its items come from
    const char* worn;   // the picture on the body, %d = the item number
    float zoneScaleX, zoneScaleY;
    int wornZ;          // the shoes go behind the body
    // The part of a worn picture the accessory is drawn on (from its canvas's
    // lower-left corner): the canvases are larger, so each accessory sits at
    // its place on the body. A tap takes it off only where its zone and this
    // part meet, so it is taken where it is seen and no two places share a tap.
    eng::Rect drawnOn;
};
constexpr std::array<PlaceRule, kPlaceCount> kPlaceRules{{
    {Side::Right, "W4_CRTCARItem%d.png", 2.3f, 1.2f, 1, {4, 4, 110, 75}},
    {Side::Left, "W4_CRTCALItem%d.png", 2.3f, 0.5f, 1, {0, 15, 110, 35}},
    {Side::Left, "W4_CRTCALItem%d.png", 2.3f, 0.5f, 1, {20, 85, 80, 31}},
    {Side::Right, "W4_CRTCARItem%d.png", 2.3f, 1.0f, -1, {4, 4, 130, 35}},
}};

// Left items 1, 3, 5, 6, 8 go to the middle, 2, 4, 7 lower down; right items
// that are odd go on top, even ones at the bottom.
constexpr Place placeOf(Side side, int item) {
    if (side == Side::Right) return item % 2 ? kTop : kBottom;
    return item == 2 || item == 4 || item == 7 ? kLower : kMiddle;
}

constexpr const char* kBlinkPicture = "W4_CRTChar%d_2.png";

// What a hidden accessory sprite shows until something is worn there.
constexpr const char* firstPicture(const Character& c, Place place) {
    switch (place) {
        case kTop: return c.firstTopPicture;
        case kMiddle: return "W4_CRTCALItem1.png";
        case kLower: return "W4_CRTCALItem2.png";
        default: return "W4_CRTCARItem2.png";
    }
}

// A panel shows three items a page; item n is on page (n - 1) / 3 + 1.
constexpr int kItemsPerPage = 3;
constexpr int pageOf(int item) { return (item - 1) / kItemsPerPage + 1; }

constexpr PanelLayout kLeftPanel{"W4_CRTPanel1.png", {192, 424}, {192, 735}, {192, 245},
                                 "W4_CRTLPItem%d.png", 8, 3};
constexpr PanelLayout kRightPanel{"W4_CRTPanel2.png", {832, 424}, {832, 735}, {832, 245},
                                  "W4_CRTRPItem%d.png", 6, 2};
static_assert(pageOf(kLeftPanel.items) == kLeftPanel.pages);
static_assert(pageOf(kRightPanel.items) == kRightPanel.pages);

// Homes by item number - 1; the third page holds two items, spread wider.
constexpr std::array<eng::Vec2, 8> kLeftHomes{{
    {192, 620}, {192, 490}, {192, 360}, {192, 620}, {192, 490}, {192, 360}, {192, 590}, {192, 390},
}};
constexpr std::array<eng::Vec2, 6> kRightHomes{{
    {837, 620}, {832, 490}, {832, 360}, {837, 620}, {832, 490}, {832, 360},
}};

// A zone's opacity: its place is filled or free; its tag: a tap may take
// the accessory off, or not (just after a drop, and during the dance).
constexpr int kFilled = 255, kFree = 150;
constexpr int kTappable = 3, kLocked = 20;
constexpr int kReady = 255, kDimmed = 150;  // arrows and buttons

constexpr int kStageZ = 1;
constexpr int kZoneZ = -10;  // beneath the background: tap areas only
constexpr int kDancerTag = 1, kBlinkTag = 2;

constexpr eng::Vec2 kDoneAt{838.24f, 125.95f};
constexpr int kDoneZ = 10;
constexpr float kDonePulse = 1.1f, kDonePulseHalf = 0.3f;
constexpr eng::Vec2 kPlayAt{512, 100};
constexpr float kPlayScale = 1.8f;

// The spotlight hangs from above the screen and swings about its top.
constexpr eng::Vec2 kSpotlightAt{512, 800};
constexpr eng::Vec2 kHangingAnchor{0.5f, 1};
constexpr eng::Vec2 kShadowAt{512, 219};
constexpr float kShadowScaleX = 2, kShadowScaleY = 3;

// The dance: the light swings to -5 and 5 degrees, dimming and swelling on
// the way out; the dancer jumps every 1.7 s.
constexpr float kSwingTime = 0.7f, kSwingPause = 0.2f;
constexpr float kSwingAngle = 5, kSwingScale = 1.05f;
constexpr int kSwingDim = 100;
constexpr float kLightSettle = 0.3f;
// The light's cycle takes 0.7 + 0.2 + 0.7 = 1.6 s, so the jumps slip 0.1 s against it each time.
constexpr float kJumpEvery = 1.7f;
// A drop makes the dancer jump; its accessories stay on for that long.
constexpr float kWornLock = 1.7f;

constexpr float kHintSlide = 2;

// The dance jumps: higher and bouncier than a fruit's, with no face to change.
constexpr JumpStyle kDanceJumps{.hopHeight = 50, .swell = 0.25f, .riseHopHeight = 75, .faces = false};

// "W4_CRTCARItem%d.png" with %d = n.
std::string withNumber(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Tests the box alone: a transparent or hidden sprite is still hit, so callers check opacity,
// visibility or tag themselves. The box is in the parent's space, which fits touches only for
// children of the view.
bool hit(const eng::Node* node, eng::Vec2 at) { return node->boundingBox().containsPoint(at); }

}  // namespace

// --- building the stage --------------------------------------------------------------

void W4_CreationView::buildPlayField() {
    doneButton_ = createSprite(this, "Setting_DoneButton.png", kDoneAt, 1.0f, kDoneZ);
    doneButton_->setOpacity(0);
    doneButton_->runAction(repeatForever(
        sequence({scaleTo(kDonePulseHalf, kDonePulse), scaleTo(kDonePulseHalf, 1)})));
    zoneTimer_ = makeTimerSprite();

    buildPanel(left_, kLeftPanel);
    buildPanel(right_, kRightPanel);
    spotlight_ = createSprite(this, "W4_CRTLight1.png", kSpotlightAt, 1.0f, kStageZ);
    spotlight_->setAnchorPoint(kHangingAnchor);
    createSprite(this, "W4_CRTLight2.png", kScreenCentre, 1.0f, kStageZ);
    createSprite(this, "W4_CRTFruitShadow.png", kShadowAt, kShadowScaleX, kShadowScaleY, kStageZ);

    // The items go on top of the panels and the lights.
    for (Side side : {Side::Left, Side::Right}) {
        Panel& p = panelOf(side);
        for (int n = 1; n <= p.layout->items; ++n)
            p.items.push_back(createSprite(this, withNumber(p.layout->itemPicture, n), home(side, n), 1.0f, kStageZ));
    }
    for (int place = 0; place < kPlaceCount; ++place) {
        const PlaceRule& rule = kPlaceRules[slot(place)];
        zones_[slot(place)] = makeHitBox(kOffScreen, rule.zoneScaleX, rule.zoneScaleY, kZoneZ);
        zone(Place(place))->setTag(kTappable);
    }
    playButton_ = createSprite(this, "W4_PlayButton.png", kPlayAt, kPlayScale, kStageZ);
    playButton_->setOpacity(0);
    for (int n = 1; n <= kRounds; ++n) buildCharacter(n);
}

void W4_CreationView::buildPanel(Panel& p, const PanelLayout& layout) {
    // Only the address is kept, so the layout must outlive the panel. It has to be set before the
    // items are made, as their number and pictures come from it.
    p.layout = &layout;
    p.board = createSprite(this, layout.board, layout.boardAt, 1.0f, kStageZ);
    p.back = createSprite(this, "W4_CRTPre.png", layout.backAt, 1.0f, kStageZ);
    p.forward = createSprite(this, "W4_CRTNext.png", layout.forwardAt, 1.0f, kStageZ);
}

void W4_CreationView::buildCharacter(int n) {
    const Character& c = kCharacters[slot(n - 1)];
    Dancer& dancer = characters_[slot(n - 1)];
    dancer.body = createSprite(this, withNumber(c.picture, n), kStandAt, 1.0f, kStageZ);
    dancer.body->setAnchorPoint({0.5f, 0});
    dancer.body->setVisible(false);
    dancer.body->setTag(kDancerTag);
    addBlinkOverlay(dancer.body, withNumber(kBlinkPicture, n), kStageZ)->setTag(kBlinkTag);
    for (int place = 0; place < kPlaceCount; ++place) {
        eng::Sprite* worn = createSprite(dancer.body, firstPicture(c, Place(place)), c.wornAt[slot(place)],
                                         1.0f, kPlaceRules[slot(place)].wornZ);
        worn->setOpacity(0);
        dancer.worn[slot(place)] = worn;
    }
}

void W4_CreationView::startEntry() {
    left_.page = 1;
    DisplayLPanel();
    right_.page = 1;
    DisplayRPanel();
    roundIndex_ = 0;
    ResetView();
}

eng::Vec2 W4_CreationView::home(Side side, int n) const {
    return side == Side::Left ? kLeftHomes.at(slot(n - 1)) : kRightHomes.at(slot(n - 1));
}

// Items count from 1, which leaves 0 to mean that nothing from this side is held.
int W4_CreationView::heldItem(Side side) const {
    const Panel& p = panelOf(side);
    for (std::size_t k = 0; k < p.items.size(); ++k)
        if (drag_.held() == p.items[k]) return static_cast<int>(k) + 1;
    return 0;
}

// --- panels ------------------------------------------------------------------------

void W4_CreationView::showPage(Panel& p) {
    for (eng::Sprite* s : {p.board, p.back, p.forward}) s->setOpacity(kReady);
    // Paging changes opacity and wearing changes visibility. Because the two are separate, turning
    // a page away and back can't bring a worn item into the panel again.
    for (std::size_t k = 0; k < p.items.size(); ++k)
        p.items[k]->setOpacity(pageOf(static_cast<int>(k) + 1) == p.page ? kReady : 0);
    // An arrow works only at full opacity, so the pages stay in range.
    if (p.page == 1) p.back->setOpacity(kDimmed);
    if (p.page == p.layout->pages) p.forward->setOpacity(kDimmed);
}

// Opacity 0 also switches the panel off, since turnPage and pickUp answer only at kReady.
void W4_CreationView::hidePanel(Panel& p) {
    for (eng::Sprite* s : {p.board, p.back, p.forward}) s->setOpacity(0);
    for (eng::Sprite* s : p.items) s->setOpacity(0);
}

// --- rounds --------------------------------------------------------------------------

void W4_CreationView::ResetView() {
    usedBefore_ = {};
    for (Side side : {Side::Left, Side::Right}) {
        for (int n = 1; n <= panelOf(side).layout->items; ++n) {
            item(side, n)->setVisible(true);
            item(side, n)->setPosition(home(side, n));
        }
    }
    // Nothing has to be taken off the last dancer: each round has its own, built with its
    // accessories at opacity 0, and the old one is hidden together with what it wears.
    for (const Dancer& dancer : characters_) dancer.body->setVisible(false);
    currentCharacter()->setVisible(true);
    for (int place = 0; place < kPlaceCount; ++place) {
        zone(Place(place))->setOpacity(kFree);
        zone(Place(place))->setPosition(character().zones[slot(place)]);
    }
}

void W4_CreationView::setZoneTags(int tag) {
    for (eng::Sprite* z : zones_) z->setTag(tag);
}

void W4_CreationView::DisplayHandIndication() {
    // Picks from 1 to kItemsPerPage, so the left panel should be on its first page when the hint
    // shows, as startEntry leaves it.
    const int n = static_cast<int>(eng::deviceRandom() % kItemsPerPage) + 1;
    if (hintLayer())
        hintLayer()->ShowHandOneDirectional(0, 0, HintHelper::kUntilHidden, kHintSlide,
                                            home(Side::Left, n), kHintTarget, 0);
}

// --- the dance -------------------------------------------------------------------------

void W4_CreationView::W4JumpAnimation(eng::Node* node) {
    switch (eng::deviceRandom() & 3) {
        case 0: W4JumpAnimation1(node); break;
        case 1: W4JumpAnimation2(node); break;
        case 2: W4JumpAnimation3(node); break;
        default: W4JumpAnimation4(node); break;
    }
}

// Like the fruits' jumps, these leave a dancer that is still jumping alone,
// so each jump starts and ends at the dancer's own place and size.
void W4_CreationView::W4JumpAnimation1(eng::Node* node) { JumpAnimation1(node, kDanceJumps); }
void W4_CreationView::W4JumpAnimation2(eng::Node* node) { JumpAnimation2(node, kDanceJumps); }
void W4_CreationView::W4JumpAnimation3(eng::Node* node) { JumpAnimation3(node, kDanceJumps); }
void W4_CreationView::W4JumpAnimation4(eng::Node* node) { JumpAnimation4(node, kDanceJumps); }

void W4_CreationView::PlayAnimation() {
    W4JumpAnimation(currentCharacter());
    // takeOff refuses locked zones, so an accessory can't vanish in the middle of the jump. A
    // second drop 1 s after the first moves the unlocking from 1.7 s to 2.7 s.
    setZoneTags(kLocked);
    // The latest drop decides when the accessories can come off again.
    zoneTimer_->stopAllActions();
    zoneTimer_->runAction(sequence({delay(kWornLock), call([this] { setZoneTags(kTappable); })}));
}

void W4_CreationView::StartFruitDance() {
    // A drop shortly before play leaves an unlocking pending. Unless it is stopped, it would fire
    // during the dance and let accessories be taken off.
    zoneTimer_->stopAllActions();
    setZoneTags(kLocked);
    spotlight_->stopAllActions();
    spotlight_->runAction(repeatForever(sequence({
        spawn({rotateTo(kSwingTime, -kSwingAngle), scaleTo(kSwingTime, kSwingScale),
               fadeTo(kSwingTime, kSwingDim)}),
        delay(kSwingPause),
        spawn({rotateTo(kSwingTime, kSwingAngle), scaleTo(kSwingTime, 1), fadeTo(kSwingTime, kReady)}),
    })));
    danceMusic_.start("DJMusic.mp3");
    eng::Audio::instance().pauseMusic();
    playSoundAfterDelay(this, character().voice, 0);
    doneButton_->setOpacity(kReady);
    HideLPanel();
    HideRPanel();
    // Looks up the dancer afresh at each jump, so roundIndex_ must stay valid while this runs.
    runAction(repeatForever(sequence({
        call([this] { W4JumpAnimation(currentCharacter()); }),
        delay(kJumpEvery),
    })));
}

void W4_CreationView::StopFruitDance() {
    // StartFruitDance stopped the timer that would have unlocked the zones, so it is done here.
    setZoneTags(kTappable);
    spotlight_->stopAllActions();
    spotlight_->runAction(spawn({fadeTo(kLightSettle, kReady), rotateTo(kLightSettle, 0)}));
    danceMusic_.stop();
    eng::Audio::instance().resumeMusic();
    left_.page = 1;
    DisplayLPanel();
    right_.page = 1;
    DisplayRPanel();
    // This ends every action run on the view itself, so whatever a new round starts there must
    // come after this call.
    stopAllActions();  // the dance jumps
}

// --- touches ---------------------------------------------------------------------------

void W4_CreationView::touchBegan(eng::Vec2 at) {
    if (completed()) return;
    drag_.arm();
    // One touch goes through all these checks in turn, and the sprites' state decides which of
    // them answer. During the dance the panels and the play button are at 0 and the zones locked,
    // which leaves only the done button.
    turnPage(Side::Left, left_.back, -1, at);
    turnPage(Side::Left, left_.forward, 1, at);
    turnPage(Side::Right, right_.back, -1, at);
    turnPage(Side::Right, right_.forward, 1, at);
    pickUp(Side::Left, at);
    pickUp(Side::Right, at);
    takeOff(at);
    if (hit(playButton_, at) && playButton_->opacity() == kReady) {
        TapSound();
        StartFruitDance();
        playButton_->setOpacity(0);
    }
    // If this same touch pressed play, the done button has just become ready, so the two buttons
    // must not overlap.
    if (hit(doneButton_, at) && doneButton_->opacity() == kReady) pressDone();
}

void W4_CreationView::turnPage(Side side, eng::Sprite* arrow, int by, eng::Vec2 at) {
    if (!hit(arrow, at) || arrow->opacity() != kReady) return;
    // The hint points into the left panel: turning it hides the hint.
    if (side == Side::Left) HideHandIndication();
    TapSound();
    panelOf(side).page += by;
    showPage(panelOf(side));
}

void W4_CreationView::pickUp(Side side, eng::Vec2 at) {
    for (eng::Sprite* s : panelOf(side).items) {
        if (!hit(s, at) || s->opacity() != kReady || !s->isVisible()) continue;
        HideHandIndication();
        TapSound();
        drag_.lift(s, at);
    }
}

void W4_CreationView::takeOff(eng::Vec2 at) {
    for (int place = 0; place < kPlaceCount; ++place) {
        eng::Sprite* z = zone(Place(place));
        if (z->opacity() != kFilled || z->tag() != kTappable) continue;
        if (!takeOffArea(Place(place)).containsPoint(at)) continue;
        TapSound();
        accessory(roundIndex_ + 1, Place(place))->setOpacity(0);
        z->setOpacity(kFree);
        returnGroup(Place(place));
        return;
    }
}

eng::Rect W4_CreationView::takeOffArea(Place place) const {
    const eng::Rect zoneBox = zone(place)->boundingBox();
    const eng::Sprite* worn = accessory(roundIndex_ + 1, place);
    const eng::Rect part = kPlaceRules[slot(place)].drawnOn;
    const eng::Vec2 low = convertToNodeSpace(worn->convertToWorldSpace(part.origin));
    const eng::Vec2 high = convertToNodeSpace(worn->convertToWorldSpace({part.maxX(), part.maxY()}));
    const float x0 = std::max(zoneBox.minX(), std::min(low.x, high.x));
    const float x1 = std::min(zoneBox.maxX(), std::max(low.x, high.x));
    const float y0 = std::max(zoneBox.minY(), std::min(low.y, high.y));
    const float y1 = std::min(zoneBox.maxY(), std::max(low.y, high.y));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void W4_CreationView::pressDone() {
    // At 0 the button no longer answers, so a second tap can't count another dot.
    doneButton_->setOpacity(0);
    IncreseDotCounter();
    // The last dance goes on through the celebration.
    if (completed()) return;
    StopFruitDance();
    ++roundIndex_;
    ResetView();
}

// The items on the open pages are taken on their pictures, a worn accessory
// comes off where it is drawn in its place's zone, and a held item is worn
// when let go on the dancer.
TouchMap W4_CreationView::touchMap() const {
    TouchMap map;
    for (Side side : {Side::Left, Side::Right}) {
        const char* name = side == Side::Left ? "left item " : "right item ";
        for (int n = 1; n <= panelOf(side).layout->items; ++n) {
            const eng::Sprite* s = item(side, n);
            if (s->isVisible() && s->opacity() == kReady)
                map.push_back(pictureArea(name + std::to_string(n), *s, *this, kPickTouch));
        }
    }
    static constexpr const char* kPlaceNames[kPlaceCount] = {"top", "middle", "lower", "bottom"};
    for (int place = 0; place < kPlaceCount; ++place) {
        const eng::Sprite* z = zone(Place(place));
        if (z->opacity() != kFilled || z->tag() != kTappable) continue;
        map.push_back(rectArea(std::string("worn ") + kPlaceNames[place], takeOffArea(Place(place)),
                               {accessory(roundIndex_ + 1, Place(place))}, kPickTouch));
    }
    map.push_back(pictureArea("dancer", *currentCharacter(), *this, kDropTouch));
    return map;
}

void W4_CreationView::touchMoved(eng::Vec2 at) {
    if (!completed()) drag_.follow(at);
}

void W4_CreationView::touchEnded(eng::Vec2 /*at*/) {
    if (completed()) return;
    eng::Node* held = drag_.release();
    if (!held) return;
    // Only pickUp lifts anything, so a held node not found on the left comes from the right. Like
    // the number below, this relies on drag_.held() still naming the item after release().
    const Side side = heldItem(Side::Left) ? Side::Left : Side::Right;
    const int n = heldItem(side);
    if (held->boundingBox().intersectsRect(currentCharacter()->boundingBox())) wear(side, n);
    drag_.returnHome(home(side, n), [held] { held->setLocalZOrder(kStageZ); });
}

void W4_CreationView::wear(Side side, int n) {
    drag_.accept();
    PlayPar(kStandAt);
    const Place place = placeOf(side, n);
    if (usedBefore_[slot(place)]) returnGroup(place);
    usedBefore_[slot(place)] = true;
    item(side, n)->setVisible(false);
    item(side, n)->setPosition(home(side, n));
    playButton_->setOpacity(kReady);
    PlayAnimation();
    zone(place)->setOpacity(kFilled);
    eng::Sprite* worn = accessory(roundIndex_ + 1, place);
    worn->setOpacity(kReady);
    worn->setTexture(withNumber(kPlaceRules[slot(place)].worn, n));
}

void W4_CreationView::returnGroup(Place place) {
    const Side side = kPlaceRules[slot(place)].side;
    // At most one item of a place is worn at a time, so showing the whole group brings back just
    // that one.
    for (int n = 1; n <= panelOf(side).layout->items; ++n) {
        if (placeOf(side, n) != place) continue;
        item(side, n)->setVisible(true);
        item(side, n)->setPosition(home(side, n));
    }
}
