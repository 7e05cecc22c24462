/*
 * Checks two pieces of process-wide engine state: the registry of named operations a host
 * supplies, and the clock. The registry tests register small functions and look them up by name
 * and by shape, where a finder gives a pointer to the function or null. The clock tests switch
 * between a virtual clock, one started at a chosen instant and the system's. As both outlive a
 * test, each fixture undoes the change in TearDown, or the next test would inherit it.
 */
#include <chrono>
#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Host.h"

namespace {

class HostRegistryTest : public ::testing::Test {
protected:
    // Also drops functions that hold references to the test's local variables, which are gone by
    // now.
    void TearDown() override { host.clear(); }
    eng::HostRegistry& host = eng::HostRegistry::instance();
};

// A name registered under another shape must look just like an unknown one, so a caller cannot
// call a function with the wrong signature. The null checks are ASSERTs because the next line
// calls through the pointer.
TEST_F(HostRegistryTest, FindsAnOperationOnlyByItsNameAndShape) {
    std::string received;
    host.registerTextIn("logEvent", [&](const std::string& s) { received = s; });
    host.registerBoolOut("oldSelectionLv", [] { return true; });
    host.registerPlain("requestReview", [] {});

    ASSERT_NE(host.findTextIn("logEvent"), nullptr);
    (*host.findTextIn("logEvent"))("Level_3_4");
    EXPECT_EQ(received, "Level_3_4");
    EXPECT_EQ(host.findPlain("logEvent"), nullptr);
    EXPECT_EQ(host.findBoolOut("logEvent"), nullptr);
    ASSERT_NE(host.findBoolOut("oldSelectionLv"), nullptr);
    EXPECT_TRUE((*host.findBoolOut("oldSelectionLv"))());
    EXPECT_EQ(host.findTextIn("oldSelectionLv"), nullptr);
    EXPECT_NE(host.findPlain("requestReview"), nullptr);
    EXPECT_EQ(host.findPlain("reqReviewAfter7Days"), nullptr);
}

// The name alone is the key: registering a plain function removes the bool one, so a name never
// answers to two shapes.
TEST_F(HostRegistryTest, RegisteringANameAgainReplacesItInAnyShape) {
    host.registerBoolOut("reqReviewAfter7Days", [] { return true; });
    host.registerBoolOut("reqReviewAfter7Days", [] { return false; });
    EXPECT_FALSE((*host.findBoolOut("reqReviewAfter7Days"))());
    host.registerPlain("reqReviewAfter7Days", [] {});
    EXPECT_EQ(host.findBoolOut("reqReviewAfter7Days"), nullptr);
    EXPECT_NE(host.findPlain("reqReviewAfter7Days"), nullptr);
}

TEST_F(HostRegistryTest, UnregisterClearAndEmptyFunctionsLeaveNothingToCall) {
    host.registerPlain("a", [] {});
    host.registerPlain("b", [] {});
    // Removing one name must leave its neighbour b callable.
    host.unregister("a");
    EXPECT_EQ(host.findPlain("a"), nullptr);
    EXPECT_NE(host.findPlain("b"), nullptr);
    host.registerPlain("b", nullptr);  // an empty function unregisters
    EXPECT_EQ(host.findPlain("b"), nullptr);
    host.registerTextIn("c", [](const std::string&) {});
    host.clear();
    EXPECT_EQ(host.findTextIn("c"), nullptr);
}

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { eng::useRealClock(); }
};

TEST_F(ClockTest, VirtualClockStartsWhereToldAndMovesOnlyWhenAdvanced) {
    constexpr double kStart = 1772445600;  // a Monday morning in 2026
    eng::setVirtualClock(kStart);
    EXPECT_EQ(eng::now(), kStart);
    eng::advanceVirtualClock(1.0 / 60);
    eng::advanceVirtualClock(2);
    // Compared with a tolerance because 1/60 has no exact binary form and the two sums add it in a
    // different order.
    EXPECT_DOUBLE_EQ(eng::now(), kStart + 2 + 1.0 / 60);

    // The expected fields come from the same whole second through localtime_r, so the test holds
    // in any time zone. The extra 1/60 s must not show in them.
    const std::time_t seconds = static_cast<std::time_t>(kStart + 2);
    std::tm expected{};
    localtime_r(&seconds, &expected);
    const std::tm got = eng::localTime();
    EXPECT_EQ(got.tm_year, expected.tm_year);
    EXPECT_EQ(got.tm_yday, expected.tm_yday);
    EXPECT_EQ(got.tm_hour, expected.tm_hour);
    EXPECT_EQ(got.tm_sec, expected.tm_sec);
}

// A window run with a chosen launch instant: the clock starts there and
// moves on with real time; virtual advances do not touch it.
TEST_F(ClockTest, ClockStartedAtAnInstantMovesOnWithRealTime) {
    constexpr double kStart = 4102444800;  // 2100-01-01T00:00:00Z, far from the system's
    eng::startClockAt(kStart);
    const double first = eng::now();
    EXPECT_GE(first, kStart);
    // Five seconds of slack allow for a slow machine, yet stay far below the 1e6 s of the virtual
    // advance that follows.
    EXPECT_LT(first, kStart + 5);
    eng::advanceVirtualClock(1e6);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double later = eng::now();
    // Asks for 25 ms after a sleep of 30, leaving room for coarse clocks.
    EXPECT_GE(later - first, 0.025) << "real time moves it on";
    EXPECT_LT(later, kStart + 5) << "virtual advances do not";
    eng::useRealClock();
    EXPECT_LT(eng::now(), kStart - 1e6) << "back on the system's clock";
}

TEST_F(ClockTest, RealClockFollowsTheSystemAndIgnoresAdvances) {
    // Leaves the virtual clock at 0 first, so that a switch back that did nothing would miss the
    // system's time by decades, and an advance that took effect by 1e6 s.
    eng::setVirtualClock(0);
    eng::useRealClock();
    eng::advanceVirtualClock(1e6);
    const double system =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(eng::now(), system, 5.0);
}

}  // namespace
