#pragma once
// The trolley that rolls in to be loaded and rolls out when it is full: a body
// with spinning wheels and the looping tyre rumble while it drives.
//
//   static constexpr TrolleyDrive kDrive{.rest = {481.3f, 148.72f}};
//   Trolley trolley_{*this, kDrive};
//
//   buildPlayField:  trolley_.build(this, kGreenTrolley);
//   a round starts:  trolley_.EnterTrolly();
//   it is full:      trolley_.ExitTrolly([this] { IncreseDotCounter(); ... });
//
// Every drive first stops the body's actions, so a trolley sent off while it
// is still coming in turns round at once; RotateWheel stops the rumble it
// holds before starting it again, and the rumble stops with the screen, so no
// tyre loop can outlive the drive that started it.
#include <functional>
#include <span>
#include <vector>

#include "engine/Geometry.h"
#include "kit/LoopingSound.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class ActivityFrame;

// A picture on the trolley, in the trolley's own coordinates.
struct TrolleyPart {
    const char* picture;
    eng::Vec2 at;
    int z;
};

// What the trolley looks like: its body, the wheels that turn while it
// drives and the parts that ride along without turning.
struct TrolleyLook {
    const char* body;
    int z;
    std::span<const TrolleyPart> wheels;
    std::span<const TrolleyPart> fixtures;
};

// How it drives: from enterFrom left of its rest point to the rest point,
// later on to exitBy right of it, driveTime each way (negative distances
// turn the way round: in from the right, out to the left). A trolley whose
// tyreSound is nullptr drives silently beside one whose rumble serves both.
struct TrolleyDrive {
    eng::Vec2 rest;
    float enterFrom = 1500;
    float exitBy = 1500;
    float driveTime = 4;
    float wheelTurn = 1;  // seconds a revolution
    float wheelAngle = 360;  // degrees a revolution turns; negative turns the other way
    const char* tyreSound = "TyreMoveSFX.mp3";
};

// The six-wheeled trolley with its front rail (Pattern and Shapes).
inline constexpr TrolleyPart kGreenTrolleyWheels[] = {
    {"W4_PVTrollyWheel1.png", {1034, 62}, 5}, {"W4_PVTrollyWheel2.png", {834, 76}, 5},
    {"W4_PVTrollyWheel3.png", {683, 46}, 5},  {"W4_PVTrollyWheel4.png", {501, 46}, 5},
    {"W4_PVTrollyWheel5.png", {360, 46}, 5},  {"W4_PVTrollyWheel6.png", {167, 46}, 5},
};
inline constexpr TrolleyPart kGreenTrolleyFixtures[] = {{"W4_PVTrollyUP.png", {607, 146}, 5}};
inline constexpr TrolleyLook kGreenTrolley{"W4_PVTrolly.png", 5, kGreenTrolleyWheels,
                                           kGreenTrolleyFixtures};

class Trolley {
public:
    // The tyre rumble belongs to `frame` and stops when it leaves the scene.
    Trolley(ActivityFrame& frame, const TrolleyDrive& drive) : drive_(drive), tyre_(frame) {}
    Trolley(const Trolley&) = delete;
    Trolley& operator=(const Trolley&) = delete;

    // The body waits at the start point, off-screen left; its wheels and
    // fixtures are its children. Activities add their own riders to body().
    eng::Sprite* build(eng::Node* parent, const TrolleyLook& look);

    // From the start point to the rest point; the wheels stop there and then
    // `arrived` runs.
    void EnterTrolly(std::function<void()> arrived = {});
    // From where it stands to the exit point; the wheels stop there and then
    // `gone` runs.
    void ExitTrolly(std::function<void()> gone = {});
    // The rumble loops and every wheel turns, once a wheelTurn, forever.
    void RotateWheel();
    void StopWheel();

    eng::Sprite* body() const { return body_; }
    const std::vector<eng::Sprite*>& wheels() const { return wheels_; }
    bool rumbling() const { return tyre_.isPlaying(); }
    int rumbleHandle() const { return tyre_.handle(); }
    eng::Vec2 startPoint() const { return drive_.rest - eng::Vec2{drive_.enterFrom, 0}; }
    eng::Vec2 restPoint() const { return drive_.rest; }
    // A box of something riding on the body, moved to where it is when the
    // trolley stands at its rest point (drops there count while it drives).
    eng::Rect atRest(eng::Rect box) const;
    eng::Vec2 exitPoint() const { return drive_.rest + eng::Vec2{drive_.exitBy, 0}; }

private:
    void driveTo(eng::Vec2 to, std::function<void()> then);

    TrolleyDrive drive_;
    LoopingSound tyre_;
    eng::Sprite* body_ = nullptr;
    std::vector<eng::Sprite*> wheels_;
};
