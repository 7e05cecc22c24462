/*
 * Carries one item at a time under the finger, with the frame's trail beside it. held_ names the
 * item and armed_ says whether it may still slide home: accepting clears both, while a return
 * clears armed_ at once and held_ only on arrival.
 */
#include "kit/DragAndDrop.h"

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Particles.h"
#include "kit/ActivityFrame.h"

void DragAndDrop::lift(eng::Node* item, eng::Vec2 at) {
    held_ = item;
    frame_.stepBegun();
    item->setLocalZOrder(rule_.liftedZ);
    item->setPosition(at);
    frame_.trail()->setPosition(at + rule_.trailOffset);
    frame_.trail()->restart();
}

void DragAndDrop::follow(eng::Vec2 at) {
    if (!held_) return;
    held_->setPosition(at);
    frame_.trail()->setPosition(at + rule_.trailOffset);
}

eng::Node* DragAndDrop::release() {
    if (held_) frame_.trail()->stop();
    return held_;
}

void DragAndDrop::accept() {
    armed_ = false;
    held_ = nullptr;
}

bool DragAndDrop::returnHome(eng::Vec2 home, std::function<void()> arrived) {
    if (!armed_ || !held_) return false;
    // Disarmed at once, so a repeated call returns false until arm() is called again.
    armed_ = false;
    PlaySFX("ToolReturn.mp3");
    frame_.HoldTouchOFF(rule_.returnHold);
    eng::Node* item = held_;
    item->stopAllActions();
    item->runAction(eng::act::sequence({
        eng::act::backOut(eng::act::moveTo(rule_.returnTime, home)),
        eng::act::call([this, item, arrived = std::move(arrived)] {
            // Another item may have been lifted during the slide; its hold must survive this
            // arrival.
            if (held_ == item) held_ = nullptr;
            if (arrived) arrived();
        }),
    }));
    return true;
}
