#pragma once
// The sorting activity's counts, and where its two cars stand and how they
// drive.
#include <array>

#include "engine/Geometry.h"

namespace sorting {

constexpr int kRounds = 3;
constexpr int kCars = 2;
constexpr int kKinds = kRounds * kCars;  // one kind a car a round, none twice
constexpr int kBeltFruits = 6;           // a round's fruits, three for each car
constexpr int kSeats = 3;                // a car is full with three

// Belt fruits with odd numbers bring the left car's kind (car 0), even ones
// the right's.
constexpr int carOfNumber(int number) { return number % 2 == 1 ? 0 : 1; }

// Where each car is loaded (its centre); it drives in from 1500 to the
// right and leaves to 1500 left.
constexpr std::array<eng::Vec2, kCars> kCarHomes{{{284.5f, 478.5f}, {772, 484.5f}}};
constexpr float kCarTravel = 1500;
constexpr float kCarDriveTime = 5;
constexpr float kWheelTurnTime = 2;

}  // namespace sorting
