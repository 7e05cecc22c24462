// Every picture is drawn whole inside its canvas: a shape that reaches the
// canvas's outer rows or columns is cut flat there, which on screen shows
// as a cloud with a sliced-off lobe or a bush with a flat top. Only the
// pictures meant to meet the screen's edge or to join their neighbours
// (backgrounds, strips, floors) may touch it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/assets/pack_pixels.h"

namespace packtest {
namespace {

// Any pixel on the rim this opaque is a cut shape, not a soft fringe.
constexpr int kCutAlpha = 128;

// The pictures meant to meet the screen's edge, their neighbours or what
// always stands in front of their cut side.
const std::set<std::string>& meetsTheEdge() {
    static const std::set<std::string> names{
        // full-screen backgrounds and scenery that goes on into the bleed
        "Main_BG_Ipad.png", "LVL_BG.png", "W4_MTCBg.png", "W4_CONBg.png", "W4_FNTBackBg.png", "W4_FNTBg.png",
        "W4_CMPBackBg.png", "W4_SZBg.png", "W4_PZBg.png", "W4_SHBackBg.png", "W4_SHBg.png", "W4_CRTBg.png", "W4_SRBg.png",
        "W4_HASBg.png", "W4_SACBg.png", "W4_PVBg.png", "W4_CORBg.png", "W4_SVBg.png",
        // strips and panels that stand on a screen edge or hang from one
        "W4_AngPanel.png", "W4_CRTPanel1.png", "W4_CRTPanel2.png", "W4_CRTLight1.png", "W4_FNTMachine1.png",
        "W4_SHShop1.png",
        // boxes and frames whose shape is their whole canvas
        "W4_MTCBox1.png", "W4_MTCBox2.png", "W4_PVBox1.png", "W4_PVBox2.png", "W4_Brush.png", "W4_CORTrollyBox1_1.png",
        "W4_CORTrollyBox1_2.png", "W4_CORTrollyBox2_1.png", "W4_CORTrollyBox2_2.png", "W4_CORTrollyBox3_1.png",
        "W4_CORTrollyBox3_2.png",
        // the game's icons: a tile that fills its canvas
        "icon-180.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png", "Icon_16.png", "Icon_24.png",
        "Icon_32.png", "Icon_48.png", "Icon_64.png", "Icon_128.png", "Icon_256.png",
        // children cut at the waist, always behind a counter, a fridge or a table
        "W4_CONKid1_1.png", "W4_CONKid1_2.png", "W4_CONKid2_1.png", "W4_CONKid2_2.png", "W4_CONKid3_1.png",
        "W4_CONKid3_2.png", "W4_CONKid4_1.png", "W4_CONKid4_2.png", "W4_CONKid5_1.png", "W4_CONKid5_2.png",
        "W4_SHKid1_1.png", "W4_SHKid2_1.png", "W4_SHKid3_1.png", "W4_SHKid4_1.png", "W4_SACChar1.png",
        "W4_SACChar1_Eat1.png", "W4_SACChar1_Eat2.png", "W4_SACChar2.png", "W4_SACChar2_Eat1.png",
        "W4_SACChar2_Eat2.png", "W4_SACChar3.png", "W4_SACChar3_Eat1.png", "W4_SACChar3_Eat2.png",
    };
    return names;
}

struct Rim { int top = 0, bottom = 0, left = 0, right = 0; };

Rim cutPixels(const Pixels& p) {
    Rim rim;
    for (int x = 0; x < p.w; ++x) {
        rim.top += p.rgba(x, 0)[3] >= kCutAlpha;
        rim.bottom += p.rgba(x, p.h - 1)[3] >= kCutAlpha;
    }
    for (int y = 0; y < p.h; ++y) {
        rim.left += p.rgba(0, y)[3] >= kCutAlpha;
        rim.right += p.rgba(p.w - 1, y)[3] >= kCutAlpha;
    }
    return rim;
}

std::vector<std::string> pictures() {
    std::vector<std::string> files;
    for (const auto& e : manifest())
        if (e.kind == pack::Kind::Picture) files.push_back(e.file);
    return files;
}

TEST(PackWholePictures, NoPictureIsCutAtItsCanvasEdgeButThoseMeantToMeetIt) {
    ASSERT_FALSE(pictures().empty());
    for (const std::string& file : pictures()) {
        if (meetsTheEdge().count(file)) continue;
        const Pixels p = load(file);
        if (!p.data) continue;
        const Rim rim = cutPixels(p);
        EXPECT_EQ(rim.top + rim.bottom + rim.left + rim.right, 0)
            << file << " is cut at its edge: " << rim.top << " pixels on the top row, " << rim.bottom << " on the bottom, "
            << rim.left << " on the left, " << rim.right << " on the right";
    }
}

// The lists name pictures of the pack only, each of which does meet its edge.
TEST(PackWholePictures, EveryPictureAllowedToMeetTheEdgeDoes) {
    for (const std::string& file : meetsTheEdge()) {
        const auto* e = entryFor(file);
        ASSERT_NE(e, nullptr) << file;
        const Pixels p = load(file);
        if (!p.data) continue;
        const Rim rim = cutPixels(p);
        EXPECT_GT(rim.top + rim.bottom + rim.left + rim.right, 0) << file << " no longer meets its edge: take it off the list";
    }
}

}  // namespace
}  // namespace packtest
