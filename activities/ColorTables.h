#pragma once
// Where the colours activity is played by touch: the basket places, the
// shower that washes a held fruit, and the crates that take it.
#include <array>

#include "engine/Geometry.h"

namespace colours {

// Basket places A, B, C (1, 2, 3); the fruit at place k belongs in box k.
constexpr int kPlaceCount = 3;
constexpr std::array<eng::Vec2, kPlaceCount> kBasketPlaces{{{817, 427}, {904, 438}, {767, 438}}};

// A fruit starts this dusty and each move under the shower washes this much off.
constexpr int kFullDust = 255;
constexpr int kDustWashedPerMove = 5;
constexpr eng::Vec2 kHintTo{281, 471};  // the middle of the shower area

// Crate k takes the clean fruit of place k (a dusty fruit passes over
// every crate); the sparkle bursts at its point.
constexpr std::array<eng::Vec2, kPlaceCount> kDropRegions{{{179, 200}, {417, 190}, {597, 185}}};

}  // namespace colours
