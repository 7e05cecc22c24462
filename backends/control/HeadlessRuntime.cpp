/*
 * Runs the game without a window and answers control lines with one line of JSON each. The
 * constructor hooks the object into the engine's global trace sink and observers, sets clock and
 * seed, and only then launches the game. From there on the engine's callbacks turn into timed
 * events in a list, and each answer empties that list, so a bot sees what happened since the
 * answer before. On virtual time, frames run only when a step asks for them; on real time steps
 * are refused and frames are fed in from outside. The destructor unhooks everything and resets the
 * engine.
 */
#include "backends/control/HeadlessRuntime.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

#include "backends/control/TreeDump.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace headless {
namespace {

using nlohmann::json;

// The length of a frame as handed to the main loop in a step. The clock is not built from it, so
// its rounding as a float does not add up there.
constexpr float kFrameSeconds = 1.0f / HeadlessRuntime::kFramesPerSecond;
// The protocol has one finger; any fixed id will do.
constexpr int kTouchId = 0;

// Whole frames for a span of seconds: at least the span, but a span that is a
// whole number of frames up to rounding (0.1 s is 6.000000000000001 frames)
// is that number.
unsigned long long framesFor(double seconds) {
    const double exact = seconds * HeadlessRuntime::kFramesPerSecond;
    const double nearest = std::round(exact);
    // The tolerance grows with the span, as the rounding error does. At 60 frames a second 0.1 s
    // gives 6 frames, while 0.11 s is 6.6 frames and becomes 7.
    if (std::fabs(exact - nearest) <= 1e-9 * std::fmax(1.0, exact))
        return static_cast<unsigned long long>(nearest);
    return static_cast<unsigned long long>(std::ceil(exact));
}

// Counts microseconds, so 1.5 s gives 1500000. The sign is dropped because a negative double has
// no defined conversion to an unsigned type.
uint64_t seedFromClock(double epochSeconds) {
    return static_cast<uint64_t>(std::fabs(epochSeconds) * 1e6);
}

// The class a bot cares about is the game layer's, not the plain scene around it.
std::string sceneClass(const eng::Scene* scene) {
    if (!scene) return {};
    // Falls back on the first direct child that has a name, in child order; deeper nodes are not
    // looked at. With no name at all, or no scene, the result is empty.
    if (std::string own = scene->className(); !own.empty()) return own;
    for (const eng::Node* child : scene->children())
        if (std::string name = child->className(); !name.empty()) return name;
    return {};
}

// Boolean host answers travel as text through the trace; bots want JSON values.
json hostResult(const std::string& result) {
    // An empty text means there was no result and becomes null; any text but "true" and "false"
    // stays a string.
    if (result.empty()) return nullptr;
    if (result == "true") return true;
    if (result == "false") return false;
    return result;
}

// The store traces bools as "true" / "false" and integers as decimals.
json storeValue(const std::string& value) {
    if (value == "true") return true;
    if (value == "false") return false;
    long long number = 0;
    const char* last = value.data() + value.size();
    const auto [end, ec] = std::from_chars(value.data(), last, number);
    // The whole text must be the number: "12" becomes 12, but "12a" stays text because reading
    // stops before its end, and so does a number too large for long long.
    if (ec == std::errc() && end == last && !value.empty()) return number;
    return value;
}

// With an indent of -1 the JSON holds no line breaks, and those inside strings are escaped, so one
// answer is always one line.
std::string oneLine(const json& answer) {
    // Text from the game or the line itself may hold broken UTF-8: replace, never throw.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Lets the constructor that takes only a launch function pass on to the full one, with every other
// option at its default.
RuntimeOptions launching(std::function<void()> launch) {
    RuntimeOptions options;
    options.launch = std::move(launch);
    return options;
}

}  // namespace

HeadlessRuntime::HeadlessRuntime(std::function<void()> launch)
    : HeadlessRuntime(launching(std::move(launch))) {}

HeadlessRuntime::HeadlessRuntime(RuntimeOptions options)
    : options_(std::move(options)) {
    // The hooks come before the launch so that what happens during it is recorded. They are global
    // to the engine, so a second runtime would take them over from the first.
    eng::setTraceSink(this);
    eng::setLogToStderr(false);  // logs arrive as events instead
    auto& director = eng::Director::instance();
    director.setSceneObserver([this](eng::Scene* scene) { onScene(scene); });
    director.setSurfaceSize(options_.surface);
    eng::EventDispatcher::instance().setSwitchObserver(
        [this](bool on) { record("touch_enabled", {{"value", on}}); });
    if (options_.realTime) {
        if (options_.clock) eng::startClockAt(*options_.clock);
        launchClock_ = eng::now();
    } else {
        // On virtual time the drawer and the audio device are taken away.
        director.setDrawer({});
        eng::Audio::instance().setDevice(nullptr);
        // Comes before eng::now(), which gives the launch time when no clock was set in the
        // options.
        eng::useRealClock();
        launchClock_ = options_.clock.value_or(eng::now());
        eng::setVirtualClock(launchClock_);
    }
    // A given seed makes runs repeatable. Without one the seed follows the launch clock, so a
    // fixed clock on virtual time also gives the same seed each time.
    eng::seedAll(options_.seed.value_or(seedFromClock(launchClock_)));

    // Must stay last: the game may read the clock and draw random numbers as soon as it starts.
    if (options_.launch) options_.launch();
}

// The observers and the sink point at this object, so they are taken out before the engine is
// reset; otherwise the reset could still call into a runtime that is being destroyed.
HeadlessRuntime::~HeadlessRuntime() {
    eng::Director::instance().setSceneObserver({});
    eng::EventDispatcher::instance().setSwitchObserver({});
    eng::setTraceSink(nullptr);
    eng::resetEngine();
    eng::useRealClock();
    eng::setLogToStderr(true);
}

// Returns whether there is a host to set; without one nothing changes.
bool HeadlessRuntime::setBoardChooser(bool on) {
    if (options_.host) options_.host->setBoardChooser(on);
    return options_.host != nullptr;
}

bool HeadlessRuntime::setReview(ReviewAnswer answer) {
    if (options_.host) options_.host->setReview(answer);
    return options_.host != nullptr;
}

// The defaults are static because a reference to them is returned.
const HostAnswers& HeadlessRuntime::hostAnswers() const {
    static const HostAnswers kDefaults;
    return options_.host ? options_.host->answers() : kDefaults;
}

// Zero, negative and non-finite spans run no frame. The limit is applied again for callers that do
// not come through the parser; a full day at 60 frames a second is 5184000 frames.
void HeadlessRuntime::step(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    const unsigned long long count = framesFor(std::fmin(seconds, kMaxStepSeconds));
    for (unsigned long long i = 0; i < count; ++i) {
        ++frames_;  // events inside the frame carry the time at its end
        // Set, not added up: a sum of sixtieths drifts at today's epoch magnitude.
        eng::setVirtualClock(launchClock_ + time());
        eng::Director::instance().mainLoop(kFrameSeconds);
    }
}

// One frame of a length the caller measured. Unlike step, it adds up the time passed and leaves
// the engine's clock alone.
void HeadlessRuntime::frame(float seconds) {
    ++frames_;
    elapsed_ += seconds;
    eng::Director::instance().mainLoop(seconds);
}

void HeadlessRuntime::touch(eng::TouchPhase phase, float x, float y) {
    eng::EventDispatcher::instance().dispatchTouch(phase, kTouchId, {x, y});
}

void HeadlessRuntime::backKey(bool pressed) {
    eng::EventDispatcher::instance().dispatchKey(eng::KeyCode::Back, pressed);
}

void HeadlessRuntime::background() {
    if (options_.background) options_.background();
}

void HeadlessRuntime::foreground() {
    if (options_.foreground) options_.foreground();
}

// The answer is null, not an error, when no scene is running.
json HeadlessRuntime::tree() const {
    const eng::Scene* scene = eng::Director::instance().runningScene();
    return scene ? dumpTree(*scene) : json(nullptr);
}

// The error is filled in here for a missing backend or scene; past these checks it is up to the
// screenshot function.
bool HeadlessRuntime::screenshot(const std::string& path, std::string& error) {
    if (!options_.screenshot) {
        error = "no drawing backend in this run";
        return false;
    }
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) {
        error = "no scene is running";
        return false;
    }
    return options_.screenshot(scene, options_.surface, path, error);
}

// Leaves an empty list behind, so each event is handed out once.
std::vector<json> HeadlessRuntime::takeEvents() { return std::exchange(events_, {}); }

// The command has run to its end before answer() collects the events, so whatever it caused comes
// back in its own answer.
std::string HeadlessRuntime::handleLine(const std::string& line) {
    ParsedLine parsed = parseControlLine(line);
    return parsed.command ? answer(run(*parsed.command)) : refuseLine(parsed.error);
}

// A refused line runs nothing, but its answer is an answer like any
// other: it brings what happened since the last one (at launch, say).
std::string HeadlessRuntime::refuseLine(const std::string& error) {
    return answer({{"ok", false}, {"error", error}});
}

// The time is read after the command, so a step's answer carries the time it ended at.
std::string HeadlessRuntime::answer(json answer) {
    answer["t"] = time();
    answer["events"] = takeEvents();
    return oneLine(answer);
}

json HeadlessRuntime::run(const Command& command) {
    // The answer starts as a success; a branch that fails replaces it as a whole. There is no
    // final else, so a new command type without a branch would be answered with ok and do nothing.
    json answer = {{"ok", true}};
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, cmd::Step>) {
                if (options_.realTime)
                    answer = {{"ok", false},
                              {"error", "step is refused: this run is on real time, frames come by themselves"}};
                else
                    step(c.seconds);
            } else if constexpr (std::is_same_v<C, cmd::Touch>) {
                touch(c.phase, c.x, c.y);
            } else if constexpr (std::is_same_v<C, cmd::Key>) {
                backKey(c.pressed);
            } else if constexpr (std::is_same_v<C, cmd::Lifecycle>) {
                c.background ? background() : foreground();
            } else if constexpr (std::is_same_v<C, cmd::Host>) {
                // The two setters below do nothing without a host, so the error set here stands.
                if (!options_.host)
                    answer = {{"ok", false}, {"error", "this run has no host side to answer for"}};
                if (c.boardChooser) setBoardChooser(*c.boardChooser);
                if (c.review) setReview(*c.review);
            } else if constexpr (std::is_same_v<C, cmd::Tree>) {
                answer["tree"] = tree();
            } else if constexpr (std::is_same_v<C, cmd::Screenshot>) {
                std::string error;
                if (!screenshot(c.path, error)) answer = {{"ok", false}, {"error", error}};
            } else if constexpr (std::is_same_v<C, cmd::Quit>) {
                quit();
            }
        },
        command);
    return answer;
}

// The time and type are written last and win over fields of the same name.
void HeadlessRuntime::record(const char* type, json fields) {
    fields["t"] = time();
    fields["type"] = type;
    // On real time events may pile up with nobody asking for them, so at the limit the oldest
    // quarter goes. Dropping many at once avoids moving the whole list for every new event. On
    // virtual time nothing is dropped.
    if (options_.realTime && events_.size() >= kMostHeldEvents)
        events_.erase(events_.begin(), events_.begin() + kMostHeldEvents / 4);
    events_.push_back(std::move(fields));
}

void HeadlessRuntime::onScene(eng::Scene* scene) { record("scene", {{"class", sceneClass(scene)}}); }

void HeadlessRuntime::sfx(const std::string& file, bool loop, int id, float pitch, float pan,
                          float gain) {
    record("sfx", {{"file", file}, {"loop", loop}, {"id", id}, {"pitch", plainNumber(pitch)},
                   {"pan", plainNumber(pan)}, {"gain", plainNumber(gain)}});
}

// The id is the one the sfx event carries, which lets a reader match the two.
void HeadlessRuntime::sfxStop(int id) { record("sfx_stop", {{"id", id}}); }

void HeadlessRuntime::sfxStopAll() { record("sfx_stop_all"); }

void HeadlessRuntime::music(const std::string& action, const std::string& file, bool loop,
                            float volume) {
    record("music", {{"action", action}, {"file", file}, {"loop", loop}, {"volume", plainNumber(volume)}});
}

void HeadlessRuntime::host(const std::string& call, const std::string& arg,
                           const std::string& result) {
    record("host", {{"call", call}, {"arg", arg}, {"result", hostResult(result)}});
}

// Writes and flushes share the type "store": a write has key and value, a flush only "flush".
void HeadlessRuntime::storeWrite(const std::string& key, const std::string& value) {
    record("store", {{"key", key}, {"value", storeValue(value)}});
}

void HeadlessRuntime::storeFlush() { record("store", {{"flush", true}}); }

void HeadlessRuntime::log(int priority, const std::string& tag, const std::string& text) {
    record("log", {{"priority", priority}, {"tag", tag}, {"text", text}});
}

// Recorded at each call, so a file reported twice appears twice.
void HeadlessRuntime::missingAsset(const std::string& file) {
    record("missing_asset", {{"file", file}});
}

}  // namespace headless
