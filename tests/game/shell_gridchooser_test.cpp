// The grid chooser: glide by Open2Level, the burst at 2 s, tile taps and the
// level button; and the sprite helper it is built with.
#include <string>

#include "tests/support/GameFixture.h"

#include "activities/ActivityIndex.h"
#include "app/Globals.h"
#include "app/Helpers.h"
#include "app/SpriteHelper.h"
#include "engine/Button.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "screens/SubLevel2.h"

namespace gametest {
namespace {

// Opens the grid chooser with a chosen next activity and checks the glide to its tile, the burst
// that marks it and what tile taps do. Open2Level links the parts: it decides where the strip
// stops, and opening an activity writes the following number back to it. For about 2 s the strip
// refuses touches while it glides, so cases about taps step past that first. Sounds, log entries
// and emitters among the chooser's children show what happened.
class GridChooserTest : public GameFixture {
protected:
    // A fresh launch, then the chooser with `next` as Open2Level, just built
    // (it runs from the next frame on).
    SubLevel2* openChooser(int next) {
        launch();
        step(kFrame);
        // Set after the launch and before createScene, so that the chooser is built with this
        // value already in place.
        Open2Level = next;
        eng::Scene* built = SubLevel2::createScene();
        replace(built);
        clearEvents();
        // Zero point for the burst's 2 s.
        built_ = now();
        return dynamic_cast<SubLevel2*>(built->children().front());
    }
    double built_ = 0;
    // Judged by the tile's centre, the point where a tap on it lands; a tile may count as shown
    // with its side cut off.
    static bool shown(const SubLevel2& chooser, int k) {
        return chooser.strip()->clipRect().containsPoint(centre(chooser.tile(k)->worldBox()));
    }
    std::vector<json> bursts() {
        // Matches the start of the name only, because the cheer is one of several numbered files.
        return eventsWhere([](const json& e) {
            return e.value("type", "") == "sfx" &&
                   e.value("file", "").rfind("EventCompleteSFX", 0) == 0;
        });
    }
    // Looks at direct children only, which is where the chooser puts its bursts, and accepts
    // either numbered picture.
    static std::vector<eng::Node*> burstEmitters(eng::Node* parent) {
        std::vector<eng::Node*> out;
        for (eng::Node* child : parent->children())
            if (child->file().rfind("EventParticle", 0) == 0) out.push_back(child);
        return out;
    }
};

struct GlideCase {
    int next;
    float percent;
};

// Two tiles fit in the view, so neighbours share a stop. The strip is 17 * 609 = 10353 wide and
// the view 1310, leaving 9043 to scroll. At 40 % it has moved about 3617, which puts the centre of
// tile 7 (3954) at 337 and that of tile 8 (4563) at 946, both inside the view.
constexpr GlideCase kGlides[] = {{1, 0}, {2, 0}, {7, 40}, {8, 40}, {15, 94}, {16, 94}, {17, 100}};

TEST_F(GridChooserTest, StripGlidesFromItsRightEndToTheNextTileAndMarksIt) {
    for (const GlideCase& c : kGlides) {
        SCOPED_TRACE(c.next);
        SubLevel2* chooser = openChooser(c.next);
        ASSERT_NE(chooser, nullptr);
        EXPECT_GT(chooser->strip()->horizontalPercent(), 99.0f);
        EXPECT_FALSE(chooser->strip()->isTouchEnabled());
        // 1.9 s is still before the burst and 2.05 s just after it; by then the glide has ended
        // and touches are on.
        step(1.9);
        EXPECT_TRUE(bursts().empty());
        step(0.15);
        EXPECT_NEAR(chooser->strip()->horizontalPercent(), c.percent, 0.01);
        EXPECT_TRUE(chooser->strip()->isTouchEnabled());
        const auto cheers = bursts();
        ASSERT_EQ(cheers.size(), 1u);
        EXPECT_NEAR(cheers[0]["t"].get<double>() - built_, 2.0, kFrame + 1e-9);
        // The burst sits on the centre of the next tile.
        const auto emitters = burstEmitters(chooser);
        ASSERT_EQ(emitters.size(), 1u);
        // The emitter is placed in the chooser's coordinates and the tile in the strip's scrolled
        // ones, so both are taken to the screen before they are compared.
        const eng::Vec2 burst = chooser->convertToWorldSpace(emitters[0]->position());
        const eng::Vec2 tile = centre(chooser->tile(c.next)->worldBox());
        EXPECT_NEAR(burst.x, tile.x, 0.5);
        EXPECT_NEAR(burst.y, tile.y, 0.5);
        EXPECT_TRUE(shown(*chooser, c.next));
    }
}

TEST_F(GridChooserTest, OutOfRangeNextActivityGlidesNowhere) {
    SubLevel2* chooser = openChooser(0);
    // There is no tile 0 to go to, so the strip stays at its right end without a burst. It must
    // still start taking touches, or the chooser could not be used.
    step(2.1);
    EXPECT_GT(chooser->strip()->horizontalPercent(), 99.0f);
    EXPECT_TRUE(chooser->strip()->isTouchEnabled());
    EXPECT_TRUE(bursts().empty());
}

TEST_F(GridChooserTest, LayoutFollowsTheScreenWidth) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "normal");
        Launch how;
        if (wide) how.surface = {1280, 720};
        launch(how);
        replace(SubLevel2::createScene());
        step(kFrame);
        auto* chooser = dynamic_cast<SubLevel2*>(layer());
        ASSERT_NE(chooser, nullptr);
        EXPECT_FLOAT_EQ(chooser->scaleX(), wide ? 0.8f : 0.92f);
        EXPECT_EQ(chooser->tag(), 1000);
        const eng::Node* level = findByFile("Setting_LevelButton.png");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->position(), eng::Vec2(wide ? -50 : 70, 698));
        EXPECT_EQ(chooser->strip()->position(), eng::Vec2(-128, 221));
        EXPECT_EQ(chooser->strip()->contentSize(), eng::Size(1310, 317));
        EXPECT_EQ(chooser->strip()->innerContainerSize().width, 17 * 609.0f);
        for (int k = 1; k <= 17; ++k) {
            // Centres stand 609 apart from 300 on: 300, 909, 1518 and so forth.
            EXPECT_EQ(chooser->tile(k)->position(), eng::Vec2(300 + 609.0f * (k - 1), 158.5f));
            EXPECT_EQ(chooser->tile(k)->file(), "SL2_Lvl" + std::to_string(k) + ".png");
            // A tile that swallowed its touch would keep it from the strip, and a drag begun on a
            // tile could not scroll.
            EXPECT_FALSE(chooser->tile(k)->swallowsTouches());
        }
    }
}

TEST_F(GridChooserTest, TileTapIsIgnoredUntilTheStripTakesTouches) {
    SubLevel2* chooser = openChooser(1);
    step(1.0);
    int visible = 0;
    // The strip is under way at 1 s, so the tile to tap is looked up; tapping one outside the view
    // would prove nothing.
    for (int k = 1; k <= 17 && !visible; ++k)
        if (shown(*chooser, k)) visible = k;
    ASSERT_NE(visible, 0);
    tap(chooser->tile(visible));
    // Stops at 1.9 s: long enough for a tap to have been logged, yet before the chooser's own
    // burst at 2 s, which would spoil the check for none.
    step(0.9);
    EXPECT_TRUE(sfx("button.mp3").empty());
    EXPECT_TRUE(loggedEvents().empty());
    EXPECT_TRUE(bursts().empty());

    step(0.3);  // past 2 s: the same kind of tap now counts
    // Removes that arrival burst, leaving only the tap's to be counted.
    clearEvents();
    tap(chooser->tile(1));
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    EXPECT_EQ(bursts().size(), 1u);
}

TEST_F(GridChooserTest, TwoQuickTapsBothOpenTheTileTappedLast) {
    SubLevel2* chooser = openChooser(3);
    step(2.1);
    ASSERT_TRUE(shown(*chooser, 3) && shown(*chooser, 4));
    clearEvents();
    tap(chooser->tile(3));
    step(0.3);
    tap(chooser->tile(4));
    step(1.0);
    const auto names = loggedEvents();
    ASSERT_FALSE(names.empty());
    // The second tap comes before the first one's wait is over and replaces the chosen tile, so
    // whichever wait ends finds 4. The number of entries is left open; only their content is
    // fixed.
    for (const std::string& name : names) EXPECT_EQ(name, "Level_3_4");
    EXPECT_EQ(Open2Level, 5);
    if (activityEntry(4)->factory) { EXPECT_EQ(layerClass(), activityEntry(4)->className); }
}

TEST_F(GridChooserTest, LastTwoTilesOnlyClickBurstAndLog) {
    for (const int k : {16, 17}) {
        SCOPED_TRACE(k);
        SubLevel2* chooser = openChooser(15);
        step(2.1);
        // At the far right end the view holds the last two tiles together, 16 and 17.
        chooser->strip()->jumpToRight();
        ASSERT_TRUE(shown(*chooser, k));
        // The arrival burst may still be playing, so the tap is measured by the increase rather
        // than by a total.
        const auto emittersBefore = burstEmitters(chooser).size();
        clearEvents();
        tap(chooser->tile(k));
        EXPECT_EQ(sfx("button.mp3").size(), 1u);
        EXPECT_EQ(bursts().size(), 1u);
        EXPECT_EQ(burstEmitters(chooser).size(), emittersBefore + 1);
        step(0.8);
        EXPECT_EQ(loggedEvents(), std::vector<std::string>{"Level_3_" + std::to_string(k)});
        // These tiles open nothing, so the next activity must stay at the 15 the chooser was built
        // with.
        EXPECT_EQ(Open2Level, 15);
        EXPECT_EQ(layer(), chooser);
        EXPECT_TRUE(eventsOfType("scene").empty());
        // Tapped again and again, its bursts go once each has had its say.
        for (int again = 0; again < 20; ++again) {
            // Twenty taps over 2 s pile up emitters; after 3 s of quiet none may remain, or a long
            // visit would keep adding nodes.
            tap(chooser->tile(k));
            step(0.1);
        }
        EXPECT_GE(burstEmitters(chooser).size(), 1u);
        step(3);
        EXPECT_TRUE(burstEmitters(chooser).empty()) << burstEmitters(chooser).size() << " bursts left";
    }
}

// Opening activity 7 makes 8 the next (strip at 40 %); 15 wraps to 1.
struct NextCase {
    int tapped;
    int next;
    float percent;
};

constexpr NextCase kNext[] = {{7, 8, 40}, {15, 1, 0}, {1, 2, 0}};

TEST_F(GridChooserTest, OpeningAnActivityRecordsTheNextOne) {
    for (const NextCase& c : kNext) {
        SCOPED_TRACE(c.tapped);
        SubLevel2* chooser = openChooser(c.tapped);
        step(2.1);
        tap(chooser->tile(c.tapped));
        step(0.8);
        EXPECT_EQ(loggedEvents(), std::vector<std::string>{"Level_3_" + std::to_string(c.tapped)});
        // Recorded whether or not the activity has a factory to build it.
        EXPECT_EQ(Open2Level, c.next);
        const ActivityEntry* entry = activityEntry(c.tapped);
        EXPECT_EQ(layerClass(), entry->factory ? entry->className : "SubLevel2");

        // A new chooser closes the circle: the number just written decides where its strip stops.
        replace(SubLevel2::createScene());
        step(2.1);
        auto* again = dynamic_cast<SubLevel2*>(layer());
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->strip()->horizontalPercent(), c.percent, 0.01);
    }
}

TEST_F(GridChooserTest, LevelButtonLeadsHomeAfterAPulse) {
    openChooser(1);
    step(kFrame);
    clearEvents();
    const eng::Node* level = findByFile("Setting_LevelButton.png");
    const double tapped = now();
    tap(level);
    EXPECT_EQ(sfx("button.mp3").size(), 1u);
    EXPECT_TRUE(level->isBusy());  // the pulse
    step(0.6);
    EXPECT_EQ(layerClass(), "SubLevel2");
    step(0.2);
    EXPECT_EQ(layerClass(), "MainScreen");
    const auto scenes = eventsOfType("scene");
    ASSERT_EQ(scenes.size(), 1u);
    // The log of scene changes gives the exact moment, 0.7 s after the tap, with two frames
    // allowed for the wait and the change itself.
    EXPECT_NEAR(scenes[0]["t"].get<double>() - tapped, 0.7, 2 * kFrame + 1e-9);
}

TEST_F(GridChooserTest, BackKeyIsIgnored) {
    SubLevel2* chooser = openChooser(1);
    step(kFrame);
    runtime().backKey(true);
    runtime().backKey(false);
    step(0.5);
    // Half a second is ample, as the board chooser goes home on this key within a frame.
    EXPECT_EQ(layer(), chooser);
}

TEST_F(GridChooserTest, SpriteHelperMidpointAndRepeatedBursts) {
    launch();
    eng::Node* node = eng::Node::create();
    node->setContentSize({609, 287});
    EXPECT_EQ(SH.GetMid(node), eng::Vec2(304.5f, 143.5f));

    eng::Node* parent = layer();
    clearEvents();
    eng::ParticleEmitter* first = SH.PlayParticleComp(parent, {10, 20});
    eng::ParticleEmitter* second = SH.PlayParticleComp(parent, {30, 40});
    // Each call makes a new emitter, so a second burst does not cut the first one short.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), parent);
    EXPECT_EQ(second->parent(), parent);
    EXPECT_EQ(first->localZOrder(), 50);
    EXPECT_EQ(second->position(), eng::Vec2(30, 40));
    const auto cheers = bursts();
    ASSERT_EQ(cheers.size(), 2u);
    for (const json& cheer : cheers) {
        // The fixed part of the name has 16 letters, so the number begins at index 16; stoi stops
        // at the first character that is not a digit.
        const int n = std::stoi(cheer["file"].get<std::string>().substr(16));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 12);
    }
    // One of two pictures is picked for each burst, so either is accepted.
    for (const eng::ParticleEmitter* e : {first, second})
        EXPECT_TRUE(e->file() == "EventParticle1.plist" || e->file() == "EventParticle2.plist");

    eng::Sprite* sprite = SH.GetSprite(parent, 0.5f, "LVL_BG.png", {1, 2});
    EXPECT_EQ(sprite->parent(), parent);
    EXPECT_EQ(sprite->scaleY(), 0.5f);
    EXPECT_EQ(sprite->position(), eng::Vec2(1, 2));
    EXPECT_EQ(sprite->localZOrder(), 0);
}

}  // namespace
}  // namespace gametest
