#pragma once
// The dress-up stage's data: the three dancers with the four places their
// accessories are worn at, the hidden zones a tap takes them off by, and the
// two panels' items with their pages and homes.
#include <array>

#include "engine/Geometry.h"

namespace creation {

constexpr int kRounds = 3;  // the character of round r is character r + 1

// Where the dancer stands (the middle of its feet), and where the hint's
// slide ends.
constexpr eng::Vec2 kStandAt{509.12f, 225};
constexpr eng::Vec2 kHintTarget{kStandAt.x, kStandAt.y + 50};

// The places, in the order a tap tests their zones.
enum Place { kTop, kMiddle, kLower, kBottom };
constexpr int kPlaceCount = 4;

enum class Side { Left, Right };

struct PlaceRule {
    Side side;          // the panel its items come from
    const char* worn;   // the picture on the body, %d = the item number
    float zoneScaleX, zoneScaleY;
    int wornZ;          // the shoes go behind the body
    // The part of a worn picture the accessory is drawn on (from its canvas's
    // lower-left corner): the canvases are larger, so each accessory sits at
    // its place on the body. A tap takes it off only where its zone and this
    // part meet, so it is taken where it is seen and no two places share a tap.
    eng::Rect drawnOn;
};
constexpr std::array<PlaceRule, kPlaceCount> kPlaceRules{{
    {Side::Right, "W4_CRTCARItem%d.png", 2.3f, 1.2f, 1, {0, 0, 110, 75}},
    {Side::Left, "W4_CRTCALItem%d.png", 2.3f, 0.5f, 1, {0, 15, 110, 35}},
    {Side::Left, "W4_CRTCALItem%d.png", 2.3f, 0.5f, 1, {20, 85, 80, 31}},
    {Side::Right, "W4_CRTCARItem%d.png", 2.3f, 1.0f, -1, {0, 0, 130, 35}},
}};

// Left items 1, 3, 5, 6, 8 go to the middle, 2, 4, 7 lower down; right items
// that are odd go on top, even ones at the bottom.
constexpr Place placeOf(Side side, int item) {
    if (side == Side::Right) return item % 2 ? kTop : kBottom;
    return item == 2 || item == 4 || item == 7 ? kLower : kMiddle;
}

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
constexpr const char* kBlinkPicture = "W4_CRTChar%d_2.png";

// What a hidden accessory sprite shows until something is worn there.
constexpr const char* firstPicture(const Character& c, Place place) {
    switch (place) {
        case kTop: return c.firstTopPicture;
        case kMiddle: return "W4_CRTCALItem1.png";
        case kLower: return "W4_CRTCALItem2.png";
        default: return "W4_CRTCARItem2.png";
    }
}

// A panel shows three items a page; item n is on page (n - 1) / 3 + 1.
constexpr int kItemsPerPage = 3;
constexpr int pageOf(int item) { return (item - 1) / kItemsPerPage + 1; }

struct PanelLayout {
    const char* board;  // the panel picture
    eng::Vec2 boardAt, backAt, forwardAt;
    const char* itemPicture;  // %d = the item number
    int items, pages;
};
constexpr PanelLayout kLeftPanel{"W4_CRTPanel1.png", {192, 424}, {192, 735}, {192, 245},
                                 "W4_CRTLPItem%d.png", 8, 3};
constexpr PanelLayout kRightPanel{"W4_CRTPanel2.png", {832, 424}, {832, 735}, {832, 245},
                                  "W4_CRTRPItem%d.png", 6, 2};
static_assert(pageOf(kLeftPanel.items) == kLeftPanel.pages);
static_assert(pageOf(kRightPanel.items) == kRightPanel.pages);

// Homes by item number - 1; the third page holds two items, spread wider.
constexpr std::array<eng::Vec2, 8> kLeftHomes{{
    {192, 620}, {192, 490}, {192, 360}, {192, 620}, {192, 490}, {192, 360}, {192, 590}, {192, 390},
}};
constexpr std::array<eng::Vec2, 6> kRightHomes{{
    {837, 620}, {832, 490}, {832, 360}, {837, 620}, {832, 490}, {832, 360},
}};

}  // namespace creation
