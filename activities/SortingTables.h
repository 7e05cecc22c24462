#pragma once
// The sorting belt's numbers: the path the fruits ride, when each of a
// cycle's six fruits sets out, where the two cars stand and what rides on
// them, and the scale each fruit id is shown at.
#include <array>

#include "engine/Geometry.h"

namespace sorting {

constexpr int kRounds = 3;
constexpr int kCars = 2;
constexpr int kKinds = kRounds * kCars;  // one kind a car a round, none twice
constexpr int kFruitIds = 26;            // kinds are drawn from 1..26
constexpr int kBeltFruits = 6;           // a round's fruits, three for each car
constexpr int kSeats = 3;                // a car is full with three

// In from the left along the top, down the bend, out along the bottom. A
// fruit waits at the start and reaches point i of the path 0.5 (i + 1) s
// after it sets out; the last two lie beyond the right edge.
constexpr eng::Vec2 kBeltStart{-250, 273.41f};
constexpr float kBeltStepTime = 0.5f;
constexpr std::array<eng::Vec2, 22> kBeltPath{{
    {-179.06f, 273.41f}, {-15.18f, 273.41f}, {68.7f, 273.41f},   {143.54f, 273.41f},
    {160.82f, 200.7f},   {158.9f, 130.05f},  {158.9f, 68.44f},   {229.9f, 68.44f},
    {301.86f, 68.44f},   {373.83f, 68.44f},  {446.75f, 68.44f},  {516.8f, 68.44f},
    {588.76f, 68.44f},   {658.81f, 68.44f},  {727.89f, 68.44f},  {796.98f, 68.44f},
    {866.06f, 68.44f},   {935.15f, 68.44f},  {1004.23f, 68.44f}, {1071.4f, 68.44f},
    {1233.77f, 68.44f},  {1333.77f, 68.44f},
}};

// A cycle sends fruits 1..6 out at these times and starts again after
// kBeltCycle; odd numbers bring the left car's kind, even ones the right's.
constexpr float kBeltCycle = 10.5f;
constexpr std::array<float, kBeltFruits> kLaunchTimes{0, 1.6f, 3.2f, 4.8f, 6.4f, 8.25f};
constexpr int carOfNumber(int number) { return number % 2 == 1 ? 0 : 1; }

// Where each car is loaded (its centre); it drives in from 1500 to the
// right and leaves to 1500 left.
constexpr std::array<eng::Vec2, kCars> kCarHomes{{{284.5f, 478.5f}, {772, 484.5f}}};
constexpr float kCarTravel = 1500;
constexpr float kCarDriveTime = 5;
constexpr float kWheelTurnTime = 2;

// A drop counts anywhere on the car as drawn (its 480 x 240 picture,
// centred on the home, is clear above the cab's roof): cab, window, bed and
// the rear with the kind sign. It stays there while the car drives.
constexpr eng::Size kCarDrawn{480, 214};
constexpr float kCarBelowHome = 120;
constexpr eng::Rect dropRect(int car) {
    const eng::Vec2 home = kCarHomes[static_cast<std::size_t>(car)];
    return {home.x - kCarDrawn.width / 2, home.y - kCarBelowHome, kCarDrawn.width, kCarDrawn.height};
}

// In a car's own coordinates (from the lower-left corner of its picture).
constexpr std::array<eng::Vec2, 2> kWheels{{{126, 52}, {317, 52}}};
constexpr eng::Vec2 kSignSpot{435, 110};
constexpr std::array<eng::Vec2, kSeats> kSeatSpots{{{320, 190}, {390, 190}, {460, 190}}};

// Scales by fruit id, on the belt and in the finger; every seated fruit and
// every sign has one scale.
struct FruitScales {
    float belt;
    float carried;
};
constexpr float kSeatScale = 0.33f;
constexpr float kSignScale = 0.23f;
constexpr std::array<int, 6> kSmallOnBelt{12, 15, 16, 19, 23, 24};
constexpr FruitScales scalesOf(int id) {
    if (id <= 9 || id == 11) return {0.6f, 0.6f};
    for (int small : kSmallOnBelt)
        if (id == small) return {0.3f, 0.4f};
    return {0.5f, 0.4f};
}

}  // namespace sorting
