// What the monkey watches for: screens that keep growing, looping sounds
// left behind by a screen that is gone, exceptions, and no screen at all;
// and that it follows navigation without crying wolf on healthy screens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "backends/headless/Monkey.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Particles.h"
#include "tests/backends/monkey_scenes.h"

namespace {

using headless::HeadlessRuntime;
using headless::Monkey;
using headless::MonkeyReport;
using headless::RuntimeOptions;
using monkeytest::Screen;

constexpr double kLaunchClock = 1767225600;  // 2026-01-01T00:00:00Z
constexpr eng::Rect kBox{200, 200, 80, 80};
constexpr eng::Rect kDoor{800, 600, 120, 100};

MonkeyReport play(std::function<void()> launch, unsigned long long events, uint64_t seed = 1) {
    RuntimeOptions options;
    options.launch = std::move(launch);
    options.clock = kLaunchClock;
    options.seed = seed;
    HeadlessRuntime runtime(options);
    return Monkey(runtime, seed).run(events);
}

bool anyFailureHas(const MonkeyReport& report, const std::string& text) {
    for (const std::string& f : report.failures)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

std::string failuresOf(const MonkeyReport& report) {
    std::string all;
    for (const std::string& f : report.failures) all += f + "\n";
    return all;
}

// --- growth -------------------------------------------------------------------

// What a screen does with the n-th touch that begins on it.
struct GrowthCase {
    const char* name;
    int built;  // boxes the screen holds from the start
    void (*onTouch)(Screen*, int n);
    int leaks;  // what keeps growing: nodes, live particles or both
};

// Kept hidden: a leak the child never sees is a leak all the same.
void keepANode(Screen* screen, int) { screen->addBox("crumb.png", {10, 10, 4, 4})->setVisible(false); }

void sparkleAWhile(Screen* screen, int) {
    screen->addBox("sparkle.png", {10, 10, 4, 4})
        ->runAction(eng::act::sequence({eng::act::delay(0.3f), eng::act::removeSelf()}));
}

// Rounds that each add a row of fruit, up to five rows: growth with an end.
void addARowEveryHundredTouches(Screen* screen, int n) {
    if (n % 100 == 0 && n <= 500)
        for (int i = 0; i < 30; ++i) keepANode(screen, n);
}

// Every third touch, a short burst left where it fired, as the game's
// choosers do; or one that never ends.
void addEmitter(Screen* screen, int n, float duration) {
    if (n % 3 != 0) return;
    eng::ParticleConfig config;
    config.duration = duration;
    config.life = 0.2f;
    screen->addChild(eng::ParticleEmitter::createWithConfig(config));
}
void leaveASpentBurst(Screen* screen, int n) { addEmitter(screen, n, 0.1f); }
void leaveAnEndlessBurst(Screen* screen, int n) { addEmitter(screen, n, -1); }

// Emitters made once, started again every third touch: the nodes stay, the
// particles of long life pile up in them (or die soon).
void restartEmitters(Screen* screen, int n, float life) {
    if (screen->children().size() == 1)
        for (int i = 0; i < 5; ++i) {
            eng::ParticleConfig config;
            config.duration = 0.05f;
            config.emissionRate = eng::kMaxEmissionRate;
            config.maxParticles = eng::kMaxParticles;
            config.life = life;
            screen->addChild(eng::ParticleEmitter::createWithConfig(config));
        }
    if (n % 3 != 0) return;
    for (eng::Node* child : screen->children())
        if (child->type() == eng::NodeType::Particle) static_cast<eng::ParticleEmitter*>(child)->start();
}
void pileUpParticles(Screen* screen, int n) { restartEmitters(screen, n, eng::kMaxParticleLife); }
void burstParticlesThatDie(Screen* screen, int n) { restartEmitters(screen, n, 0.1f); }

void burstOnTheThreeHundredthTouch(Screen* screen, int n) {
    if (n == 300)
        for (int i = 0; i < 1000; ++i) keepANode(screen, n);
}

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class MonkeyGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(MonkeyGrowth, FlagsOnlyAScreenThatKeepsGrowing) {
    const GrowthCase& c = GetParam();
    const MonkeyReport report = play(
        [&c] {
            Screen* screen = Screen::create("Grower");
            screen->addBox("box.png", kBox);
            // Hidden, so that they are no hot spots to aim at.
            for (int i = 1; i < c.built; ++i) screen->addBox("box.png", kBox)->setVisible(false);
            auto touches = std::make_shared<int>(0);
            screen->onBegan = [screen, touches, &c](const eng::Touch&) { c.onTouch(screen, ++*touches); };
            monkeytest::show(screen);
        },
        6000);
    EXPECT_EQ(report.events, 6000u) << "growth is reported, the run goes on";
    if (c.leaks) {
        ASSERT_EQ(report.failures.size(), static_cast<std::size_t>(c.leaks)) << failuresOf(report);
        for (const std::string& failure : report.failures)
            EXPECT_NE(failure.find("Grower keeps growing"), std::string::npos) << failure;
    } else {
        EXPECT_TRUE(report.ok()) << failuresOf(report);
    }
    EXPECT_EQ(report.peakClass, "Grower");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MonkeyGrowth,
    ::testing::Values(GrowthCase{"KeepsANodeEachTouch", 1, keepANode, 1},
                      // Far below twice its size: only the steady rise shows it.
                      GrowthCase{"BigScreenKeepsANodeEachTouch", 1500, keepANode, 1},
                      GrowthCase{"SparklesThatGoAway", 1, sparkleAWhile, 0},
                      GrowthCase{"SpentBurstsLeftInPlace", 1, leaveASpentBurst, 0},
                      // Each holds its particles for ever: nodes and particles.
                      GrowthCase{"EndlessBurstsLeftInPlace", 1, leaveAnEndlessBurst, 2},
                      GrowthCase{"FiveRoundsOfFruit", 1, addARowEveryHundredTouches, 0},
                      // Never rises again after it: only the ceiling shows it.
                      GrowthCase{"OneHugeBurst", 1, burstOnTheThreeHundredthTouch, 1},
                      GrowthCase{"ParticlesPileUpInTheSameEmitters", 1, pileUpParticles, 1},
                      GrowthCase{"BurstsOfParticlesThatDie", 1, burstParticlesThatDie, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- looping sounds --------------------------------------------------------------

// Three screens, First -> Second -> Third, each led to by the back key; each
// case says who starts the loop "hum.mp3" and whether it stops on leaving.
enum class Starter {
    FirstOnArrival,          // when First starts running
    FirstAsItLeaves,         // in the very call back that replaces First
    SecondInItsSetUp,        // while Second is built, First still running
};

struct LoopCase {
    const char* name;
    Starter starter;
    const char* secondClass;
    bool stopsOnLeaving;      // the starting screen stops it as it leaves
    const char* flaggedOn;    // nullptr: no failure
    const char* startedOn;    // the class the message names
};

std::shared_ptr<int> startLoop() {
    return std::make_shared<int>(eng::Audio::instance().playEffect("hum.mp3", true));
}

void launchSingers(const LoopCase& c) {
    Screen* first = Screen::create("First");
    auto held = std::make_shared<std::shared_ptr<int>>();
    auto stopOnLeaving = [held, &c](Screen* screen) {
        if (c.stopsOnLeaving) screen->onLeave = [held] { eng::Audio::instance().stopEffect(**held); };
    };
    if (c.starter == Starter::FirstOnArrival) {
        first->onArrive = [held] { *held = startLoop(); };
        stopOnLeaving(first);
    }
    auto left = std::make_shared<bool>(false);  // a hammered key must not build two
    first->onBack = [held, left, stopOnLeaving, &c] {
        if (std::exchange(*left, true)) return;
        if (c.starter == Starter::FirstAsItLeaves) *held = startLoop();
        Screen* second = Screen::create(c.secondClass);
        if (c.starter == Starter::SecondInItsSetUp) {
            *held = startLoop();
            stopOnLeaving(second);
        }
        second->onBack = [] { monkeytest::show(Screen::create("Third")); };
        monkeytest::show(second);
    };
    monkeytest::show(first);
}

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class MonkeyLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(MonkeyLoops, FlagsALoopThatOutlivesItsScreen) {
    const LoopCase& c = GetParam();
    const MonkeyReport report = play([&c] { launchSingers(c); }, 6000);
    ASSERT_EQ(report.visits, 3u) << "Third has no way on";
    if (!c.flaggedOn) {
        EXPECT_TRUE(report.ok()) << failuresOf(report);
        EXPECT_EQ(report.loopsPlaying, 0u);
        return;
    }
    ASSERT_EQ(report.failures.size(), 1u) << failuresOf(report);
    EXPECT_TRUE(anyFailureHas(report, "'hum.mp3'")) << failuresOf(report);
    EXPECT_TRUE(anyFailureHas(report, std::string("started on ") + c.startedOn + " still plays on " +
                                          c.flaggedOn))
        << failuresOf(report);
    EXPECT_EQ(report.loopsPlaying, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MonkeyLoops,
    ::testing::Values(
        LoopCase{"StoppedWhenItsScreenLeaves", Starter::FirstOnArrival, "Second", true, nullptr, nullptr},
        LoopCase{"LeftToTheNextScreen", Starter::FirstOnArrival, "Second", false, "Second", "First"},
        LoopCase{"LeftToAScreenOfItsOwnClass", Starter::FirstOnArrival, "First", false, "First", "First"},
        // The set-up of the next screen runs while the old one still runs.
        LoopCase{"SetUpLoopStoppedWhenItLeaves", Starter::SecondInItsSetUp, "Second", true, nullptr, nullptr},
        LoopCase{"SetUpLoopNeverStopped", Starter::SecondInItsSetUp, "Second", false, "Third", "First"},
        // Indistinguishable from a set-up loop at the change, it shows at the next.
        LoopCase{"StartedAsItsScreenLeaves", Starter::FirstAsItLeaves, "Second", false, "Third", "First"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonkeyLoops, ALoopOnTheScreenThatStartedItIsNoFault) {
    const MonkeyReport report = play(
        [] {
            Screen* screen = Screen::create("Singer");
            eng::Audio::instance().playEffect("hum.mp3", true);
            monkeytest::show(screen);
        },
        2000);
    EXPECT_TRUE(report.ok()) << failuresOf(report);
    EXPECT_EQ(report.loopsPlaying, 1u);
}

// --- input switched off ----------------------------------------------------------

struct LockCase {
    const char* name;
    float holdSeconds;  // each 20th touch switches input off for this long; < 0: for good
    bool stuck;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class MonkeyInputOff : public ::testing::TestWithParam<LockCase> {};

TEST_P(MonkeyInputOff, FlagsInputThatNeverComesBack) {
    const LockCase& c = GetParam();
    const MonkeyReport report = play(
        [&c] {
            Screen* screen = Screen::create("Locker");
            auto touches = std::make_shared<int>(0);
            screen->onBegan = [screen, touches, &c](const eng::Touch&) {
                if (++*touches % 20 != 0) return;
                eng::EventDispatcher::instance().setEnabled(false);
                if (c.holdSeconds >= 0)
                    screen->scheduleOnce([] { eng::EventDispatcher::instance().setEnabled(true); },
                                         c.holdSeconds, "EnableTouch");
            };
            monkeytest::show(screen);
        },
        8000);
    if (c.stuck) {
        ASSERT_EQ(report.failures.size(), 1u) << failuresOf(report);
        EXPECT_TRUE(anyFailureHas(report, "input switched off at ")) << failuresOf(report);
        EXPECT_TRUE(anyFailureHas(report, "still off on Locker")) << failuresOf(report);
    } else {
        EXPECT_TRUE(report.ok()) << failuresOf(report);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MonkeyInputOff,
    ::testing::Values(LockCase{"BriefHolds", 1.5f, false},
                      LockCase{"HoldsJustUnderTheLimit", Monkey::kLongestInputOff - 1, false},
                      LockCase{"OffForGood", -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- exceptions and no screen -------------------------------------------------------

TEST(MonkeyFaults, AnExceptionEndsTheRunWithWhereItHappened) {
    const MonkeyReport report = play(
        [] {
            Screen* screen = Screen::create("Brittle");
            auto touches = std::make_shared<int>(0);
            screen->onBegan = [touches](const eng::Touch&) {
                if (++*touches == 50) throw std::runtime_error("touch fifty broke it");
            };
            monkeytest::show(screen);
        },
        5000);
    ASSERT_EQ(report.failures.size(), 1u) << failuresOf(report);
    EXPECT_TRUE(anyFailureHas(report, "exception: touch fifty broke it")) << failuresOf(report);
    EXPECT_LT(report.events, 5000u);
    EXPECT_GT(report.events, 50u);
    EXPECT_EQ(report.failures.front().rfind("event " + std::to_string(report.events) + ":", 0), 0u)
        << "names the event it stopped at: " << report.failures.front();
}

TEST(MonkeyFaults, NoRunningSceneIsAFailure) {
    const MonkeyReport report = play([] {}, 100);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_TRUE(anyFailureHas(report, "no scene is running"));
    EXPECT_EQ(report.events, 0u);
}

// --- navigation --------------------------------------------------------------------

// Two screens with a door to each other; the back key also leads home from the yard.
void launchHouse() {
    struct Rooms {
        static void home() {
            Screen* s = Screen::create("Home");
            s->addBox("rug.png", kBox);
            s->addButton("door.png", kDoor, [] { monkeytest::show(yard()); });
            monkeytest::show(s);
        }
        static Screen* yard() {
            Screen* s = Screen::create("Yard");
            s->addBox("tree.png", kBox);
            s->addButton("gate.png", kDoor, [] { home(); });
            s->onBack = [] { home(); };
            return s;
        }
    };
    Rooms::home();
}

TEST(MonkeyNavigation, FollowsEveryWayBetweenScreens) {
    const MonkeyReport report = play(launchHouse, 20000);
    EXPECT_TRUE(report.ok()) << failuresOf(report);
    EXPECT_GT(report.visits, 20u);
    EXPECT_GT(report.visitsByClass.at("Home"), 10u);
    EXPECT_GT(report.visitsByClass.at("Yard"), 10u);
    unsigned long long sum = 0;
    for (const auto& [name, count] : report.visitsByClass) sum += count;
    EXPECT_EQ(sum, report.visits);
}

// Some visits dwell: with a door in plain view, a few still last thousands of
// events, long enough for rounds to be played and slow leaks to show.
TEST(MonkeyNavigation, SomeVisitsDwellLongDespiteTheDoor) {
    RuntimeOptions options;
    options.launch = launchHouse;
    options.clock = kLaunchClock;
    options.seed = 4;
    HeadlessRuntime runtime(options);
    Monkey monkey(runtime, 4);
    unsigned long long events = 0, visitStart = 0, longest = 0;
    std::string lastScene;
    monkey.setObserver([&](const headless::MonkeyInput& input) {
        if (input.kind != headless::MonkeyInput::Kind::Step) ++events;
        const eng::Scene* scene = eng::Director::instance().runningScene();
        const std::string now = scene && !scene->children().empty() ? scene->children()[0]->className() : "";
        if (now != lastScene) {
            longest = std::max(longest, events - visitStart);
            visitStart = events;
            lastScene = now;
        }
    });
    const MonkeyReport report = monkey.run(40000);
    EXPECT_TRUE(report.ok()) << failuresOf(report);
    EXPECT_GT(report.visits, 20u);
    EXPECT_GT(longest, static_cast<unsigned long long>(Monkey::kSampleEvents) * Monkey::kRisingSamples);
}

}  // namespace
