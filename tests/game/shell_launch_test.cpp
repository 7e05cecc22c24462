// Launch: wide-screen classification, the first-launch record, background and
// foreground.
#include <string>

#include "tests/support/GameFixture.h"

#include "app/Globals.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Store.h"

namespace gametest {
namespace {

// The helpers filter the events the fixture records. Tests that launch several times rely on each
// launch() starting a fresh list: the surface loop expects exactly three log lines per landscape
// case, not a growing count.
class LaunchTest : public GameFixture {
protected:
    std::vector<json> launcherLogLines() {
        return eventsWhere([](const json& e) {
            return e.value("type", "") == "log" && e.value("tag", "") == "GameLauncher";
        });
    }
    std::vector<json> storeWrites() {
        return eventsWhere([](const json& e) { return e.value("type", "") == "store"; });
    }
    // Gives the value of the first write to this key. The flush is also a "store" event, but
    // without a matching key it is passed over. A key that was not written gives a JSON null, so a
    // comparison with a number or a bool fails cleanly.
    json storeWrite(const std::string& key) {
        for (const json& e : storeWrites())
            if (e.value("key", "") == key) return e["value"];
        return nullptr;
    }
};

// One surface and what launch must make of it. Orientation does not change the class, only whether
// the ratio is logged.
struct SurfaceCase {
    float width, height;
    bool wide;
    bool logsRatio;
};

constexpr SurfaceCase kSurfaces[] = {
    {1280, 800, false, true},  // exactly 16:10 is not wide
    {1280, 720, true, true},
    {720, 1280, true, false},  // portrait: no log lines
    {1024, 768, false, true},
    {768, 1024, false, false},
};

TEST_F(LaunchTest, ClassifiesTheSurfaceAsWideOnlyAboveSixteenToTen) {
    for (const SurfaceCase& c : kSurfaces) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        Launch how;
        how.surface = {c.width, c.height};
        launch(how);
        EXPECT_EQ(isIphone5, c.wide);
        // The design size stays the same on a wide surface; what changes is the scale of the
        // screen's layer, 0.8 instead of 1.
        EXPECT_EQ(eng::Director::instance().designSize(), eng::Size(1024, 768));
        ASSERT_EQ(layerClass(), "MainScreen");
        EXPECT_FLOAT_EQ(layer()->scaleX(), c.wide ? 0.8f : 1.0f);

        const auto lines = launcherLogLines();
        if (c.logsRatio) {
            // Fatal, because the loop below indexes three lines.
            ASSERT_EQ(lines.size(), 3u);
            char expected[3][64];
            std::snprintf(expected[0], 64, "width = %f", double(c.width));
            std::snprintf(expected[1], 64, "height = %f", double(c.height));
            // The quotient is taken in float and only then widened for the variadic call.
            std::snprintf(expected[2], 64, "Ans = %f", double(c.width / c.height));
            for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i]["text"], expected[i]);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST_F(LaunchTest, SetsTheFrameIntervalAndHidesTheStatistics) {
    // Switched on first, so that finding it off afterwards shows that launch turned it off.
    eng::Director::instance().setDisplayStats(true);
    launch();
    // An exact comparison: the literal is one sixtieth of a second as a float.
    EXPECT_EQ(eng::Director::instance().frameInterval(), 0.016666668f);
    EXPECT_FALSE(eng::Director::instance().displayStats());
}

TEST_F(LaunchTest, StartEntryLogsAndReplacesTheLauncher) {
    launch();
    const GameLauncher* first = gameLauncher();
    ASSERT_NE(first, nullptr);
    // Drops what the first launch logged, so the single "main" line below can only come from the
    // start entry.
    clearEvents();
    gameStartEntry();
    EXPECT_NE(gameLauncher(), nullptr);
    const auto lines = eventsWhere([](const json& e) {
        return e.value("type", "") == "log" && e.value("tag", "") == "main";
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["priority"], 3);
}

TEST_F(LaunchTest, FirstLaunchWritesTheRecordAndASecondLaunchWritesNothing) {
    Launch how;
    // Days count from zero: January's 31 and February's 28 make 1 March day 59 and 2 March day 60.
    how.clock = localInstant(2026, 3, 2);  // day 60 of 2026
    launch(how);
    EXPECT_EQ(storeWrite("is_first_time_load"), true);
    // Despite its name the key holds the year counted from 1900: 2026 - 1900 = 126.
    EXPECT_EQ(storeWrite("FirstHour"), 126);
    EXPECT_EQ(storeWrite("FirstDate"), 60);
    EXPECT_EQ(storeWrite("FirstMail"), 0);
    // The four writes, then one flush.
    const auto store = eventsOfType("store");
    ASSERT_EQ(store.size(), 5u);
    EXPECT_EQ(store[0]["key"], "is_first_time_load");
    EXPECT_EQ(store[4].value("flush", false), true);

    // Two days later is still inside the week, so neither the record nor the review flag is
    // written, and "FirstDate" stays 60 instead of becoming 62.
    how.clock = localInstant(2026, 3, 4);
    launch(how);
    EXPECT_TRUE(storeWrites().empty());
    EXPECT_EQ(eng::Store::instance().getInt("FirstDate"), 60);
}

struct YearEndCase {
    int year;
    int lastDay;  // day of year of 31 December
};

// Zero-based like "FirstDate": 364 ends a year of 365 days, 365 ends the leap year 2028.
constexpr YearEndCase kYearEnds[] = {{2026, 364}, {2028, 365}};

TEST_F(LaunchTest, NewYearAfterTheFirstLaunchCountsAsAWeekPassed) {
    for (const YearEndCase& c : kYearEnds) {
        SCOPED_TRACE(c.year);
        // Without this the record of the previous case would survive and the next launch would not
        // count as a first one.
        std::filesystem::remove(storePath());
        Launch how;
        how.clock = localInstant(c.year, 12, 31);
        launch(how);
        EXPECT_EQ(storeWrite("FirstHour"), c.year - 1900);
        EXPECT_EQ(storeWrite("FirstDate"), c.lastDay);
        EXPECT_TRUE(hostCalls("requestReview").empty());

        // Only one day later, but the day of year falls from 364 or 365 to 0. A plain difference
        // of days would be negative, so it is the changed year that lets the check pass.
        how.clock = localInstant(c.year + 1, 1, 1);
        launch(how);
        eng::Store& store = eng::Store::instance();
        // The first-launch record itself must not move to the new year; only "FirstMail" changes.
        EXPECT_EQ(store.getInt("FirstHour"), c.year - 1900);
        EXPECT_EQ(store.getInt("FirstDate"), c.lastDay);
        EXPECT_EQ(store.getInt("FirstMail"), 1);
        EXPECT_EQ(hostCalls("requestReview").size(), 1u);
    }
}

TEST_F(LaunchTest, ForegroundResumesTheMusicOnlyWhenItIsSwitchedOn) {
    for (const bool switchOff : {false, true}) {
        SCOPED_TRACE(switchOff ? "music off" : "music on");
        launch();
        // The home screen adds its touch listeners a frame after set-up, so a tap straight after
        // launch would reach nothing.
        step(1.0);
        if (switchOff) {
            tap(findByFile("Main_Btn_2.png"));
            ASSERT_EQ(sound, 0);
        }
        // Removes the start-up "play" and "volume" events and those of the switch, leaving just
        // the trip to the background in the list.
        clearEvents();
        runtime().background();
        EXPECT_FALSE(eng::Director::instance().isAnimating());
        // Holds in both cases: going to the background pauses the music even when it is already
        // silent.
        EXPECT_TRUE(eng::Audio::instance().isMusicPaused());
        runtime().foreground();
        EXPECT_TRUE(eng::Director::instance().isAnimating());
        // The expected value is the loop variable itself: music that is on runs again, music that
        // was switched off stays paused.
        EXPECT_EQ(eng::Audio::instance().isMusicPaused(), switchOff);

        std::vector<std::string> actions;
        for (const json& e : eventsOfType("music")) actions.push_back(e["action"]);
        const std::vector<std::string> expected =
            switchOff ? std::vector<std::string>{"pause"}
                      : std::vector<std::string>{"pause", "resume"};
        EXPECT_EQ(actions, expected);
        // Sound effects are not touched either way.
        EXPECT_TRUE(eventsOfType("sfx_stop_all").empty());
    }
}

}  // namespace
}  // namespace gametest
