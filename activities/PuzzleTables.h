#pragma once
// The puzzle activity's dishes and where a tap changes each half of a card.
#include <array>

#include "engine/Geometry.h"

namespace puzzle {

constexpr int kPuzzleCount = 9;
constexpr int kDishCount = 3;
constexpr int kRoundCount = kPuzzleCount / kDishCount;

enum Half { kUpper = 0, kLower = 1 };

// Every card lies this far from its dish's base point, cut across its
// middle; each half of it is the zone a tap changes that half in, and
// the hint taps its middle.
constexpr eng::Vec2 kCardOffset{-18, -48};
constexpr eng::Size kCardSize{250, 284};
// The zones are the 100 x 100 hit picture grown to a half card.
constexpr float kZoneScaleX = kCardSize.width / 100;
constexpr float kZoneScaleY = kCardSize.height / 200;
// Dishes left, right, bottom.
struct Dish {
    eng::Vec2 centre;
    eng::Vec2 base;  // where the dish's picture and fruit are placed from
    constexpr eng::Vec2 zone(Half half) const {
        const float rise = kCardSize.height / 4;
        return base + kCardOffset + eng::Vec2{0, half == kUpper ? rise : -rise};
    }
};
constexpr std::array<Dish, kDishCount> kDishes{{
    {{262, 484}, {277, 534}},
    {{762, 484}, {777, 534}},
    {{512, 184}, {527, 234}},
}};

}  // namespace puzzle
