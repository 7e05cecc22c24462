// The board chooser: the landscape, its opening glide, the invisible tap
// areas, the level button and the back key.
#include <string>

#include "tests/support/GameFixture.h"

#include "activities/ActivityIndex.h"
#include "app/Globals.h"
#include "app/Helpers.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "screens/LevelScreen3.h"

namespace gametest {
namespace {

// Builds the board chooser after a fresh launch and checks its layout, its opening glide and the
// ways out of it. The helpers find the invisible tap areas by their picture file and tell, in
// world coordinates, what the landscape's clip rectangle lets through. Cases then tap at chosen
// moments and follow the recorded sounds, log entries and layer class. Box positions hold only for
// the moment they are read while the glide is moving, so they are taken right before a touch.
class BoardChooserTest : public GameFixture {
protected:
    // A fresh launch, then the chooser, just built (it runs from the next frame on).
    LevelScreen3* openChooser(const Launch& how = {}) {
        launch(how);
        step(kFrame);
        eng::Scene* built = LevelScreen3::createScene();
        replace(built);
        clearEvents();
        return dynamic_cast<LevelScreen3*>(built->children().front());
    }
    static std::vector<eng::Node*> tapAreas() {
        return findAll([](const eng::Node& n) { return n.file() == "forTap.png"; });
    }
    // The tag is the activity number, 1 to 15; null when no area carries it.
    static eng::Node* tapArea(int tag) {
        for (eng::Node* n : tapAreas())
            if (n->tag() == tag) return n;
        return nullptr;
    }
    // Only what falls inside the clip rectangle can be seen and tapped; the landscape is larger
    // than its window, so much of it lies outside.
    static bool shown(const LevelScreen3& chooser, eng::Vec2 p) {
        return chooser.landscape()->clipRect().containsPoint(p);
    }
    // A point of `node` on screen that lies in no tap area (nothing if none).
    static std::optional<eng::Vec2> pointOutsideTapAreas(const LevelScreen3& chooser,
                                                         const eng::Node& node) {
        const eng::Rect box = node.worldBox();
        constexpr int kSteps = 12;
        // Tries an 11 by 11 grid strictly inside the box: for a picture 120 wide the columns stand
        // 10, 20 and so on up to 110 from its left edge. The edges are left out because a point
        // there could count as a miss.
        for (int i = 1; i < kSteps; ++i) {
            for (int j = 1; j < kSteps; ++j) {
                const eng::Vec2 p{box.minX() + box.size.width * i / kSteps,
                                  box.minY() + box.size.height * j / kSteps};
                if (!shown(chooser, p)) continue;
                bool inArea = false;
                // World boxes are compared because the areas and the picture may be scaled and
                // scrolled; a hit in one area is enough to reject the point.
                for (const eng::Node* area : tapAreas()) inArea |= area->worldBox().containsPoint(p);
                if (!inArea) return p;
            }
        }
        return std::nullopt;
    }
};

TEST_F(BoardChooserTest, PlayButtonOpensItWhenTheHostPrefersIt) {
    Launch how;
    how.host.boardChooser = true;
    launch(how);
    step(1.0);
    tap(findByFile("Main_Btn_1.png"));
    step(1.1);
    EXPECT_EQ(layerClass(), "LevelScreen3");
}

TEST_F(BoardChooserTest, BuildsTheLandscape) {
    LevelScreen3* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    step(kFrame);
    EXPECT_EQ(chooser->tag(), 1000);
    eng::ScrollView* land = chooser->landscape();
    EXPECT_EQ(land->contentSize(), eng::Size(1024, 768));
    EXPECT_EQ(land->position(), eng::Vec2(0, 0));
    EXPECT_EQ(land->innerContainerSize(), eng::Size(1882, 1536));
    EXPECT_EQ(land->localZOrder(), 2);
    EXPECT_FALSE(land->isScrollBarEnabled());
    EXPECT_EQ(land->backgroundColor(), (eng::Color3{200, 200, 200}));
    EXPECT_EQ(findByFile("LS3_Bg.jpg")->position(), eng::Vec2(941, 1152));

    const auto areas = tapAreas();
    ASSERT_EQ(areas.size(), 15u);
    for (const eng::Node* area : areas) {
        // With opacity 0 the areas draw nothing and yet take the taps; the order of 10 is what the
        // test pins for each of them.
        EXPECT_EQ(area->opacity(), 0);
        EXPECT_EQ(area->localZOrder(), 10);
    }
    EXPECT_EQ(tapArea(1)->position(), eng::Vec2(254, 1510));
    EXPECT_EQ(tapArea(1)->scaleX(), 4.5f);
    EXPECT_EQ(tapArea(2)->scaleX(), 2.0f);
    EXPECT_EQ(tapArea(7)->scaleY(), 2.5f);
    EXPECT_EQ(tapArea(15)->scaleX(), 4.2f);
    for (int board = 1; board <= 15; ++board)
        EXPECT_NE(findByFile("LS3_Board" + std::to_string(board) + ".png"), nullptr);
    // 2 + 2 + 2 + 1 + 3 + 1 + 1 + 1 + 1 + 3 + 1 + 3 + 3 decorations.
    EXPECT_EQ(findAll([](const eng::Node& n) { return n.file().rfind("LS3_SubItem", 0) == 0; }).size(),
              24u);
    const auto showers = findAllByFile("W4_SVShowerPar.plist");
    ASSERT_EQ(showers.size(), 2u);
    for (eng::Node* shower : showers) EXPECT_TRUE(static_cast<eng::ParticleEmitter*>(shower)->isActive());
    auto* burst = static_cast<eng::ParticleEmitter*>(findByFile("Tool_Completion_Particle.plist"));
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->isActive());  // until a tap
    const eng::Node* level = findByFile("Setting_LevelButton.png");
    EXPECT_EQ(level->position(), eng::Vec2(70, 698));
    EXPECT_EQ(level->tag(), 20);
}

TEST_F(BoardChooserTest, OpeningGlideGoesRightThenBack) {
    LevelScreen3* chooser = openChooser();
    eng::ScrollView* land = chooser->landscape();
    // The glide takes 2 s to the right end and about 2 s back. The samples fall at 2.0 s (the far
    // end), 3.0 s (somewhere between) and 4.1 s (home again).
    step(2.0);
    EXPECT_NEAR(land->horizontalPercent(), 100, 0.01);
    step(1.0);
    EXPECT_GT(land->horizontalPercent(), 1);
    EXPECT_LT(land->horizontalPercent(), 99);
    step(1.1);
    EXPECT_NEAR(land->horizontalPercent(), 0, 0.01);
}

TEST_F(BoardChooserTest, PicturesOutsideTheTapAreasDoNothing) {
    for (const std::string file : {"LS3_Board3.png", "LS3_Board8.png", "LS3_SubItem7_2.png"}) {
        SCOPED_TRACE(file);
        LevelScreen3* chooser = openChooser();
        step(4.2);  // the glide is over
        const eng::Node* picture = findByFile(file);
        ASSERT_NE(picture, nullptr);
        // A signboard can overlap a tap area, so its centre will not do: a tap there could open an
        // activity and say nothing about the picture itself.
        const auto p = pointOutsideTapAreas(*chooser, *picture);
        ASSERT_TRUE(p.has_value());
        tapAt(*p);
        step(1.0);
        EXPECT_TRUE(sfx("button.mp3").empty());
        EXPECT_TRUE(sfx("item_complete.mp3").empty());
        EXPECT_TRUE(loggedEvents().empty());
        EXPECT_EQ(layer(), chooser);
    }
}

TEST_F(BoardChooserTest, TapAreaDuringTheGlideOpensItsActivity) {
    LevelScreen3* chooser = openChooser();
    // A marker value: opening from this chooser must leave it alone, and it is checked again once
    // the activity has been opened.
    Open2Level = 6;
    step(1.0);
    int tag = 0;
    // What is in view depends on how far the glide has come, so the first area with a visible
    // centre is taken instead of a fixed one. Zero means none was found.
    for (int k = 1; k <= 15 && !tag; ++k)
        if (shown(*chooser, centre(tapArea(k)->worldBox()))) tag = k;
    ASSERT_NE(tag, 0);
    ASSERT_TRUE(chooser->landscape()->isScrolling());
    eng::Node* area = tapArea(tag);
    const double tapped = now();
    tap(area);
    EXPECT_EQ(sfx("item_complete.mp3").size(), 1u);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    EXPECT_FALSE(eng::EventDispatcher::instance().isEnabled());
    auto* burst = static_cast<eng::ParticleEmitter*>(findByFile("Tool_Completion_Particle.plist"));
    // One emitter built with the scene is moved to the tapped area and started, so it must share
    // the area's coordinates.
    EXPECT_EQ(burst->position(), area->position());
    EXPECT_TRUE(burst->isActive());

    // Brackets the 0.7 s wait between the tap and the log entry: nothing at 0.65 s, the entry by
    // 0.75 s.
    step(0.65);
    EXPECT_TRUE(loggedEvents().empty());
    step(0.1);
    EXPECT_EQ(loggedEvents(), std::vector<std::string>{"Level_3_" + std::to_string(tag)});
    EXPECT_NEAR(hostCalls("logEvent")[0]["t"].get<double>() - tapped, 0.7, kFrame + 1e-9);
    EXPECT_EQ(Open2Level, 6);
    const ActivityEntry* entry = activityEntry(tag);
    // An activity without a factory cannot be opened; the tap is still logged, but the chooser
    // stays.
    EXPECT_EQ(layerClass(), entry->factory ? entry->className : "LevelScreen3");
    if (!entry->factory) {
        step(0.1);  // input returns 0.8 s after the tap
        EXPECT_TRUE(eng::EventDispatcher::instance().isEnabled());
    }
}

// A child's tap holds the finger a moment while the landscape glides on
// under it; wherever in the glide it lands, on a sign in full view, it counts.
TEST_F(BoardChooserTest, HeldTapOnASignCountsAnywhereInTheGlide) {
    // The times cover both directions and the turn: 1.95 and 2.05 lie on either side of the far
    // end at 2 s.
    for (const double at : {0.05, 0.4, 0.9, 1.5, 1.95, 2.05, 2.5, 3.2, 3.9}) {
        SCOPED_TRACE(at);
        LevelScreen3* chooser = openChooser();
        step(at);
        const eng::Rect window = chooser->landscape()->clipRect();
        const eng::Node* area = nullptr;
        for (int k = 1; k <= 15 && !area; ++k) {
            const eng::Rect box = tapArea(k)->worldBox();
            // Two opposite corners inside the window put the whole box in view. A sign cut off by
            // the edge could slide out during the hold.
            if (window.containsPoint({box.minX(), box.minY()}) &&
                window.containsPoint({box.maxX(), box.maxY()}))
                area = tapArea(k);
        }
        ASSERT_NE(area, nullptr);
        const int tag = area->tag();  // the area goes with the chooser once its activity opens
        const eng::Vec2 p = centre(area->worldBox());
        runtime().touch(eng::TouchPhase::Began, p.x, p.y);
        // The finger stays at the same screen point while the landscape moves under it, so the
        // release may fall elsewhere on the sign than the press did.
        step(0.1);
        runtime().touch(eng::TouchPhase::Ended, p.x, p.y);
        EXPECT_EQ(sfx("item_complete.mp3").size(), 1u);
        // Counted from the release, 0.8 s is just past the 0.7 s wait for the log entry.
        step(0.8);
        EXPECT_EQ(loggedEvents(), std::vector<std::string>{"Level_3_" + std::to_string(tag)});
    }
}

TEST_F(BoardChooserTest, LevelButtonAndBackKeyLeadHome) {
    openChooser();
    step(kFrame);
    tap(findByFile("Setting_LevelButton.png"));
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    EXPECT_TRUE(sfx("item_complete.mp3").empty());
    // The chooser is still there 0.6 s after the tap and gone by 0.8 s. The back key, tried on a
    // second chooser below, needs no such wait and is home within a frame.
    step(0.6);
    EXPECT_EQ(layerClass(), "LevelScreen3");
    step(0.2);
    EXPECT_EQ(layerClass(), "MainScreen");
    EXPECT_TRUE(loggedEvents().empty());

    openChooser();
    step(kFrame);
    runtime().backKey(true);
    runtime().backKey(false);
    step(kFrame);
    EXPECT_EQ(layerClass(), "MainScreen");
}

TEST_F(BoardChooserTest, WideScreenViewIsWiderAndSqueezed) {
    Launch how;
    how.surface = {1280, 720};
    LevelScreen3* chooser = openChooser(how);
    ASSERT_NE(chooser, nullptr);
    step(kFrame);
    EXPECT_FLOAT_EQ(chooser->scaleX(), 0.8f);
    EXPECT_EQ(chooser->landscape()->contentSize(), eng::Size(1300, 768));
    EXPECT_EQ(chooser->landscape()->position(), eng::Vec2(-138, 0));
    EXPECT_EQ(findByFile("LS3_Bg.jpg")->position(), eng::Vec2(950, 1152));
    EXPECT_EQ(findByFile("Setting_LevelButton.png")->position(), eng::Vec2(-40, 698));
    // Squeezed about the screen centre: the 1300-wide view starts 138 left of
    // the layer and ends up about as wide as the screen.
    const eng::Rect box = chooser->landscape()->worldBox();
    // Worked out: the left edge is 512 - 650 * 0.8 = -8 and the width 1040, so the view runs from
    // -8 to 1032 and covers a 1024-wide screen with 8 to spare on each side.
    EXPECT_NEAR(box.minX(), 512 - (512 + 138) * 0.8, 0.5);
    EXPECT_NEAR(box.size.width, 1300 * 0.8, 0.5);
}

}  // namespace
}  // namespace gametest
