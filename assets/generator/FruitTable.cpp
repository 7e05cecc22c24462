/*
 * Holds the fixed look of each fruit, its shape, colours and proportions, and hands it out by
 * fruit id. The table is constant and private to this file, so fruitLook is the one way in. It
 * returns a reference into the table, which stays valid for the whole run and cannot be used to
 * change a row.
 */
#include "assets/generator/Fruits.h"

#include <array>

namespace pack {

namespace {
// Colours shared between rows. kLeaf and kStem fill a row's second colour, kSeed and kDark its
// third, so changing one here recolours every fruit that names it.
constexpr Rgb kLeaf = rgb(0x4cb944), kStem = rgb(0x7a5230), kSeed = rgb(0xfff3a0), kDark = rgb(0x3b2a1a);

using S = FruitShape;
// A row's place is its id: id n sits at index n - 1, so inserting or reordering rows gives later
// fruits new ids. The names at the row ends are not keys; 15 and 18 both say Grapes. Values are
// matched to FruitLook's fields by position. A row may stop early and leave the rest to the
// defaults, but it cannot skip a field: row 8 has to write FruitMark::None, 0.44 and 0.42 before
// it can give 0.45.
constexpr std::array<FruitLook, 28> kFruits{{
    {S::Crescent, rgb(0xffd600), kStem, kDark, 0, false, 0.52, 0.62, 0.22},  // 1 Banana
    {S::Apple, rgb(0xd91f2a), kLeaf, kSeed, 0, false, 0.5, 0.64, 0.28},  // 2 Apple
    {S::Berry, rgb(0xff4570), kLeaf, kSeed, 16, false, 0.5, 0.5, 0.26},  // 3 Strawberry
    {S::Cherries, rgb(0x7c0a26), kLeaf, kSeed, 0, false, 0.3, 0.7, 0.16, FruitMark::None, 0.21, 0.21},  // 4 Cherry
    {S::Round, rgb(0xff7a00), kLeaf, rgb(0xffb066), 14, false, 0.5, 0.52, 0.28, FruitMark::Navel, 0.45, 0.45},  // 5 Orange
    {S::Round, rgb(0x4f86ea), rgb(0x24408c), kSeed, 0, false, 0.5, 0.66, 0.24, FruitMark::Calyx, 0.47, 0.24},  // 6 Blueberry
    {S::Pear, rgb(0xc2cf3a), kLeaf, rgb(0x8ca82a), 8, false, 0.5, 0.64, 0.26},  // 7 Pear
    {S::Lemon, rgb(0xfff59a), kLeaf, rgb(0xf0d84a), 10, false, 0.5, 0.6, 0.24, FruitMark::None, 0.44, 0.42, 0.45},  // 8 Lemon
    {S::Round, rgb(0x6a4fc4), kLeaf, kSeed, 0, false, 0.5, 0.6, 0.24, FruitMark::Crease, 0.28, 0.42, 0.3},  // 9 Plum
    {S::Round, rgb(0x2e9e4f), kLeaf, kSeed, 0, true, 0.5, 0.64, 0.26, FruitMark::None, 0.47, 0.25, -0.45},  // 10 Watermelon
    {S::Kiwi, rgb(0xa08850), kStem, rgb(0x6a5430), 18, false, 0.5, 0.62, 0.26},  // 11 Kiwi
    {S::Sprig, rgb(0x23398f), kLeaf, kSeed, 0, false, 0.5, 0.76, 0.15},  // 12 Berries
    {S::Crown, rgb(0xc98a2b), kLeaf, kSeed, 0, false, 0.5, 0.72, 0.22},  // 13 Pineapple
    {S::Mango, rgb(0xffae1a), kLeaf, rgb(0xf2403c), 0, false, 0.5, 0.57, 0.24, FruitMark::Blush, 0.44, 0.42, -0.35},  // 14 Mango
    {S::Bunch, rgb(0xc6f28e), kStem, kSeed, 0, false, 0.5, 0.52, 0.22, FruitMark::None, 0.44, 0.42, -0.35},  // 15 Grapes
    {S::Heart, rgb(0xffb08c), kLeaf, rgb(0xff8c6a), 0, false, 0.5, 0.56, 0.28, FruitMark::Crease, 0.44, 0.42, 0.45},  // 16 Peach
    {S::Teardrop, rgb(0x7a3b7e), kLeaf, rgb(0xc88ae0), 8, false, 0.5, 0.68, 0.26, FruitMark::None, 0.44, 0.42, -0.35},  // 17 Fig
    {S::VineBunch, rgb(0xa64dd6), rgb(0x3f9a3a), kSeed, 0, false, 0.36, 0.52, 0.2},  // 18 Grapes
    {S::Round, rgb(0x6e4424), rgb(0xff7aa8), rgb(0x3a2210), 0, false, 0.42, 0.66, 0.26, FruitMark::Eyes, 0.38, 0.34},  // 19 Coconut
    {S::Round, rgb(0x4e1f3c), kLeaf, rgb(0xb07cc6), 10, false, 0.58, 0.64, 0.24, FruitMark::Tendril, 0.36, 0.32},  // 20 Passion fruit
    {S::Egg, rgb(0xff5535), kStem, rgb(0x2a1a10), 0, false, 0.5, 0.6, 0.2, FruitMark::None, 0.22, 0.46, 0.75},  // 21 Papaya
    {S::Lime, rgb(0x5cc23a), kLeaf, rgb(0x3f9a2a), 10, false, 0.5, 0.58, 0.24, FruitMark::None, 0.4, 0.27, -0.6},  // 22 Lime
    {S::Egg, rgb(0x3f6b2a), kStem, rgb(0x2c4e1c), 10, false, 0.5, 0.6, 0.24, FruitMark::None, 0.3, 0.46, 0.55},  // 23 Avocado
    {S::Round, rgb(0xa82e4e), rgb(0x7a1a30), kSeed, 0, false, 0.5, 0.64, 0.26, FruitMark::Crown, 0.46, 0.28, 0.3},  // 24 Pomegranate
    {S::Round, rgb(0xffd3a6), kLeaf, rgb(0xff9a30), 0, false, 0.36, 0.66, 0.24, FruitMark::BigLeaf, 0.34, 0.32},  // 25 Apricot
    {S::Spiky, rgb(0xff3fae), kLeaf, rgb(0x8ad14f), 0, false, 0.5, 0.58, 0.22, FruitMark::None, 0.3, 0.34},  // 26 Dragon fruit
    {S::Wedge, rgb(0xff7f9c), kLeaf, kDark, 8, false, 0.5, 0.36, 0.24},  // 27 Melon slice
    {S::Cube, rgb(0x1f7a6c), kLeaf, kSeed, 0, true, 0.5, 0.6, 0.3},  // 28 Square melon
}};
}  // namespace

const FruitLook& fruitLook(int id) {
    // The range is tested before the subtraction because id 0 would become -1 and wrap to a huge
    // index, and operator[] is not required to check bounds. Id 5 reads index 4, Orange; 0, -3 and
    // 29 all fall back to index 0, Banana. The 28 here must change together with the table's size,
    // or added rows would also come out as Banana.
    return kFruits[id >= 1 && id <= 28 ? static_cast<std::size_t>(id - 1) : 0];
}

}  // namespace pack
