// What the monkey sends: repeatable for a seed, well-formed per finger, and
// every kind of input a child or a phone makes, on the screen's hot spots
// and far off them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "backends/headless/Monkey.h"
#include "tests/backends/monkey_scenes.h"

namespace {

using headless::HeadlessRuntime;
using headless::Monkey;
using headless::MonkeyInput;
using headless::RuntimeOptions;
using Kind = MonkeyInput::Kind;
using eng::TouchPhase;

constexpr double kLaunchClock = 1767225600;  // 2026-01-01T00:00:00Z

// Rects are x, y, width, height, so the shown box is centred on (200, 200), the hidden one on
// (600, 600) and the button on (760, 140). None of them overlap, so a touch at one centre can't be
// counted for another box.
constexpr eng::Rect kShown{180, 180, 40, 40};
constexpr eng::Rect kHidden{580, 580, 40, 40};
constexpr eng::Rect kOffScreen{1480, 280, 40, 40};  // centre (1500, 300)
constexpr eng::Rect kButton{700, 100, 120, 80};

// The button's action does nothing and no back handler is set here, so no code of this screen
// replaces it. The tests rely on that when they compare touches from a whole run with the fixed
// boxes above.
void launchField() {
    monkeytest::Screen* screen = monkeytest::Screen::create("Field");
    screen->addBox("shown.png", kShown);
    screen->addBox("hidden.png", kHidden)->setVisible(false);
    screen->addBox("away.png", kOffScreen);
    screen->addButton("button.png", kButton, [] {});
    monkeytest::show(screen);
}

RuntimeOptions fieldOptions() {
    RuntimeOptions options;
    options.launch = launchField;
    options.clock = kLaunchClock;
    // Stays 1 whatever seed a test asks for: inputsOf hands its own seed to the Monkey alone, so a
    // difference between two runs comes from the monkey's choices.
    options.seed = 1;
    return options;
}

// Each call builds a fresh runtime and monkey, so no state of an earlier run leaks into the next.
// Steps are recorded along with events, which makes the list longer than the number of events
// asked for.
std::vector<MonkeyInput> inputsOf(uint64_t seed, unsigned long long events,
                                  headless::MonkeyReport* report = nullptr) {
    HeadlessRuntime runtime(fieldOptions());
    Monkey monkey(runtime, seed);
    std::vector<MonkeyInput> inputs;
    // Must be set before run, or the inputs would go unrecorded. It holds a reference to the local
    // list, which is fine only because the monkey doesn't outlive this call.
    monkey.setObserver([&inputs](const MonkeyInput& input) { inputs.push_back(input); });
    const headless::MonkeyReport done = monkey.run(events);
    if (report) *report = done;
    // Checked on every run any test makes: the seconds reported must agree with the runtime's own
    // clock.
    EXPECT_DOUBLE_EQ(done.seconds, runtime.time());
    return inputs;
}

// Ties together what makes two inputs equal. A new member of MonkeyInput has to be added here, or
// the repeatability test won't notice it differing.
auto fields(const MonkeyInput& i) {
    return std::make_tuple(i.kind, i.phase, i.finger, i.at.x, i.at.y, i.on, i.frames);
}

bool sameInputs(const std::vector<MonkeyInput>& a, const std::vector<MonkeyInput>& b) {
    // Also keeps b[i] within bounds below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fields(a[i]) != fields(b[i])) return false;
    return true;
}

// The borders belong to the area: x = 1024 is still inside, x = 1025 is off.
bool offDesignArea(eng::Vec2 p) { return p.x < 0 || p.x > 1024 || p.y < 0 || p.y > 768; }
bool onEdge(eng::Vec2 p) {
    // Needed because one coordinate on a border isn't enough: (0, 900) has x = 0 but lies off the
    // area.
    const bool inside = !offDesignArea(p);
    return inside && (p.x == 0 || p.x == 1024 || p.y == 0 || p.y == 768);
}
// Exact comparison on purpose: a tap one unit beside the centre counts as elsewhere in the box.
bool atCentre(eng::Vec2 p, const eng::Rect& box) { return p.x == box.midX() && p.y == box.midY(); }

TEST(MonkeyInput, ASeedRepeatsItsRunAndAnotherSeedDoesNot) {
    const std::vector<MonkeyInput> first = inputsOf(5, 3000);
    ASSERT_GT(first.size(), 3000u);
    EXPECT_TRUE(sameInputs(first, inputsOf(5, 3000)));
    EXPECT_FALSE(sameInputs(first, inputsOf(6, 3000)));
}

TEST(MonkeyInput, SendsExactlyTheEventsAskedWithStepsBetween) {
    for (unsigned long long asked : {1ull, 17ull, 2500ull}) {
        SCOPED_TRACE(asked);
        headless::MonkeyReport report;
        const std::vector<MonkeyInput> inputs = inputsOf(3, asked, &report);
        unsigned long long events = 0, frames = 0;
        for (const MonkeyInput& i : inputs) {
            if (i.kind == Kind::Step) frames += static_cast<unsigned long long>(i.frames);
            else ++events;
        }
        EXPECT_EQ(events, asked);
        EXPECT_EQ(report.events, asked);
        EXPECT_TRUE(report.ok());
        // Time passes only in steps, at 60 frames a second: 150 frames must be reported as 2.5
        // seconds.
        EXPECT_NEAR(report.seconds, double(frames) / 60, 1e-9);
        EXPECT_NE(inputs.back().kind, Kind::Step) << "the run ends on its last event";
    }
}

// Every finger begins before it moves or lifts and lifts once; no more than
// three are down; the app is never touched while in the background, and a
// finger held when it leaves is cancelled first.
TEST(MonkeyInput, EveryFingerBeginsMovesAndLiftsInOrder) {
    const std::vector<MonkeyInput> inputs = inputsOf(11, 20000);
    std::set<int> down;
    bool away = false;
    std::size_t mostDown = 0;
    for (const MonkeyInput& i : inputs) {
        switch (i.kind) {
            case Kind::Touch:
                ASSERT_FALSE(away) << "a touch while in the background";
                if (i.phase == TouchPhase::Began) {
                    ASSERT_TRUE(down.insert(i.finger).second) << "finger " << i.finger << " began twice";
                } else if (i.phase == TouchPhase::Moved) {
                    ASSERT_TRUE(down.count(i.finger)) << "finger " << i.finger << " moved while up";
                } else {
                    ASSERT_EQ(down.erase(i.finger), 1u) << "finger " << i.finger << " lifted while up";
                }
                mostDown = std::max(mostDown, down.size());
                break;
            case Kind::Background:
                ASSERT_FALSE(away) << "two backgrounds in a row";
                ASSERT_TRUE(down.empty()) << "a finger still down as the app leaves";
                away = true;
                break;
            case Kind::Foreground:
                ASSERT_TRUE(away) << "a foreground without a background";
                away = false;
                break;
            // Steps, keys and the board chooser are let through in either state.
            default:
                break;
        }
    }
    // Equality checks two things: never a fourth finger, and a run that really reaches three.
    EXPECT_EQ(mostDown, 3u);
}

TEST(MonkeyInput, CoversEveryKindOfInput) {
    const std::vector<MonkeyInput> inputs = inputsOf(2, 20000);
    std::map<std::string, int> seen;
    std::set<int> down;
    std::map<int, int> moves;  // finger -> moves since it began
    int backPresses = 0, lastPressFrame = -100, frame = 0, quickRun = 0;
    for (const MonkeyInput& i : inputs) {
        if (i.kind == Kind::Step) {
            // Frames add up to a running clock, so inputs sent between two steps share one frame
            // number.
            frame += i.frames;
            if (i.frames >= 30) ++seen["a pause of half a second or more"];
            continue;
        }
        if (i.kind == Kind::Touch) {
            if (i.phase == TouchPhase::Began) {
                down.insert(i.finger);
                moves[i.finger] = 0;
                if (down.size() >= 2) ++seen["several fingers down"];
                if (atCentre(i.at, kShown)) ++seen["the centre of a shown box"];
                if (atCentre(i.at, kButton)) ++seen["the centre of a button"];
                if (!atCentre(i.at, kShown) && kShown.containsPoint(i.at)) ++seen["elsewhere in a box"];
            }
            // Counted once per drag, at its 40th move: a drag of 90 moves adds one, and two drags
            // of 30 add none, since each new touch resets the count.
            if (i.phase == TouchPhase::Moved && ++moves[i.finger] == 40) ++seen["a long drag"];
            if (i.phase == TouchPhase::Ended) ++seen["a lift"];
            if (i.phase == TouchPhase::Cancelled) ++seen["a cancel"];
            if (i.phase == TouchPhase::Ended || i.phase == TouchPhase::Cancelled) down.erase(i.finger);
            if (i.finger > 0) ++seen["a second or third finger"];
            if (offDesignArea(i.at)) ++seen["off the design area"];
            if (std::fabs(i.at.x) > 10000) ++seen["far off the screen"];
            if (onEdge(i.at)) ++seen["on the edge of the design area"];
        }
        if (i.kind == Kind::Key && i.on) {
            ++backPresses;
            // Presses at frames 10, 13 and 17 are 3 and 4 frames apart, so the run grows 1, 2, 3
            // and counts as hammering. A next press at frame 22 comes 5 frames later and starts
            // again at 1.
            quickRun = frame - lastPressFrame <= 4 ? quickRun + 1 : 1;
            if (quickRun == 3) ++seen["the back key hammered"];
            lastPressFrame = frame;
        }
        if (i.kind == Kind::Key && !i.on) ++seen["the back key released"];
        if (i.kind == Kind::Background) ++seen["sent to the background"];
        if (i.kind == Kind::Foreground) ++seen["back to the foreground"];
        if (i.kind == Kind::BoardChooser) ++seen[i.on ? "board chooser on" : "board chooser off"];
    }
    seen["the back key pressed"] = backPresses;
    const char* const kExpected[] = {
        "a pause of half a second or more", "several fingers down", "the centre of a shown box",
        "the centre of a button", "elsewhere in a box", "a long drag", "a lift", "a cancel",
        "a second or third finger", "off the design area", "far off the screen",
        "on the edge of the design area", "the back key pressed", "the back key released",
        "the back key hammered", "sent to the background", "back to the foreground",
        "board chooser on", "board chooser off",
    };
    // Indexing the map gives 0 for a kind that was never seen, so it fails under its own name. The
    // texts must match those used in the loop letter for letter.
    for (const char* kind : kExpected) EXPECT_GT(seen[kind], 0) << kind;
}

// Hot spots are what a child sees: never the centre of a hidden box or of one
// off the screen, though taps land near and on the shown ones often.
TEST(MonkeyInput, AimsAtWhatTheScreenShows) {
    const std::vector<MonkeyInput> inputs = inputsOf(9, 10000);
    int shown = 0, hidden = 0, away = 0, began = 0;
    for (const MonkeyInput& i : inputs) {
        // Only the start of a touch shows where the monkey aimed; a drag may cross any point on
        // its way.
        if (i.kind != Kind::Touch || i.phase != TouchPhase::Began) continue;
        ++began;
        shown += atCentre(i.at, kShown);
        hidden += atCentre(i.at, kHidden);
        away += atCentre(i.at, kOffScreen);
    }
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(away, 0);
    // Two hot spots: the shown box and the button.
    EXPECT_GT(shown, began / 20);
}

}  // namespace
