#include "assets/generator/Fruits.h"

#include <array>

namespace pack {

namespace {
constexpr Rgb kLeaf = rgb(0x4cb944), kStem = rgb(0x7a5230), kSeed = rgb(0xfff3a0), kDark = rgb(0x3b2a1a);

using S = FruitShape;
constexpr std::array<FruitLook, 28> kFruits{{
    {S::Crescent, rgb(0xffd93b), kStem, kDark, 0, false, 0.52, 0.62, 0.22},  // 1 Banana
    {S::Apple, rgb(0xee3b3b), kLeaf, kSeed, 0, false, 0.5, 0.6, 0.28},  // 2 Apple
    {S::Berry, rgb(0xf0304a), kLeaf, kSeed, 16, false, 0.5, 0.5, 0.26},  // 3 Strawberry
    {S::Cherry, rgb(0xd81e3a), kLeaf, kSeed, 0, false, 0.5, 0.62, 0.26},  // 4 Cherry
    {S::Round, rgb(0xff9a1f), kLeaf, rgb(0xffc266), 14, false, 0.5, 0.56, 0.28},  // 5 Orange
    {S::Round, rgb(0x4f86ea), rgb(0x24408c), kSeed, 0, false, 0.5, 0.58, 0.28, FruitMark::Calyx},  // 6 Blueberry
    {S::Pear, rgb(0xb5d83a), kLeaf, rgb(0x8ca82a), 8, false, 0.5, 0.64, 0.26},  // 7 Pear
    {S::Lemon, rgb(0xffe14d), kLeaf, rgb(0xf0c830), 10, false, 0.5, 0.55, 0.26},  // 8 Lemon
    {S::Plum, rgb(0x4a48c0), kLeaf, kSeed, 0, false, 0.5, 0.56, 0.26, FruitMark::Crease},  // 9 Plum
    {S::Oval, rgb(0x3fa34d), kLeaf, kSeed, 0, true, 0.5, 0.56, 0.28},  // 10 Watermelon
    {S::Oval, rgb(0xb09a52), kLeaf, rgb(0x7a6430), 18, false, 0.5, 0.56, 0.28},  // 11 Kiwi
    {S::Bunch, rgb(0x3b5bd0), kLeaf, kSeed, 0, false, 0.5, 0.54, 0.26},  // 12 Berries
    {S::Crown, rgb(0xf5b731), kLeaf, kSeed, 0, false, 0.5, 0.66, 0.24},  // 13 Pineapple
    {S::Mango, rgb(0xffc43a), kLeaf, rgb(0xf2403c), 0, false, 0.5, 0.57, 0.26, FruitMark::Blush},  // 14 Mango
    {S::Bunch, rgb(0x8fd14f), kStem, kSeed, 0, false, 0.5, 0.54, 0.26},  // 15 Grapes
    {S::Round, rgb(0xffab84), kLeaf, rgb(0xff8c6a), 0, false, 0.5, 0.58, 0.28, FruitMark::Crease},  // 16 Peach
    {S::Pear, rgb(0x8e44ad), kLeaf, rgb(0xc88ae0), 8, false, 0.5, 0.64, 0.26},  // 17 Fig
    {S::Bunch, rgb(0x9b4dca), kStem, kSeed, 0, false, 0.5, 0.54, 0.26},  // 18 Grapes
    {S::Round, rgb(0x6e4424), kStem, rgb(0x3a2210), 0, false, 0.5, 0.6, 0.28, FruitMark::Eyes},  // 19 Coconut
    {S::Round, rgb(0x7d3c98), kLeaf, rgb(0xb07cc6), 10, false, 0.5, 0.58, 0.28},  // 20 Passion fruit
    {S::Oval, rgb(0xff8c42), kLeaf, rgb(0xffb070), 8, false, 0.5, 0.56, 0.28},  // 21 Papaya
    {S::Round, rgb(0x7bd13f), kLeaf, rgb(0x5fb02a), 10, false, 0.5, 0.58, 0.28},  // 22 Lime
    {S::Pear, rgb(0x4e8f2f), kStem, rgb(0x3a6e22), 10, false, 0.5, 0.64, 0.26},  // 23 Avocado
    {S::Crown, rgb(0xc0263a), rgb(0x8a1a28), kSeed, 0, false, 0.5, 0.66, 0.24},  // 24 Pomegranate
    {S::Round, rgb(0xffb347), kLeaf, rgb(0xff9a30), 0, false, 0.5, 0.58, 0.28},  // 25 Apricot
    {S::Spiky, rgb(0xff4fa0), kLeaf, rgb(0x8ad14f), 0, false, 0.5, 0.56, 0.26},  // 26 Dragon fruit
    {S::Wedge, rgb(0xff5a6a), kLeaf, kDark, 8, false, 0.5, 0.36, 0.24},  // 27 Melon slice
    {S::Cube, rgb(0x4caf50), kLeaf, kSeed, 0, true, 0.5, 0.52, 0.3},  // 28 Square melon
}};
}  // namespace

const FruitLook& fruitLook(int id) {
    return kFruits[id >= 1 && id <= 28 ? static_cast<std::size_t>(id - 1) : 0];
}

}  // namespace pack
