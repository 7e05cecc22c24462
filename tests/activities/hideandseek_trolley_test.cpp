// The hide-and-seek trolley over a whole game (the kit's Trolley): full, it
// rolls away with the dot and the praise and comes back for the next kind;
// after the third it leaves for good under the celebration. Its rumble loops
// exactly while it drives, however the child hurries, and stops with the
// screen.
#include <set>

#include "tests/activities/hideandseek_fixture.h"

#include "engine/Button.h"
#include "engine/Particles.h"
#include "screens/SettingPanel.h"

namespace hideandseektest {
namespace {

class HideAndSeekTrolleyTest : public HideAndSeekFixture {
protected:
    // The rumble, the wheels and the drive go together, frame by frame.
    void watchTyres(double seconds) {
        const double end = now() + seconds;
        while (now() < end) {
            step(kFrame);
            const bool driving = view().trolley().body()->isBusy();
            ASSERT_LE(tyreLoops(), 1) << "at " << now();
            EXPECT_EQ(tyreLoops() == 1, driving) << "at " << now();
            for (const eng::Sprite* wheel : view().trolley().wheels()) {
                EXPECT_EQ(wheel->isBusy(), driving) << "at " << now();
                EXPECT_LE(wheel->numberOfRunningActions(), 1) << "at " << now();
            }
        }
    }
};

TEST_F(HideAndSeekTrolleyTest, AFullTrolleyLeavesWithItsDotAndComesBackForTheNextKind) {
    open();
    const eng::Sprite* body = view().trolley().body();
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        stepTo(now() + kDrive + kFrame);
        ASSERT_EQ(round(), r);
        ASSERT_EQ(body->position(), kRest);
        for (int kind = 1; kind <= 3; ++kind)
            for (int k = 0; k < loadOf(kind).count; ++k)
                EXPECT_EQ(view().outline(kind, k)->isVisible(), kind == r) << kind << " " << k;
        for (int k = 0; k < loadOf(r).count; ++k)
            EXPECT_EQ(view().targetPoint(k), loadOf(r).drops[static_cast<std::size_t>(k)]) << k;
        fillTrolley();
        const double full = now() - 0.25;
        EXPECT_EQ(view().dotCounter(), r);
        EXPECT_EQ(view().completed(), r == 3);
        for (int k = 0; k < 9; ++k) EXPECT_EQ(view().celebration(k)->isActive(), r == 3) << k;
        // The praise waits 0.8 s after the last fruit.
        const auto praises = [this] {
            return sfx("Welldone.mp3").size() + sfx("Grate.mp3").size() + sfx("Good Job.mp3").size();
        };
        const auto before = static_cast<std::size_t>(r - 1);
        stepTo(full + 0.8 - kFrame);
        EXPECT_EQ(praises(), before);
        stepTo(full + 0.8 + kFrame);
        EXPECT_EQ(praises(), before + 1);
        stepTo(full + kDrive - kFrame);
        EXPECT_GT(body->position().x, kRest.x);
        EXPECT_EQ(round(), r);
        stepTo(full + kDrive + kFrame);
        if (r < 3) {
            // Back at the start for the next kind, its outlines shown, the
            // last kind's riders gone.
            EXPECT_EQ(round(), r + 1);
            EXPECT_LT(body->position().x, kStart.x + 100);
            EXPECT_EQ(view().heldKind(), 0);
            EXPECT_EQ(view().placedCount(), 0);
            for (int k = 0; k < loadOf(r).count; ++k) EXPECT_FALSE(view().trolleyFruit(r, k)->isVisible()) << k;
            continue;
        }
        EXPECT_EQ(body->position(), kGone);
    }
    EXPECT_EQ(sfx("ViewCompletionSound.mp3").size(), 1u);
    EXPECT_TRUE(view().panel()->levelButton()->isBusy());

    // No new round, and the child's touches are ignored.
    step(kDrive);
    EXPECT_EQ(round(), 3);
    EXPECT_EQ(body->position(), kGone);
    EXPECT_FALSE(body->isBusy());
    EXPECT_EQ(tyreLoops(), 0);
    clearEvents();
    for (const Hiding& h : kHiding) {
        if (!hidden(h.kind, h.index)->isVisible()) continue;
        const eng::Vec2 at = grab(h.kind, h.index);
        EXPECT_EQ(view().heldIndex(), 0);
        slideAndLift(at, {500, 400});
    }
    EXPECT_TRUE(eventsOfType("sfx").empty());
    EXPECT_EQ(view().dotCounter(), 3);
}

struct Pace {
    const char* name;
    double fillAfter;  // from the trolley's start
};
// Patient: it has arrived. Hasty: it is still rolling in and turns round.
constexpr Pace kPaces[] = {{"patient", kDrive + 0.3}, {"hasty", 1.0}};

TEST_F(HideAndSeekTrolleyTest, TheRumbleLoopsOnlyWhileTheTrolleyDrivesAndEveryLoopIsStopped) {
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.name);
        open();
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            watchTyres(pace.fillAfter);
            fillTrolley();
            watchTyres(kDrive + 0.2);
            if (HasFatalFailure()) return;
        }
        EXPECT_TRUE(view().completed());
        std::set<int> started, stopped;
        for (const auto& e : events()) {
            if (e.value("type", "") == "sfx" && e.value("file", "") == kTyre) {
                EXPECT_TRUE(e.value("loop", false));
                started.insert(e["id"].get<int>());
            }
            if (e.value("type", "") == "sfx_stop") stopped.insert(e["id"].get<int>());
        }
        EXPECT_EQ(started.size(), 5u);   // in and out three times; the first drive in began with the set-up
        for (int id : started) EXPECT_TRUE(stopped.count(id)) << id;
    }
}

TEST_F(HideAndSeekTrolleyTest, ATrolleyFilledWhileRollingInTurnsRoundAtOnceAndLeavesOnTime) {
    open();
    stepToSinceSetUp(2.0);
    const eng::Sprite* body = view().trolley().body();
    const eng::Vec2 before = body->position();
    ASSERT_LT(before.x, kRest.x);
    fillTrolley();
    const double full = now() - 0.25;
    step(kFrame);
    EXPECT_GT(body->position().x, before.x);
    stepTo(full + kDrive - kFrame);
    EXPECT_EQ(round(), 1);
    EXPECT_LT(body->position().x, kGone.x);
    stepTo(full + kDrive + kFrame);
    EXPECT_EQ(round(), 2);
    // The interrupted drive in does not come back to life: the trolley now
    // brings round two from the start.
    EXPECT_LT(body->position().x, kStart.x + 100);
    stepTo(full + 2 * kDrive + kFrame);
    EXPECT_EQ(body->position(), kRest);
    EXPECT_FALSE(body->isBusy());
}

TEST_F(HideAndSeekTrolleyTest, AwayFromTheScreenMidDriveTheTrolleyWaitsAndArrivesAfterTheRestOfItsDrive) {
    open();
    stepToSinceSetUp(1.0);
    const eng::Sprite* body = view().trolley().body();
    const eng::Vec2 at = body->position();
    runtime().background();
    step(10);
    runtime().foreground();
    EXPECT_EQ(body->position(), at);
    EXPECT_TRUE(view().trolley().rumbling());
    step(kDrive - 1.0 - 2 * kFrame);
    EXPECT_LT(body->position().x, kRest.x);
    step(3 * kFrame);
    EXPECT_EQ(body->position(), kRest);
    EXPECT_EQ(tyreLoops(), 0);
}

TEST_F(HideAndSeekTrolleyTest, LeavingWhileTheTrolleyDrivesSilencesItsTyres) {
    open();
    stepToSinceSetUp(1.0);
    ASSERT_EQ(tyreLoops(), 1);
    tap(view().panel()->levelButton());
    step(1.2);
    EXPECT_NE(layerClass(), "W4_HideAndSeekView");
    EXPECT_EQ(tyreLoops(), 0);
}

}  // namespace
}  // namespace hideandseektest
