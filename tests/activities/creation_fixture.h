#pragma once
// The dress-up stage opened on a fresh headless launch, with helpers to drag
// accessories onto the dancer, tap its worn places and press the buttons.
#include <array>
#include <string>
#include <vector>

#include "activities/W4_CreationView.h"
#include "app/Helpers.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "tests/support/ActivityFixture.h"

namespace creationtest {

using gametest::Launch;
using Side = W4_CreationView::Side;
using Place = W4_CreationView::Place;
using creation::kBottom;
using creation::kLower;
using creation::kMiddle;
using creation::kTop;

// Where the dancer stands (the middle of its feet) and where the hint's
// slide ends, 50 above.
constexpr eng::Vec2 kStandAt{509.12f, 225};
constexpr eng::Vec2 kHintTarget{509.12f, 275};
// A zone is free (opacity 150) or filled (255), tappable (tag 3) or not (20);
// a dimmed arrow has opacity 150.
constexpr int kFree = 150, kTappable = 3, kLocked = 20, kDimmed = 150;

// By character 1..3, in the order top, middle, lower, bottom: where its
// accessories are worn (in the picture's own space) and its zones lie.
struct Dancer {
    std::array<eng::Vec2, 4> wornAt, zones;
};
constexpr std::array<Dancer, 3> kDancers{{
    {{{{113.91f, 195.58f}, {87.04f, 89.09f}, {89.92f, 9.21f}, {87.8f, -5.67f}}},
     {{{509.12f, 398.14f}, {509.12f, 322.56f}, {513.92f, 278.53f}, {512, 208.9f}}}},
    {{{{144.03f, 242.97f}, {115.24f, 123.16f}, {119.08f, 46.36f}, {122.92f, 3.23f}}},
     {{{509, 436}, {506, 353}, {510, 309}, {510, 220}}}},
    {{{{119.95f, 220.44f}, {94.04f, 97.56f}, {104.6f, 8.47f}, {104.6f, 1.18f}}},
     {{{510, 419}, {509, 334}, {510, 284}, {510, 211}}}},
}};
inline const Dancer& dancer(int n) { return kDancers[static_cast<std::size_t>(n - 1)]; }
// A panel shows items 1..3 on page 1, 4..6 on page 2, the rest on page 3.
constexpr int pageOfItem(int n) { return (n - 1) / 3 + 1; }
// Where item n of a panel waits: the same three places on pages 1 and 2,
// the third page's two spread wider.
inline eng::Vec2 homeOf(Side side, int n) {
    constexpr eng::Vec2 kLeft[8] = {{192, 620}, {192, 490}, {192, 360}, {192, 620},
                                    {192, 490}, {192, 360}, {192, 590}, {192, 390}};
    constexpr eng::Vec2 kRight[6] = {{837, 620}, {832, 490}, {832, 360}, {837, 620}, {832, 490}, {832, 360}};
    return side == Side::Left ? kLeft[n - 1] : kRight[n - 1];
}

// Item k of a side, as the tests name them.
struct Item {
    Side side;
    int n;
};
inline std::string itemName(const Item& i) {
    return (i.side == Side::Left ? "left " : "right ") + std::to_string(i.n);
}
// Every item with the place it is worn at and its worn picture.
struct Wearing {
    Item item;
    Place place;
    const char* worn;
};
inline const std::vector<Wearing>& allItems() {
    static const std::vector<Wearing> kAll{
        {{Side::Left, 1}, kMiddle, "W4_CRTCALItem1.png"}, {{Side::Left, 2}, kLower, "W4_CRTCALItem2.png"},
        {{Side::Left, 3}, kMiddle, "W4_CRTCALItem3.png"}, {{Side::Left, 4}, kLower, "W4_CRTCALItem4.png"},
        {{Side::Left, 5}, kMiddle, "W4_CRTCALItem5.png"}, {{Side::Left, 6}, kMiddle, "W4_CRTCALItem6.png"},
        {{Side::Left, 7}, kLower, "W4_CRTCALItem7.png"},  {{Side::Left, 8}, kMiddle, "W4_CRTCALItem8.png"},
        {{Side::Right, 1}, kTop, "W4_CRTCARItem1.png"},   {{Side::Right, 2}, kBottom, "W4_CRTCARItem2.png"},
        {{Side::Right, 3}, kTop, "W4_CRTCARItem3.png"},   {{Side::Right, 4}, kBottom, "W4_CRTCARItem4.png"},
        {{Side::Right, 5}, kTop, "W4_CRTCARItem5.png"},   {{Side::Right, 6}, kBottom, "W4_CRTCARItem6.png"},
    };
    return kAll;
}

class CreationFixture : public gametest::ActivityFixture<W4_CreationView> {
protected:

    // Where a point of the layer shows on the screen (the layer may be squeezed).
    void touchAt(eng::TouchPhase phase, eng::Vec2 inLayer) {
        const eng::Vec2 p = onScreen(inLayer);
        runtime().touch(phase, p.x, p.y);
    }
    void touchDown(eng::Vec2 inLayer) { touchAt(eng::TouchPhase::Began, inLayer); }
    void touchMove(eng::Vec2 inLayer) { touchAt(eng::TouchPhase::Moved, inLayer); }
    void touchUp(eng::Vec2 inLayer) { touchAt(eng::TouchPhase::Ended, inLayer); }
    void tapIn(eng::Vec2 inLayer) {
        touchDown(inLayer);
        touchUp(inLayer);
    }
    void tapNode(const eng::Node* node) { tapIn(node->position()); }
    // Touch at `from`, slide to `to` over a few frames, lift there (layer points).
    void drag(eng::Vec2 from, eng::Vec2 to) {
        touchDown(from);
        for (int k = 1; k <= 4; ++k) {
            step(kFrame);
            touchMove(from + (to - from) * (static_cast<float>(k) / 4));
        }
        touchUp(to);
    }

    // Turns the item's panel to its page, then drags the item onto the
    // dancer at `onBody` (from the dancer's stand) and lets the jump and the
    // zone lock pass.
    void turnTo(const Item& i) {
        while (view_->page(i.side) < pageOfItem(i.n)) tapNode(view_->forwardArrow(i.side));
        while (view_->page(i.side) > pageOfItem(i.n)) tapNode(view_->backArrow(i.side));
    }
    void dropOn(const Item& i, eng::Vec2 onBody = {0, 100}) {
        turnTo(i);
        drag(view_->home(i.side, i.n), kStandAt + onBody);
    }
    void wear(const Item& i) {
        dropOn(i);
        step(kWornLock + kFrame);
    }
    void pressPlay() { tapNode(view_->playButton()); }
    void pressDone() { tapNode(view_->doneButton()); }

    bool musicPaused() const { return eng::Audio::instance().isMusicPaused(); }
    std::vector<int> loopsPlaying() const {
        std::vector<int> ids;
        for (const auto& loop : eng::Audio::instance().playingLoops()) ids.push_back(loop.id);
        return ids;
    }
    int praiseCount() {
        int praise = 0;
        for (const char* voice : {"Welldone.mp3", "Grate.mp3", "Good Job.mp3"})
            praise += static_cast<int>(sfx(voice).size());
        return praise;
    }

    static constexpr double kWornLock = 1.7;

};

}  // namespace creationtest
