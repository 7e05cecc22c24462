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

// The pictures meant to meet the screen's edge or their neighbours.
const std::set<std::string>& meetsTheEdge() {
    static const std::set<std::string> names{
        // full-screen backgrounds and scenery that goes on into the bleed
        "Main_BG_Ipad.png", "LVL_BG.png", "LVL_BlackBG2.png", "W4_MTCBg.png", "W4_CONBg.png", "W4_FNTBackBg.png",
        "W4_FNTBg.png", "W4_CMPBackBg.png", "W4_CMPBg.png", "W4_SZBg.png", "W4_PZBg.png", "W4_SHBackBg.png",
        "W4_SHBg.png", "W4_CRTBg.png", "W4_SRBg.png", "W4_HASBg.png", "W4_HASBgItem1.png", "W4_HASBgItem2.png",
        "W4_SACBg.png", "W4_PVBg.png", "W4_CORBg.png", "W4_SVBg.png",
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

// The list names pictures of the pack only, each of which does meet its edge.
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
