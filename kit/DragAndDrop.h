#pragma once
// The one way items are dragged in the activities. A touch that begins arms
// the return; lift() raises the item, puts it under the finger, restarts
// the frame's trail there and tells the frame a step has begun (so no hint
// asked for earlier starts now); follow() drags both. At release the activity tests
// its targets on the item release() hands back: a right target calls
// accept(); otherwise returnHome() slides the still-armed item home with
// "ToolReturn.mp3" while input is held off.
//
//   static constexpr DragRule kTrayDrag{.liftedZ = 5};
//   DragAndDrop drag_{*this, kTrayDrag};
//
//   touchBegan:  drag_.arm(); if (hit) drag_.lift(tray, at);
//   touchMoved:  drag_.follow(at);
//   touchEnded:  if (auto* tray = drag_.release()) {
//                    if (onTarget) drag_.accept(); ...
//                    drag_.returnHome(home, [this, tray] { tray->setLocalZOrder(3); });
//                }
#include <functional>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

class ActivityFrame;

struct DragRule {
    int liftedZ = 10;            // z-order while held
    eng::Vec2 trailOffset{};     // trail emitter relative to the finger
    float returnTime = 0.5f;     // slide home, eased back-out
    float returnHold = 0.55f;    // input off from the start of the slide
};

class DragAndDrop {
public:
    DragAndDrop(ActivityFrame& frame, const DragRule& rule) : frame_(frame), rule_(rule) {}
    DragAndDrop(const DragAndDrop&) = delete;
    DragAndDrop& operator=(const DragAndDrop&) = delete;

    // A touch began: the next release sends the held item home unless accepted.
    void arm() { armed_ = true; }
    // Points are in the item's parent's space (the layer's, for its children).
    void lift(eng::Node* item, eng::Vec2 at);
    void follow(eng::Vec2 at);
    // The finger lifted: the trail stops; the held item, or nullptr.
    eng::Node* release();
    // A right target: no return, and the item is no longer held.
    void accept();
    // An armed item stops its actions and slides to `home`; it stays held until
    // it arrives and `arrived` runs. False, and nothing happens, otherwise.
    bool returnHome(eng::Vec2 home, std::function<void()> arrived = {});

    eng::Node* held() const { return held_; }
    bool armed() const { return armed_; }

private:
    ActivityFrame& frame_;
    DragRule rule_;
    eng::Node* held_ = nullptr;
    bool armed_ = false;
};
