/*
 * Rolls a trolley in and out. Both trips go through driveTo, which starts the wheels and the
 * rumble, moves the body and, on arrival, stops them before calling back. build has to come first,
 * since the drives use the body and wheels it makes.
 */
#include "kit/Trolley.h"

#include <utility>

#include "app/Helpers.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

eng::Sprite* Trolley::build(eng::Node* parent, const TrolleyLook& look) {
    body_ = createSprite(parent, look.body, startPoint(), 1.0f, look.z);
    wheels_.clear();
    for (const TrolleyPart& wheel : look.wheels)
        wheels_.push_back(createSprite(body_, wheel.picture, wheel.at, 1.0f, wheel.z));
    for (const TrolleyPart& part : look.fixtures)
        createSprite(body_, part.picture, part.at, 1.0f, part.z);
    return body_;
}

void Trolley::EnterTrolly(std::function<void()> arrived) {
    body_->setPosition(startPoint());
    driveTo(drive_.rest, std::move(arrived));
}

void Trolley::ExitTrolly(std::function<void()> gone) { driveTo(exitPoint(), std::move(gone)); }

void Trolley::driveTo(eng::Vec2 to, std::function<void()> then) {
    RotateWheel();
    // This also drops the callback of an unfinished drive, so only the newest drive's `then` can
    // still run.
    body_->stopAllActions();
    body_->runAction(eng::act::sequence({
        eng::act::moveTo(drive_.driveTime, to),
        eng::act::call([this, then = std::move(then)] {
            StopWheel();
            if (then) then();
        }),
    }));
}

void Trolley::RotateWheel() {
    if (drive_.tyreSound) tyre_.start(drive_.tyreSound);
    for (eng::Sprite* wheel : wheels_) {
        // A drive that interrupts another must not spin the wheels twice as fast.
        wheel->stopAllActions();
        wheel->runAction(eng::act::repeatForever(eng::act::rotateBy(drive_.wheelTurn, drive_.wheelAngle)));
    }
}

void Trolley::StopWheel() {
    tyre_.stop();
    for (eng::Sprite* wheel : wheels_) wheel->stopAllActions();
}

eng::Rect Trolley::atRest(eng::Rect box) const {
    // With the rest point 1500 to the right of the body, shift.x is 1500 and a box at x = -900
    // comes back at x = 600, its size unchanged.
    const eng::Vec2 shift = drive_.rest - body_->position();
    return {box.minX() + shift.x, box.minY() + shift.y, box.size.width, box.size.height};
}
