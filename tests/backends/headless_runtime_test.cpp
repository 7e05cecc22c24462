// The headless runtime driven through control lines: answers, timing,
// events, input and the commands that reach the host's side.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/control/HeadlessRuntime.h"
#include "engine/Engine.h"
#include "tests/backends/headless_probe.h"

namespace {

using headless::HeadlessRuntime;
using headless::RuntimeOptions;
using nlohmann::json;

// Length of one virtual frame, in seconds.
constexpr double kFrame = 1.0 / 60;
constexpr double kLaunchClock = 1767225600;  // 2026-01-01T00:00:00Z

// Sends one line and parses the reply. A newline inside a reply would split it in two for a reader
// that goes line by line. Since this returns a value it uses EXPECT; a reply that isn't JSON makes
// json::parse throw, which gtest reports as a failure.
json answer(HeadlessRuntime& runtime, const std::string& line) {
    const std::string text = runtime.handleLine(line);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "an answer is one line";
    return json::parse(text);
}

// Picks the texts of one type of event and keeps their order. The type asked for must be one that
// carries a "text" field, as "log" does, because at() throws on a missing key.
std::vector<std::string> texts(const json& events, const std::string& type) {
    std::vector<std::string> out;
    for (const json& e : events)
        if (e.at("type") == type) out.push_back(e.at("text"));
    return out;
}

// What the probe scene saw of input and of the host's lifecycle calls.
struct Seen {
    // Input and lifecycle calls are kept in separate lists, so the order between the two kinds
    // isn't recorded.
    std::vector<std::string> input;
    std::vector<std::string> lifecycle;
};

// gtest builds a fresh fixture for each test, so what was seen starts out empty. The option
// callbacks capture this fixture, so a runtime must not outlive it; each test keeps its runtime as
// a local, which is gone before the fixture is.
class ProbeRuntime : public ::testing::Test {
protected:
    RuntimeOptions probeOptions() {
        RuntimeOptions options;
        options.clock = kLaunchClock;
        options.seed = 7;
        options.background = [this] { seen.lifecycle.push_back("background"); };
        options.foreground = [this] { seen.lifecycle.push_back("foreground"); };
        // Called while the HeadlessRuntime is being constructed, so the probe scene is up and
        // layer is set as soon as the constructor returns.
        options.launch = [this] { launchProbe(); };
        return options;
    }

    // Builds a scene whose behaviour can be worked out in advance. At 60 frames a second "quarter"
    // is due after 15 frames and "half" after 30, and the layer moves 120 units in one second, or
    // 2 a frame. Tests below rely on these numbers, so changing one here means changing them
    // there.
    void launchProbe() {
        eng::Scene* scene = nullptr;
        layer = probe::sceneWithLayer("ProbeLayer", scene);
        auto* touch = eng::TouchListener::create();
        touch->onBegan = [this](const eng::Touch& t) {
            // The location is cut to whole numbers so that it can be compared as text: "began
            // 100,200". The log call makes the same touch show up as an event in the answer as
            // well.
            seen.input.push_back("began " + std::to_string(int(t.location.x)) + "," +
                                 std::to_string(int(t.location.y)));
            eng::log(eng::kLogInfo, "probe", "touched");
            return true;
        };
        touch->onMoved = [this](const eng::Touch&) { seen.input.push_back("moved"); };
        touch->onEnded = [this](const eng::Touch&) { seen.input.push_back("ended"); };
        touch->onCancelled = [this](const eng::Touch&) { seen.input.push_back("cancelled"); };
        eng::EventDispatcher::instance().addTouchListener(touch, layer);
        auto* keys = eng::KeyListener::create();
        keys->onPressed = [this](eng::KeyCode k) {
            seen.input.push_back(k == eng::KeyCode::Back ? "back pressed" : "other pressed");
        };
        keys->onReleased = [this](eng::KeyCode k) {
            seen.input.push_back(k == eng::KeyCode::Back ? "back released" : "other released");
        };
        eng::EventDispatcher::instance().addKeyListener(keys, layer);
        layer->scheduleOnce([] { eng::log(eng::kLogInfo, "probe", "quarter"); }, 0.25f, "quarter");
        layer->scheduleOnce([] { eng::log(eng::kLogInfo, "probe", "half"); }, 0.5f, "half");
        layer->runAction(eng::act::moveBy(1.0f, {120, 0}));
        // Logged during launch, at time 0, so it is the first log event of a run that uses this
        // scene. Whichever answer comes first carries it, and tests have to allow for that.
        eng::log(eng::kLogInfo, "probe", "launched");
        eng::Director::instance().runWithScene(scene);
    }

    Seen seen;
    // Not owned here. It stays null until launch, and in tests that replace the launch callback.
    probe::NamedLayer* layer = nullptr;
};

// Covers refusals by the parser across the commands, and compares the state of the run before and
// after: frames, clock, tree, input, lifecycle and host answers all have to be as they were.
TEST_F(ProbeRuntime, MalformedLinesAreRefusedAndChangeNothing) {
    HeadlessRuntime runtime(probeOptions());
    const json treeBefore = runtime.tree();
    const double clockBefore = eng::now();
    const char* const kBad[] = {
        "not json",
        "{\"op\": \"fly\"}",
        "{\"op\": \"step\", \"seconds\": -1}",
        "{\"op\": \"step\", \"seconds\": \"2\"}",
        "{\"op\": \"touch\", \"phase\": \"began\", \"x\": 10}",
        "{\"op\": \"key\", \"key\": \"back\", \"phase\": \"down\"}",
        "{\"op\": \"host\", \"review\": \"perhaps\"}",
        "{\"op\": \"lifecycle\", \"event\": \"sleep\"}",
        "{\"op\": \"quit\", \"code\": 1}",
    };
    // Gathered over all the refusals, so a launch event reported a second time by a later answer
    // would show.
    std::vector<std::string> logs;
    for (const char* line : kBad) {
        SCOPED_TRACE(line);
        const json a = answer(runtime, line);
        EXPECT_EQ(a.at("ok"), false);
        EXPECT_FALSE(a.at("error").get<std::string>().empty());
        EXPECT_EQ(a.at("t"), 0.0);
        // Like every answer, it reports what happened since the last one.
        ASSERT_TRUE(a.contains("events") && a.at("events").is_array()) << a.dump();
        for (const std::string& text : texts(a.at("events"), "log")) logs.push_back(text);
    }
    EXPECT_EQ(logs, std::vector<std::string>{"launched"}) << "the launch, reported once";
    EXPECT_EQ(runtime.frames(), 0u);
    EXPECT_DOUBLE_EQ(eng::now(), clockBefore);
    EXPECT_EQ(runtime.tree(), treeBefore);
    EXPECT_TRUE(seen.input.empty());
    EXPECT_TRUE(seen.lifecycle.empty());
    EXPECT_FALSE(runtime.quitRequested());
    // The refused review answer "perhaps" must leave the default, Yes, in place.
    EXPECT_TRUE(runtime.hostAnswers().review == headless::ReviewAnswer::Yes);

    // The run goes on.
    const json a = answer(runtime, "{\"op\": \"step\", \"seconds\": 0.3}");
    // 0.3 s is 18 whole frames, so the time comes out at 18/60. "quarter" fell due on the way and
    // "half" didn't; "launched" isn't repeated, as the first refusal already delivered it.
    EXPECT_EQ(a.at("ok"), true);
    EXPECT_NEAR(a.at("t").get<double>(), 0.3, 1e-12);
    EXPECT_EQ(texts(a.at("events"), "log"), std::vector<std::string>{"quarter"});
}

// A step is rounded up to whole frames: 0.01 s is 0.6 of a frame and runs 1, 0.02 s is 1.2 and
// runs 2. A tiny excess is forgiven, so 1e-12 s runs none. All rows share one runtime, and the
// expected count adds up to 160 frames by the end.
TEST_F(ProbeRuntime, StepRunsWholeFramesOfExactVirtualTime) {
    struct Case { double seconds; unsigned long long frames; };
    constexpr Case kCases[] = {
        {0, 0}, {kFrame, 1}, {0.01, 1}, {0.02, 2}, {0.1, 6}, {0.5, 30}, {2, 120}, {1e-12, 0},
    };
    HeadlessRuntime runtime(probeOptions());
    unsigned long long frames = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.seconds);
        // The director keeps a count of its own, so its growth over the step is compared and not
        // its total.
        const unsigned long long directorBefore = eng::Director::instance().frames();
        // dump() writes a double with enough digits to read back the same value. std::to_string
        // would turn 1/60 into 0.016667, slightly more than one frame, and 1e-12 into zero.
        const json a = answer(runtime, "{\"op\":\"step\",\"seconds\":" + json(c.seconds).dump() + "}");
        frames += c.frames;
        EXPECT_EQ(runtime.frames(), frames);
        EXPECT_EQ(eng::Director::instance().frames() - directorBefore, c.frames);
        // The time must match the frame total divided by 60 to within a few units in the last
        // place, so error can't be allowed to pile up from step to step. The wall clock below gets
        // a wider margin because near 1.77e9 neighbouring doubles are about 2.4e-7 apart.
        EXPECT_DOUBLE_EQ(a.at("t").get<double>(), static_cast<double>(frames) / 60);
        EXPECT_NEAR(eng::now() - kLaunchClock, static_cast<double>(frames) / 60, 1e-6)
            << "the wall clock moves with virtual time";
    }
}

TEST_F(ProbeRuntime, ActionsAndSchedulesFollowVirtualTime) {
    HeadlessRuntime runtime(probeOptions());
    const float startX = layer->x();
    runtime.step(0.5);
    // The margin is 120 / 60 = 2 units, the distance covered in one frame, so the move may start a
    // frame early or late. The finished move has no such margin: it must land on 120.
    EXPECT_NEAR(layer->x() - startX, 60, 120 * kFrame) << "half of a one-second move";
    runtime.step(0.5);
    EXPECT_FLOAT_EQ(layer->x() - startX, 120);
    EXPECT_EQ(layer->numberOfRunningActions(), 0);
}

// Virtual time runs to 0.3, stays there for the touch, then goes on to 0.6 and 0.7. Each event
// belongs to the first answer after it happened, and the last stretch has nothing to report, not
// even an empty step.
TEST_F(ProbeRuntime, EventsComeOnceInOrderWithTheirTime) {
    HeadlessRuntime runtime(probeOptions());
    const json first = answer(runtime, "{\"op\":\"step\",\"seconds\":0.3}");
    const json touch = answer(runtime, "{\"op\":\"touch\",\"phase\":\"began\",\"x\":40,\"y\":50}");
    const json second = answer(runtime, "{\"op\":\"step\",\"seconds\":0.3}");
    const json quiet = answer(runtime, "{\"op\":\"step\",\"seconds\":0.1}");

    EXPECT_EQ(texts(first.at("events"), "log"), (std::vector<std::string>{"launched", "quarter"}));
    EXPECT_EQ(texts(touch.at("events"), "log"), std::vector<std::string>{"touched"});
    EXPECT_EQ(texts(second.at("events"), "log"), std::vector<std::string>{"half"});
    EXPECT_TRUE(quiet.at("events").empty());

    // Names a log event by its answer and its place among that answer's logs, with the time it
    // should bear. Other events are filtered out first, so the index isn't shifted by the scene
    // being reported.
    struct Expect { const json* answer; std::size_t index; double t; };
    const Expect kTimes[] = {
        {&first, 0, 0.0}, {&first, 1, 0.25}, {&touch, 0, 0.3}, {&second, 0, 0.5}};
    for (const Expect& e : kTimes) {
        std::vector<json> logs;
        for (const json& ev : e.answer->at("events"))
            if (ev.at("type") == "log") logs.push_back(ev);
        ASSERT_LT(e.index, logs.size());
        const json& ev = logs[e.index];
        EXPECT_EQ(ev.at("tag"), "probe");
        EXPECT_EQ(ev.at("priority"), eng::kLogInfo);
        // A timer can fire no closer than the frame that reaches it, hence a margin of one frame;
        // the 1e-9 absorbs rounding.
        EXPECT_NEAR(ev.at("t").get<double>(), e.t, kFrame + 1e-9) << ev.dump();
    }
    // Within an answer, event times must not go backwards or lie beyond the answer's own time.
    for (const json* a : {&first, &touch, &second}) {
        double last = 0;
        for (const json& ev : a->at("events")) {
            EXPECT_GE(ev.at("t").get<double>(), last);
            EXPECT_LE(ev.at("t").get<double>(), a->at("t").get<double>());
            last = ev.at("t");
        }
    }
}

// Two complete touches, one ended and one cancelled, then a key pressed and released. The handlers
// must have run by the time the answers are back, because no step follows that could deliver the
// input later.
TEST_F(ProbeRuntime, TouchesAndKeysAreDispatchedAtOnce) {
    HeadlessRuntime runtime(probeOptions());
    const char* const kLines[] = {
        "{\"op\":\"touch\",\"phase\":\"began\",\"x\":100,\"y\":200}",
        "{\"op\":\"touch\",\"phase\":\"moved\",\"x\":110,\"y\":200}",
        "{\"op\":\"touch\",\"phase\":\"ended\",\"x\":120,\"y\":200}",
        "{\"op\":\"touch\",\"phase\":\"began\",\"x\":5,\"y\":6}",
        "{\"op\":\"touch\",\"phase\":\"cancelled\",\"x\":5,\"y\":6}",
        "{\"op\":\"key\",\"key\":\"back\",\"phase\":\"pressed\"}",
        "{\"op\":\"key\",\"key\":\"back\"}",
    };
    for (const char* line : kLines) EXPECT_EQ(answer(runtime, line).at("ok"), true) << line;
    // The last key line names no phase and still arrives as a release.
    EXPECT_EQ(seen.input, (std::vector<std::string>{"began 100,200", "moved", "ended", "began 5,6",
                                                    "cancelled", "back pressed", "back released"}));
    EXPECT_EQ(runtime.frames(), 0u) << "input runs no frame";
}

// Each line must reach its handler, in order; the second "background" shows that a handler is
// called again when its event comes back.
TEST_F(ProbeRuntime, LifecycleLinesReachTheHostHandlers) {
    HeadlessRuntime runtime(probeOptions());
    for (const char* event : {"background", "foreground", "background"})
        answer(runtime, std::string("{\"op\":\"lifecycle\",\"event\":\"") + event + "\"}");
    EXPECT_EQ(seen.lifecycle, (std::vector<std::string>{"background", "foreground", "background"}));
}

// A scene is reported under the class name of its layer, not its own. The replacement is made
// straight through the director, then followed by an empty step and one frame. The events of both
// answers are pooled, so the test doesn't fix which of the two reports the new scene, just that
// each scene is reported once and in order.
TEST_F(ProbeRuntime, ReportsEachNewSceneByItsLayerClass) {
    HeadlessRuntime runtime(probeOptions());
    eng::Scene* next = nullptr;
    probe::sceneWithLayer("SecondLayer", next);
    eng::Director::instance().replaceScene(next);
    const json a = answer(runtime, "{\"op\":\"step\",\"seconds\":0}");
    const json b = answer(runtime, "{\"op\":\"step\",\"seconds\":" + json(kFrame).dump() + "}");
    std::vector<std::string> classes;
    for (const json* x : {&a, &b})
        for (const json& ev : x->at("events"))
            if (ev.at("type") == "scene") classes.push_back(ev.at("class"));
    EXPECT_EQ(classes, (std::vector<std::string>{"ProbeLayer", "SecondLayer"}));
}

TEST_F(ProbeRuntime, EngineTracesBecomeTheirEvents) {
    struct Case {
        const char* type;
        // A plain function pointer, so the lambdas in the table can't capture anything and have to
        // reach the engine through its singletons.
        void (*cause)();
        // Fields the event must have, with their values. Others may be present too; an empty
        // object asks for the type alone.
        json fields;
    };
    const Case kCases[] = {
        {"sfx", [] { eng::Audio::instance().playEffect("pop.mp3", true, 1.1f, -0.3f, 0.7f); },
         {{"file", "pop.mp3"}, {"loop", true}, {"pitch", 1.1}, {"pan", -0.3}, {"gain", 0.7}}},
        {"sfx_stop", [] { eng::Audio::instance().stopEffect(eng::Audio::instance().playEffect("a.mp3", true)); },
         json::object()},
        {"sfx_stop_all", [] { eng::Audio::instance().stopAllEffects(); }, json::object()},
        {"music", [] { eng::Audio::instance().playMusic("tune.mp3", true); },
         {{"action", "play"}, {"file", "tune.mp3"}, {"loop", true}}},
        {"music", [] { eng::Audio::instance().setMusicVolume(0.3f); },
         {{"action", "volume"}, {"volume", 0.3}}},
        {"store", [] { eng::Store::instance().setBool("is_first_time_load", true); },
         {{"key", "is_first_time_load"}, {"value", true}}},
        {"store", [] { eng::Store::instance().setInt("FirstDate", 364); },
         {{"key", "FirstDate"}, {"value", 364}}},
        {"store", [] { eng::Store::instance().flush(); }, {{"flush", true}}},
        {"touch_enabled", [] { eng::EventDispatcher::instance().setEnabled(false); },
         {{"value", false}}},
        {"log", [] { eng::log(eng::kLogWarn, "Tag", "words"); },
         {{"priority", eng::kLogWarn}, {"tag", "Tag"}, {"text", "words"}}},
        {"missing_asset", [] { eng::Assets::instance().reportMissing("gone.png", "no such file"); },
         {{"file", "gone.png"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.fields.dump());
        // Each row gets a runtime of its own, so a cause such as switching touches off isn't
        // carried along in the same run.
        HeadlessRuntime runtime(probeOptions());
        // Discards what the launch produced. Without this the log row would find "launched" first
        // and fail.
        runtime.takeEvents();
        c.cause();
        // A step of zero runs no frame; it serves to collect the events.
        const json a = answer(runtime, "{\"op\":\"step\",\"seconds\":0}");
        const json* found = nullptr;
        // Takes the first event of the wanted type. The sfx_stop row has to play an effect before
        // it can stop one, and the sfx event from that is passed over here.
        for (const json& ev : a.at("events"))
            if (ev.at("type") == c.type && !found) found = &ev;
        ASSERT_NE(found, nullptr) << a.dump();
        for (const auto& [key, value] : c.fields.items()) {
            ASSERT_TRUE(found->contains(key)) << found->dump();
            // Exact equality, although the calls pass floats: 1.1f widened to double is
            // 1.10000002..., so the event has to carry the short decimal 1.1 to match.
            EXPECT_EQ(found->at(key), value) << key;
        }
    }
}

// Bots read these fields without looking first: every sound event has all
// of them, whatever call made it and whether the file exists.
TEST_F(ProbeRuntime, EverySoundEventCarriesAllItsFields) {
    using Fields = std::set<std::string>;
    // The complete sets of keys. They are compared for equality below, so a field added to these
    // events fails the test until it is listed here.
    const Fields kSfx{"t", "type", "file", "loop", "id", "pitch", "pan", "gain"};
    const Fields kMusic{"t", "type", "action", "file", "loop", "volume"};
    HeadlessRuntime runtime(probeOptions());
    runtime.takeEvents();
    auto& audio = eng::Audio::instance();
    audio.pauseMusic();  // nothing plays yet
    audio.resumeMusic();
    audio.playEffect("tap.mp3");
    audio.playEffect("", true, 0.5f, 1, 0);
    audio.playMusic("tune.mp3");
    audio.setMusicVolume(2);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.playMusic("other.mp3", false);
    const json a = answer(runtime, "{\"op\":\"step\",\"seconds\":0}");
    std::vector<std::string> actions;
    int effects = 0;
    for (const json& ev : a.at("events")) {
        const std::string type = ev.at("type");
        // Other types of event may sit between the sounds and have fields of their own.
        if (type != "sfx" && type != "music") continue;
        SCOPED_TRACE(ev.dump());
        Fields keys;
        for (const auto& [key, value] : ev.items()) keys.insert(key);
        EXPECT_EQ(keys, type == "sfx" ? kSfx : kMusic);
        EXPECT_TRUE(ev.at("file").is_string());
        EXPECT_TRUE(ev.at("loop").is_boolean());
        if (type == "sfx") {
            ++effects;
            EXPECT_TRUE(ev.at("id").is_number_integer());
            for (const char* number : {"pitch", "pan", "gain"}) EXPECT_TRUE(ev.at(number).is_number()) << number;
        } else {
            actions.push_back(ev.at("action"));
            EXPECT_TRUE(ev.at("volume").is_number());
        }
    }
    // One event for each call above: two effects, and seven music actions in the order they were
    // made. Pausing and resuming before any music was played counts as well.
    EXPECT_EQ(effects, 2);
    EXPECT_EQ(actions, (std::vector<std::string>{"pause", "resume", "play", "volume", "pause", "resume", "play"}));
}

// The id in an event is the handle playEffect returned, which lets a reader pair a stop with its
// start. Here the stop has to name the second effect, not the first.
TEST_F(ProbeRuntime, SoundEffectEventsCarryTheHandleTheGameGot) {
    HeadlessRuntime runtime(probeOptions());
    const int a = eng::Audio::instance().playEffect("one.mp3");
    const int b = eng::Audio::instance().playEffect("two.mp3", true);
    eng::Audio::instance().stopEffect(b);
    std::vector<std::pair<std::string, int>> got;
    for (const json& ev : runtime.takeEvents())
        if (ev.at("type") == "sfx" || ev.at("type") == "sfx_stop") got.emplace_back(ev.at("type"), ev.at("id"));
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"sfx", a}, {"sfx", b}, {"sfx_stop", b}}));
}

// The probe options set no screenshot callback, so the line parses but can't be carried out. That
// refusal comes from the runtime and not the parser, and it still has to deliver the launch event.
TEST_F(ProbeRuntime, ScreenshotNeedsADrawingBackend) {
    HeadlessRuntime bare(probeOptions());
    const json refused = answer(bare, "{\"op\":\"screenshot\",\"path\":\"/tmp/none.png\"}");
    EXPECT_EQ(refused.at("ok"), false);
    EXPECT_NE(refused.at("error").get<std::string>().find("drawing backend"), std::string::npos);
    EXPECT_EQ(texts(refused.at("events"), "log"), std::vector<std::string>{"launched"})
        << "a command that ran still reports what happened";
}

TEST_F(ProbeRuntime, ScreenshotHandsSceneSurfaceAndPathToTheBackend) {
    struct Call { eng::Scene* scene = nullptr; eng::Size surface; std::string path; };
    Call call;
    RuntimeOptions options = probeOptions();
    options.surface = {1280, 720};
    // Writes into call by reference, so call is declared ahead of the runtime and outlives it.
    options.screenshot = [&call](eng::Scene* s, eng::Size surface, const std::string& path,
                                 std::string& error) {
        call = {s, surface, path};
        // Set on both calls, the successful one included: the return value decides whether the
        // answer is ok, and the text is used when it is false.
        error = "disk full";
        return path != "/full/shot.png";
    };
    HeadlessRuntime runtime(options);
    const json ok = answer(runtime, "{\"op\":\"screenshot\",\"path\":\"/tmp/shot.png\"}");
    EXPECT_EQ(ok.at("ok"), true);
    EXPECT_EQ(call.scene, eng::Director::instance().runningScene());
    EXPECT_EQ(call.surface, eng::Size(1280, 720));
    EXPECT_EQ(call.path, "/tmp/shot.png");
    const json failed = answer(runtime, "{\"op\":\"screenshot\",\"path\":\"/full/shot.png\"}");
    EXPECT_EQ(failed.at("ok"), false);
    EXPECT_EQ(failed.at("error"), "disk full");
}

// The quit line just raises a flag. It gets a normal answer with its events first, and ending the
// run is left to whoever owns the runtime and checks quitRequested().
TEST_F(ProbeRuntime, QuitAnswersThenAsksToEnd) {
    HeadlessRuntime runtime(probeOptions());
    EXPECT_FALSE(runtime.quitRequested());
    const json a = answer(runtime, "{\"op\":\"quit\"}");
    EXPECT_EQ(a.at("ok"), true);
    EXPECT_TRUE(a.contains("events"));
    EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(ProbeRuntime, SetsTheSurfaceAndTheClockBeforeLaunch) {
    RuntimeOptions options = probeOptions();
    options.surface = {720, 1280};
    eng::Size atLaunch;
    double clockAtLaunch = 0;
    // Replaces the probe launch and makes no scene. It notes what game code would find at launch,
    // so the surface and the clock have to be set before the callback runs, and it leaves the tree
    // empty for the last check.
    options.launch = [&] {
        atLaunch = eng::Director::instance().surfaceSize();
        clockAtLaunch = eng::now();
    };
    HeadlessRuntime runtime(options);
    EXPECT_EQ(atLaunch, eng::Size(720, 1280));
    EXPECT_DOUBLE_EQ(clockAtLaunch, kLaunchClock);
    EXPECT_TRUE(runtime.tree().is_null()) << "no scene, no tree";
}

// Both runs use seed 7 and draw during launch. The second must start the sequence again and not go
// on where the first left off, so seeding has to come before the launch callback.
TEST_F(ProbeRuntime, SameSeedSameRandomNumbers) {
    std::vector<long> draws[2];
    for (auto& out : draws) {
        RuntimeOptions options = probeOptions();
        options.launch = [&out] {
            // The two generators are combined with XOR, so a change in either one alone alters the
            // number.
            for (int i = 0; i < 4; ++i) out.push_back(eng::rand48() ^ eng::randomInt(0, 1000));
        };
        HeadlessRuntime runtime(options);
    }
    EXPECT_EQ(draws[0], draws[1]);
}

// The engine's singletons outlive a runtime, so its destructor has to clear them; otherwise one
// test's scene and listeners would leak into the next. The inner block is there to run that
// destructor before the checks.
TEST_F(ProbeRuntime, LeavesAFreshEngineBehind) {
    {
        HeadlessRuntime runtime(probeOptions());
        ASSERT_NE(eng::Director::instance().runningScene(), nullptr);
    }
    EXPECT_EQ(eng::Director::instance().runningScene(), nullptr);
    EXPECT_EQ(eng::EventDispatcher::instance().listenerCount(), 0u);
    // Entries looked up by name in the host registry must be gone as well, both the boolean
    // outputs and the text inputs.
    EXPECT_EQ(eng::HostRegistry::instance().findBoolOut("oldSelectionLv"), nullptr);
    EXPECT_EQ(eng::HostRegistry::instance().findTextIn("logEvent"), nullptr);
}

}  // namespace

// --- a real-time run (the browser): frames from outside, step refused ---------

TEST_F(ProbeRuntime, RealTimeRunsRefuseStepAndMoveOnItsOwnFrames) {
    // In a real-time run the time comes from calls to frame() with the length each frame took. A
    // step line is refused with a reason, runs no frame, and still hands over the events waiting
    // so far.
    RuntimeOptions options = probeOptions();
    options.realTime = true;
    HeadlessRuntime runtime(options);
    const json refused = answer(runtime, "{\"op\": \"step\", \"seconds\": 1}");
    EXPECT_EQ(refused.at("ok"), false);
    EXPECT_NE(refused.at("error").get<std::string>().find("real time"), std::string::npos);
    EXPECT_EQ(texts(refused.at("events"), "log"), std::vector<std::string>{"launched"});
    EXPECT_EQ(runtime.frames(), 0u);

    // The clock is the real one from the asked-for instant, not held still.
    EXPECT_GE(eng::now(), kLaunchClock);
    // The clock keeps running while the test does, so the check is a range: started at the
    // requested instant, and less than a minute on.
    EXPECT_LT(eng::now(), kLaunchClock + 60);

    for (int i = 0; i < 20; ++i) runtime.frame(0.02f);  // 0.4 s of uneven frames
    const json a = answer(runtime, "{\"op\": \"touch\", \"phase\": \"began\", \"x\": 30, \"y\": 40}");
    EXPECT_EQ(a.at("ok"), true);
    // Twenty frames of 0.02 s. The length is passed as a float, which isn't exactly 0.02, hence a
    // wider margin than for virtual time. "quarter" at 0.25 has passed and "half" at 0.5 hasn't.
    EXPECT_NEAR(a.at("t").get<double>(), 0.4, 1e-5);
    EXPECT_EQ(texts(a.at("events"), "log"), (std::vector<std::string>{"quarter", "touched"}));
    EXPECT_EQ(seen.input, std::vector<std::string>{"began 30,40"});
}

// With nobody collecting them, events would pile up for as long as the program runs, so the number
// held is capped and older ones are given up.
TEST_F(ProbeRuntime, RealTimeRunsKeepOnlyTheNewerEventsNobodyAskedFor) {
    RuntimeOptions options = probeOptions();
    options.realTime = true;
    HeadlessRuntime runtime(options);
    // Ten more than the cap, on top of what the launch logged, so something has to be dropped.
    const std::size_t logged = headless::kMostHeldEvents + 10;
    for (std::size_t i = 0; i < logged; ++i) eng::log(eng::kLogInfo, "probe", std::to_string(i));
    const std::vector<json> events = runtime.takeEvents();
    EXPECT_LE(events.size(), headless::kMostHeldEvents);
    // Anything from half the cap to the full cap is accepted, which leaves room for dropping old
    // events in blocks and not one at a time. The newest must survive: the last text is the last
    // number logged.
    EXPECT_GE(events.size(), headless::kMostHeldEvents / 2);
    EXPECT_EQ(events.back().at("text"), std::to_string(logged - 1));
}
