#pragma once
// The hint layer every activity puts on top of itself: a pool of pointing
// hands, all hidden until the activity asks for one. A hand taps a spot
// (ShowHand) or slides from one spot to another (ShowHandOneDirectional) and
// hides again when the child acts (HideHand). Any show first resets a hand
// that is still busy, so a new hint always starts clean.
//
// The layer listens to touches only to record the point; it claims each
// touch without swallowing it, so the activity below still hears every one.
#include <array>
#include <string>

#include "engine/Node.h"

namespace eng {
class Sprite;
}

class HintHelper : public eng::Layer {
public:
    static constexpr int kHandCount = 20;
    // Repeat count for "until hidden".
    static constexpr int kUntilHidden = -1;
    // The hand picture's finger tip is by its upper left corner: anchored
    // there, the finger touches just below the point a hint names, where
    // the activities' items are.
    static constexpr eng::Vec2 kHandAnchor{0, 1};

    static HintHelper* create();
    HintHelper() = default;
    bool init() override;
    std::string className() const override { return "HintHelper"; }

    // Tapping hand at `position`: each tap 0.4 s, `repeats` times, after `delay`.
    void ShowHand(float delay, float rotation, int repeats, eng::Vec2 position, int index);
    // Slides from -> to over half of `duration`, pauses 0.1 s, jumps back hidden
    // in 0.1 s; `repeats` times after `delay`.
    void ShowHandOneDirectional(float delay, float rotation, int repeats, float duration,
                                eng::Vec2 from, eng::Vec2 to, int index);
    // At once when `delay` is 0 (rotation and scale stay), else after it.
    void HideHand(float delay, int index);
    // Stops, hides and straightens the hand (rotation 0, scale 1).
    void ResetHand(int index);

    void HoldTouchOFF(float seconds);
    void DisableTouch();
    void EnableTouch();

    // nullptr outside 0..kHandCount-1 (every operation then does nothing).
    eng::Sprite* hand(int index) const;
    eng::Vec2 touchPoint() const { return touchPoint_; }

private:
    eng::Sprite* prepareShow(int index, float rotation);

    std::array<eng::Sprite*, kHandCount> hands_{};
    eng::Vec2 touchPoint_{};
};
