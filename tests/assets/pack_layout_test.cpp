// The sizes in the pack make the play work: boxes cover their fruits, fruits
// show at a friendly size, targets meant to be told apart do not overlap.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/CountingTables.h"
#include "engine/Skeleton.h"
#include "tests/assets/pack_files.h"

using namespace packtest;

namespace {

eng::Size sizeOf(const std::string& file) {
    const auto s = packedSize(file);
    EXPECT_TRUE(s) << file;
    return s.value_or(eng::Size{});
}

std::string body(int id) { return "Fruit_" + std::to_string(id) + "_1.png"; }

void expectApart(const std::vector<eng::Rect>& boxes, const std::string& what) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << what << " " << i + 1 << " and " << j + 1 << " overlap";
        }
    }
}

TEST(Layout, TheLevelButtonIsAHundredSquare) {
    EXPECT_EQ(sizeOf("Setting_LevelButton.png"), eng::Size(100, 100));
}

TEST(Layout, FruitsShowAtAFriendlySizeAtTheirUsualScale) {
    // Most activities draw ids 1-9 and 11 at 0.6 and the others at 0.4; 27 and
    // 28 appear only in the tracing activity, at 1, in the place of its first
    // shape's fruits (id 6 at 0.6). About 50 units: big enough to know at a
    // glance, small enough that a group of five, 25 to 55 apart, can be counted.
    for (int id = 1; id <= 28; ++id) {
        if (id == 20) continue;   // drawn at 0.4 to 0.7 by turns; checked below
        const float scale = id >= 27 ? 1.0f : (id <= 9 || id == 11) ? 0.6f : 0.4f;
        const eng::Size s = sizeOf(body(id));
        EXPECT_GE(s.height * scale, 45) << body(id);
        EXPECT_LE(s.height * scale, 56) << body(id);
    }
    for (int id : {27, 28}) EXPECT_NEAR(sizeOf(body(id)).width, sizeOf(body(6)).width * 0.6f, 1) << body(id);
    const eng::Size s20 = sizeOf(body(20));
    EXPECT_GE(s20.height * 0.6f, 45);   // Matching
    EXPECT_LE(s20.height * 0.4f, 56);   // Counting
}

TEST(Layout, FacesAndSilhouettesShareTheBodysCanvas) {
    // Faces sit at the body's centre and silhouettes take the fruit's place,
    // so all five pictures of a fruit must be the same size.
    for (int id = 1; id <= 28; ++id) {
        const eng::Size b = sizeOf(body(id));
        for (const std::string& f : {"Fruit_" + std::to_string(id) + "_2.png", "Fruit_" + std::to_string(id) + "_3.png",
                                     "Fruit_" + std::to_string(id) + "_4.png", "FruitShadow_" + std::to_string(id) + "_1.png"}) {
            EXPECT_EQ(sizeOf(f), b) << f;
        }
    }
}

TEST(Layout, MatchingBoxesCoverTheirFruitsAndNotTheNextPlace) {
    const eng::Size box = sizeOf("W4_MTCBox1.png");
    EXPECT_EQ(sizeOf("W4_MTCBox2.png"), box);
    const eng::Vec2 place{380.55f, 179.2f};
    const eng::Rect boxRect = placedBox(box, {place.x, place.y - 10}, 0.99f, 1.1f, 0.5f, 0);
    for (int id = 1; id <= 20; ++id) {
        const bool big = id <= 9 || id == 11 || id == 20;
        const eng::Rect fruit = placedBox(sizeOf(body(id)), place, big ? 0.6f : 0.4f, big ? 0.6f : 0.4f, 0.5f, 0);
        EXPECT_LE(boxRect.minX(), fruit.minX()) << body(id);
        EXPECT_GE(boxRect.maxX(), fruit.maxX()) << body(id);
        EXPECT_LE(boxRect.minY(), fruit.minY()) << body(id);
        EXPECT_GE(boxRect.maxY(), fruit.maxY()) << body(id);
    }
    // Places stand at least 152.57 apart across and 201.73 up: neighbours' boxes stay apart.
    EXPECT_LT(boxRect.size.width, 152.57f);
    EXPECT_LT(boxRect.size.height, 201.73f);
}

TEST(Layout, CountingPlatesHoldTheirGroups) {
    // Each tray stands 10 above its plate; its group stands on the tray's
    // lower edge. The plate reaches under every fruit of every group and its
    // lower rim lies just under the front row's feet.
    const eng::Size plate = sizeOf("W4_CONPlate.png"), tray = sizeOf("Setting_LevelButton.png");
    for (const float plateY : {560.5f, 380.0f, 176.5f}) {
        const eng::Rect plateBox = placedBox(plate, {742, plateY}, 1, 1);
        const eng::Vec2 trayCorner{742 - tray.width / 2, plateY + 10 - tray.height / 2};
        EXPECT_LE(plateBox.minY(), trayCorner.y);
        EXPECT_GE(plateBox.minY(), trayCorner.y - 10);
        for (int id = 1; id <= counting::kFruitKinds; ++id) {
            const float scale = id <= 9 || id == 11 ? 0.6f : 0.4f;
            for (int count = 1; count <= counting::kMostFruits; ++count) {
                for (int i = 0; i < count; ++i) {
                    const eng::Rect fruit =
                        placedBox(sizeOf(body(id)), trayCorner + counting::spotOf(count, i).at, scale, scale, 0.5f, 0);
                    EXPECT_LE(plateBox.minX(), fruit.minX()) << body(id) << " in a group of " << count;
                    EXPECT_GE(plateBox.maxX(), fruit.maxX()) << body(id) << " in a group of " << count;
                }
            }
        }
    }
}

TEST(Layout, BoardChooserTapAreasDoNotOverlap) {
    struct Area { float x, y, sx, sy; };
    static constexpr std::array<Area, 15> kAreas{{{254, 1510, 4.5, 2.6}, {492, 1394, 2.0, 2.5}, {292, 1252, 3, 2.5},
                                                  {94, 1133, 3, 2.5}, {411, 1076, 3, 2.5}, {172, 948, 3, 2.5},
                                                  {359, 822, 3, 2.5}, {662, 890, 3, 2.5}, {877, 948, 3, 2.5},
                                                  {877, 1180, 3, 2.5}, {654, 1253, 3, 2.5}, {1137, 1389, 4.2, 2.5},
                                                  {1566, 1377, 4.2, 2.5}, {1566, 1057, 4.2, 2.5}, {1213, 920, 4.2, 2.5}}};
    const eng::Size tap = sizeOf("forTap.png");
    std::vector<eng::Rect> boxes;
    for (const auto& a : kAreas) boxes.push_back(placedBox(tap, {a.x, a.y}, a.sx, a.sy));
    expectApart(boxes, "tap areas");
}

TEST(Layout, LevelButtonHitBoxesThatMustDifferDoNotOverlap) {
    const eng::Size b = sizeOf("Setting_LevelButton.png");
    // The colours activity's three drop regions, and the biscuit characters' mouths.
    expectApart({placedBox(b, {179, 200}, 1.7f, 2.5f), placedBox(b, {417, 190}, 1.7f, 2.5f), placedBox(b, {597, 185}, 1.7f, 2.5f)},
                "colour drop regions");
    expectApart({placedBox(b, {190.56f, 149.5f}, 0.7f, 0.7f), placedBox(b, {473.62f, 147.46f}, 0.7f, 0.7f),
                 placedBox(b, {793.14f, 171.01f}, 0.7f, 0.7f)},
                "mouth markers");
    // The counting trays on their shelf slots never reach each other.
    expectApart({placedBox(b, {742, 570.5f}, 1, 1), placedBox(b, {742, 390}, 1, 1), placedBox(b, {742, 186.5f}, 1, 1)}, "trays");
}

TEST(Layout, PanelItemsFitBetweenTheirNeighbours) {
    struct Item { const char* file; float scale, spacing; };
    static constexpr std::array<Item, 7> kItems{{{"W4_AngMeatUse1.png", 0.4f, 74.75f}, {"W4_AngMashroomUse1.png", 0.8f, 74.75f},
                                                 {"W4_AngPineappleUse1.png", 0.5f, 94.2f}, {"W4_AngFruitUse1.png", 1, 95.2f},
                                                 {"W4_AngSauce1.png", 1, 147.46f}, {"W4_CRTLPItem1.png", 1, 130},
                                                 {"W4_SACCone1.png", 0.8f, 110.29f}}};
    for (const auto& i : kItems) EXPECT_LT(sizeOf(i.file).height * i.scale, i.spacing) << i.file;
}

TEST(Layout, ConeTipIsWhereTheTipMarkerGoes) {
    // While a cone is held, its tip marker stands 115 left of the finger.
    const eng::Size cone = sizeOf("W4_SACCone1.png");
    EXPECT_NEAR(cone.width * 0.8f / 2, 115, 6);
}

TEST(Layout, HomeScreenAnimalsStandApartAndClearOfThePlayButton) {
    struct Place { const char* name; float x, y, sx, sy; };
    static constexpr std::array<Place, 5> kAnimals{{{"Bear", 838, 21, 1, 1}, {"Main_Bee", 944, 544, -0.2f, 0.2f},
                                                    {"Main_Fox", 316, 19, 0.3f, 0.3f}, {"Racoon", 122, 22, 0.7f, 0.7f},
                                                    {"Worm", 653, 23, -1, 1}}};
    std::vector<eng::Rect> boxes;
    for (const auto& a : kAnimals) {
        eng::SkeletonData data;
        std::string error;
        const auto text = readFileIfThere(packPath(std::string(a.name) + ".json"));
        ASSERT_TRUE(text && eng::parseSkeleton(*text, data, error)) << a.name << error;
        const eng::Rect b = data.bounds;
        const float x0 = a.x + a.sx * b.minX(), x1 = a.x + a.sx * b.maxX();
        boxes.push_back({std::min(x0, x1), a.y + a.sy * b.minY(), std::fabs(x1 - x0), a.sy * b.size.height});
        EXPECT_GT(std::fabs(x1 - x0), 40) << a.name << " is too small to tap";
        EXPECT_LT(a.sy * b.size.height, 300) << a.name;
    }
    boxes.push_back(placedBox(sizeOf("Main_Btn_1.png"), {500, 140}, 1, 1, 0.5f, 0));
    expectApart(boxes, "home screen animals / play button");
}

TEST(Layout, PuzzleCardsAndTheirHalvesShareOneCanvas) {
    for (int p = 1; p <= 9; ++p) {
        const std::string card = "W4_PZPuzzle" + std::to_string(p) + ".png";
        const eng::Size s = sizeOf(card);
        for (int v = 1; v <= 3; ++v) {
            for (const char* half : {"_UP", "_DP"}) {
                const std::string f = "W4_PZPuzzle" + std::to_string(p) + half + std::to_string(v) + ".png";
                EXPECT_EQ(sizeOf(f), s) << f;
            }
        }
    }
}

}  // namespace
