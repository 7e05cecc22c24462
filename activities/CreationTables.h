#pragma once
// The dress-up stage's dancers, the four places their accessories are worn
// at and the hidden zones a tap takes them off by, and how a panel is laid
// out.
#include <array>

#include "engine/Geometry.h"

namespace creation {

constexpr int kRounds = 3;  // the character of round r is character r + 1

// The places, in the order a tap tests their zones.
enum Place { kTop, kMiddle, kLower, kBottom };
constexpr int kPlaceCount = 4;

enum class Side { Left, Right };

struct Character {
    const char* picture;  // %d = the character number; _2 is its blink
    const char* voice;
    // By place, in the picture's own space (from its lower-left corner).
    std::array<eng::Vec2, kPlaceCount> wornAt;
    const char* firstTopPicture;  // what the hidden top sprite starts with
    // By place, in design units.
    std::array<eng::Vec2, kPlaceCount> zones;
};
constexpr std::array<Character, kRounds> kCharacters{{
    {"W4_CRTChar%d_1.png", "Fruit3_Vocal.mp3",
     {{{113.91f, 195.58f}, {87.04f, 89.09f}, {89.92f, 9.21f}, {87.8f, -5.67f}}}, "W4_CRTCARItem1.png",
     {{{509.12f, 398.14f}, {509.12f, 322.56f}, {513.92f, 278.53f}, {512, 208.9f}}}},
    {"W4_CRTChar%d_1.png", "Fruit20_Vocal.mp3",
     {{{144.03f, 242.97f}, {115.24f, 123.16f}, {119.08f, 46.36f}, {122.92f, 3.23f}}}, "W4_CRTCARItem3.png",
     {{{509, 436}, {506, 353}, {510, 309}, {510, 220}}}},
    {"W4_CRTChar%d_1.png", "Fruit4_Vocal.mp3",
     {{{119.95f, 220.44f}, {94.04f, 97.56f}, {104.6f, 8.47f}, {104.6f, 1.18f}}}, "W4_CRTCARItem3.png",
     {{{510, 419}, {509, 334}, {510, 284}, {510, 211}}}},
}};

struct PanelLayout {
    const char* board;  // the panel picture
    eng::Vec2 boardAt, backAt, forwardAt;
    const char* itemPicture;  // %d = the item number
    int items, pages;
};

}  // namespace creation
