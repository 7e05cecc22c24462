/*
 * Plays the game with random touches, key presses and trips to the background, and reports what
 * goes wrong. run() takes one input at a time from plan_, which planGesture() refills with a whole
 * gesture when it is empty; send() delivers the input and watch() then reads the trace events and
 * checks the running scene. The random choices are drawn from one generator, so adding, removing
 * or reordering a draw changes what a given seed plays. Time passes only through step inputs,
 * which do not count as events.
 */
#include "backends/headless/Monkey.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Store.h"

namespace headless {
namespace {

using Kind = MonkeyInput::Kind;
using eng::TouchPhase;

constexpr float kDesignWidth = 1024, kDesignHeight = 768;
// Fingers land this far off the design area too: bezels, drags off the edge.
constexpr float kMarginX = 128, kMarginY = 96;
// The rare wild touch lies up to this far from the origin on either axis.
constexpr float kFarAway = 1e6f;
constexpr int kMostFingers = 3;
// A wobbly finger: a drag strays this far from the straight line.
constexpr float kJitter = 8;
// Without a given instant every run starts here, so a seed repeats on any day.
constexpr double kLaunchClock = 1767603600;  // 2026-01-05T09:00:00Z
// A bot reads the tree now and then; so does the monkey, to run the dump on
// every kind of screen state.
constexpr unsigned long long kTreeEvery = 4096;
constexpr std::size_t kMostFailures = 50;
// The share of visits on which the monkey avoids known ways out for a while, so that a screen also
// gets long stays.
constexpr double kDwellChance = 0.3;

// Frame counts, as closed ranges.
struct Span { int lo, hi; };
constexpr Span kTapHold{1, 12};
constexpr Span kMoveGap{0, 2};
constexpr Span kDragMoves{2, 40};
constexpr Span kLongDragMoves{40, 150};
constexpr Span kFingerStagger{0, 3};
constexpr Span kBackHold{0, 6};
constexpr Span kHammerPresses{3, 10};
constexpr Span kAway{0, 120};        // time spent in the background
constexpr Span kIdle{30, 240};       // hands off: animations end, rounds move on
constexpr Span kAfterGesture{0, 20};
constexpr Span kDwellEvents{500, 4000};

enum class Gesture { HotTap, AnyTap, HotDrag, AnyDrag, Fingers, Back, BackHammer, Lifecycle, Idle, HostFlip };

struct Weighted { Gesture gesture; int weight; };
// Mostly taps and drags on what the screen shows, as a child plays.
constexpr std::array<Weighted, 10> kGestures{{
    {Gesture::HotTap, 34},
    {Gesture::AnyTap, 10},
    {Gesture::HotDrag, 18},
    {Gesture::AnyDrag, 5},
    {Gesture::Fingers, 8},
    {Gesture::Back, 7},
    {Gesture::BackHammer, 2},
    {Gesture::Lifecycle, 3},
    {Gesture::Idle, 12},
    {Gesture::HostFlip, 1},
}};

// Weights are relative, and the total is worked out here so that one can change without touching
// the others. As listed they add up to 100, so each reads as a percentage.
constexpr int totalWeight() {
    int sum = 0;
    for (const Weighted& w : kGestures) sum += w.weight;
    return sum;
}

eng::Vec2 lerp(eng::Vec2 a, eng::Vec2 b, float f) { return a + (b - a) * f; }

// What a finger aims at: sprites, buttons and characters.
bool touchable(const eng::Node& node) {
    const eng::NodeType type = node.type();
    return type == eng::NodeType::Sprite || type == eng::NodeType::Button || type == eng::NodeType::Skeleton;
}

bool onScreen(eng::Vec2 p) { return p.x >= 0 && p.x <= kDesignWidth && p.y >= 0 && p.y <= kDesignHeight; }

// A child touches what it sees: visible things whose centre is on the screen
// (a chooser's tiles scrolled away are reached by dragging first).
template <class Spot>
void collectHotSpots(const eng::Node& node, std::vector<Spot>& out) {
    // Stops at a hidden node, since its children do not show either. Nodes that are not touchable
    // themselves are still searched for children that are.
    if (!node.isVisible()) return;
    if (touchable(node)) {
        const eng::Rect box = node.worldBox();
        if (onScreen({box.midX(), box.midY()})) out.push_back({box, node.file()});
    }
    for (const eng::Node* child : node.children()) collectHotSpots(*child, out);
}

// A burst that has had its say: inactive, with no particles left.
bool spentEmitter(const eng::Node& node) {
    // An emitter with children does not count as spent, because liveNodes() skips a spent one
    // without looking below it.
    if (node.type() != eng::NodeType::Particle || !node.children().empty()) return false;
    const auto& emitter = static_cast<const eng::ParticleEmitter&>(node);
    return !emitter.isActive() && emitter.particles().empty();
}

// The nodes that still do something. The game leaves spent bursts where they
// fired (a chooser adds one for every tap on a tile), so those do not count
// towards growth.
std::size_t liveNodes(const eng::Node& node) {
    std::size_t count = 1;
    for (const eng::Node* child : node.children())
        if (!spentEmitter(*child)) count += liveNodes(*child);
    return count;
}

// Spent bursts need no exception here, as they hold no particles.
std::size_t liveParticles(const eng::Node& node) {
    std::size_t count = 0;
    if (node.type() == eng::NodeType::Particle)
        count = static_cast<const eng::ParticleEmitter&>(node).particles().size();
    for (const eng::Node* child : node.children()) count += liveParticles(*child);
    return count;
}

std::string named(const std::string& className) {
    return className.empty() ? "(a scene without a class)" : className;
}

}  // namespace

// The chooser flag starts from the host's present answer, so the first flip is a real change.
Monkey::Monkey(HeadlessRuntime& runtime, uint64_t seed)
    : runtime_(runtime), random_(seed), boardChooser_(runtime.hostAnswers().boardChooser) {
    report_.seed = seed;
}

// --- choosing -------------------------------------------------------------------

uint64_t Monkey::below(uint64_t n) { return n ? random_() % n : 0; }

// Keeps the top 53 bits of a 64-bit draw, as many as a double holds exactly, and scales them by 2
// to the power of -53. The result runs from 0 up to but not including 1.
double Monkey::real() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

// Both ends are included: between(1, 12) adds a draw from 0 to 11 to 1. lo must not exceed hi, or
// the unsigned span wraps round.
int Monkey::between(int lo, int hi) {
    return lo + static_cast<int>(below(static_cast<uint64_t>(hi - lo) + 1));
}

eng::Vec2 Monkey::anywhere() {
    const double pick = real();
    // Eighty-five points in a hundred fall on the design area widened by its margins, so x runs
    // from -128 to 1152. The next ten favour the edges, and the last five go far away.
    if (pick < 0.85) {
        return {static_cast<float>(-kMarginX + real() * (kDesignWidth + 2 * kMarginX)),
                static_cast<float>(-kMarginY + real() * (kDesignHeight + 2 * kMarginY))};
    }
    if (pick < 0.95) {  // exactly on an edge or a corner of the design area
        const float x = chance(0.5) ? static_cast<float>(real() * kDesignWidth)
                                    : (chance(0.5) ? 0 : kDesignWidth);
        const float y = chance(0.5) ? static_cast<float>(real() * kDesignHeight)
                                    : (chance(0.5) ? 0 : kDesignHeight);
        return {x, y};
    }
    return {static_cast<float>((2 * real() - 1) * kFarAway),
            static_cast<float>((2 * real() - 1) * kFarAway)};
}

std::vector<Monkey::HotSpot> Monkey::hotSpots() const {
    std::vector<HotSpot> spots;
    if (const eng::Scene* scene = eng::Director::instance().runningScene())
        collectHotSpots(*scene, spots);
    const auto exits = exits_.find(visitClass_);
    // A visit without a dwell has dwellUntil_ at 0, which no event count is below, so then the
    // spots are left as they are.
    if (report_.events < dwellUntil_ && exits != exits_.end()) {
        // Exits are known by picture file, so every spot that shows the same file is left out with
        // the one that was touched.
        std::erase_if(spots, [&exits](const HotSpot& spot) { return exits->second.count(spot.file) > 0; });
    }
    return spots;
}

eng::Vec2 Monkey::hotSpotOrAnywhere() {
    const std::vector<HotSpot> spots = hotSpots();
    // Even with spots to aim at, 15 touches in 100 go anywhere. With no spots the second draw is
    // not made at all.
    if (spots.empty() || chance(0.15)) return anywhere();
    const HotSpot& spot = spots[below(spots.size())];
    // Only the first spot of a gesture is kept, as that is where the finger went down; the target
    // of a drag does not replace it. startVisit() reads it if the screen changes.
    if (gestureSpot_.empty()) gestureSpot_ = spot.file;
    const eng::Rect& box = spot.box;
    if (chance(0.75)) return {box.midX(), box.midY()};
    return {static_cast<float>(box.minX() + real() * box.size.width),
            static_cast<float>(box.minY() + real() * box.size.height)};
}

// --- planning: each gesture lifts every finger it puts down ---------------------------

void Monkey::planTouch(TouchPhase phase, int finger, eng::Vec2 at) {
    MonkeyInput input;
    input.kind = Kind::Touch;
    input.phase = phase;
    input.finger = finger;
    input.at = at;
    plan_.push_back(input);
}

void Monkey::planStep(int frames) {
    // A wait of no frames adds nothing, so the inputs on either side of it arrive in the same
    // frame.
    if (frames <= 0) return;
    MonkeyInput input;
    input.kind = Kind::Step;
    input.frames = frames;
    plan_.push_back(input);
}

void Monkey::planTap(eng::Vec2 at) {
    planTouch(TouchPhase::Began, 0, at);
    planStep(between(kTapHold.lo, kTapHold.hi));
    // One tap in twenty ends in a cancel, so that path of the game's touch handling runs too.
    planTouch(chance(0.95) ? TouchPhase::Ended : TouchPhase::Cancelled, 0, at);
}

void Monkey::planDrag(eng::Vec2 from, eng::Vec2 to, int moves) {
    planTouch(TouchPhase::Began, 0, from);
    for (int i = 1; i <= moves; ++i) {
        planStep(between(kMoveGap.lo, kMoveGap.hi));
        const eng::Vec2 wobble{static_cast<float>((2 * real() - 1) * kJitter),
                               static_cast<float>((2 * real() - 1) * kJitter)};
        // With 4 moves the points lie at 0.25, 0.5, 0.75 and 1 of the way, each with its own
        // wobble. The lift that follows is exactly at the target.
        planTouch(TouchPhase::Moved, 0, lerp(from, to, float(i) / float(moves)) + wobble);
    }
    planStep(between(kMoveGap.lo, kMoveGap.hi));
    planTouch(chance(0.9) ? TouchPhase::Ended : TouchPhase::Cancelled, 0, to);
}

void Monkey::planFingers() {
    const int count = between(2, kMostFingers);
    std::vector<eng::Vec2> at;
    for (int finger = 0; finger < count; ++finger) {
        at.push_back(hotSpotOrAnywhere());
        planTouch(TouchPhase::Began, finger, at.back());
        planStep(between(kFingerStagger.lo, kFingerStagger.hi));
    }
    const int rounds = between(0, 20);
    for (int round = 0; round < rounds; ++round) {
        for (int finger = 0; finger < count; ++finger) {
            // Each move starts from the finger's last position, so the fingers wander by up to 32
            // units per axis and round, while a drag's wobble never adds up.
            at[finger] = at[finger] + eng::Vec2{static_cast<float>((2 * real() - 1) * 4 * kJitter),
                                                static_cast<float>((2 * real() - 1) * 4 * kJitter)};
            planTouch(TouchPhase::Moved, finger, at[finger]);
        }
        planStep(between(kMoveGap.lo, kMoveGap.hi));
    }
    // Lifted in any order: the first finger down need not be the first up.
    std::vector<int> order;
    for (int finger = 0; finger < count; ++finger) order.push_back(finger);
    // A Fisher-Yates shuffle drawn through below(), so the seed alone decides the order;
    // std::shuffle may give different orders with different standard libraries.
    for (int i = count - 1; i > 0; --i) std::swap(order[i], order[below(i + 1)]);
    for (int finger : order) {
        planTouch(chance(0.85) ? TouchPhase::Ended : TouchPhase::Cancelled, finger, at[finger]);
        planStep(between(kFingerStagger.lo, kFingerStagger.hi));
    }
}

void Monkey::planBackKey(int presses) {
    for (int i = 0; i < presses; ++i) {
        MonkeyInput key;
        key.kind = Kind::Key;
        key.on = true;
        plan_.push_back(key);
        // Repeated presses are held and spaced by 0 to 2 frames. A single press is held for up to
        // 6, and its closing wait of 0 adds no step.
        planStep(presses > 1 ? between(kMoveGap.lo, kMoveGap.hi) : between(kBackHold.lo, kBackHold.hi));
        key.on = false;
        plan_.push_back(key);
        planStep(presses > 1 ? between(kMoveGap.lo, kMoveGap.hi) : 0);
    }
}

void Monkey::planLifecycle() {
    if (chance(0.4)) {
        // Sent away mid-drag: the finger never lifts for the game, the
        // backend cancels it, as the window backend does.
        const eng::Vec2 from = hotSpotOrAnywhere();
        planTouch(TouchPhase::Began, 0, from);
        planStep(between(kMoveGap.lo, kMoveGap.hi));
        planTouch(TouchPhase::Moved, 0, from + eng::Vec2{kJitter, -kJitter});
        planTouch(TouchPhase::Cancelled, 0, from + eng::Vec2{kJitter, -kJitter});
    }
    MonkeyInput away;
    away.kind = Kind::Background;
    plan_.push_back(away);
    // Only time passes between the two, so the game is always brought back before the next gesture
    // is planned.
    planStep(between(kAway.lo, kAway.hi));
    away.kind = Kind::Foreground;
    plan_.push_back(away);
}

void Monkey::planGesture() {
    int pick = static_cast<int>(below(totalWeight()));
    Gesture gesture = kGestures.back().gesture;
    for (const Weighted& w : kGestures) {
        // Walks the table, taking off each weight passed. A pick of 40 is past HotTap's 34, which
        // leaves 6, and that is below AnyTap's 10, so AnyTap is chosen.
        if (pick < w.weight) {
            gesture = w.gesture;
            break;
        }
        pick -= w.weight;
    }
    const bool dwelling = report_.events < dwellUntil_;
    // The back key can leave the screen, so while dwelling it is replaced by a tap, whose spots
    // leave out the known exits.
    if (dwelling && (gesture == Gesture::Back || gesture == Gesture::BackHammer)) gesture = Gesture::HotTap;
    // Cleared at planning time and then kept while the gesture's inputs are sent, so a screen
    // change during them can still be traced to the spot.
    gestureSpot_.clear();
    switch (gesture) {
        case Gesture::HotTap: planTap(hotSpotOrAnywhere()); break;
        case Gesture::AnyTap: planTap(anywhere()); break;
        case Gesture::HotDrag: {
            // Start, target and length are drawn in separate statements, which fixes their order.
            // The start has to come first, because the first spot chosen is recorded as the
            // gesture's.
            const eng::Vec2 from = hotSpotOrAnywhere();
            const eng::Vec2 to = chance(0.5) ? hotSpotOrAnywhere() : anywhere();
            const Span moves = chance(0.2) ? kLongDragMoves : kDragMoves;
            planDrag(from, to, between(moves.lo, moves.hi));
            break;
        }
        case Gesture::AnyDrag: {
            const eng::Vec2 from = anywhere();
            planDrag(from, anywhere(), between(kDragMoves.lo, kDragMoves.hi));
            break;
        }
        case Gesture::Fingers: planFingers(); break;
        case Gesture::Back: planBackKey(1); break;
        case Gesture::BackHammer: planBackKey(between(kHammerPresses.lo, kHammerPresses.hi)); break;
        case Gesture::Lifecycle: planLifecycle(); break;
        case Gesture::Idle: planStep(between(kIdle.lo, kIdle.hi)); break;
        case Gesture::HostFlip: {
            // Both choosers get their turn: the host's answer changes now and then.
            boardChooser_ = !boardChooser_;
            MonkeyInput flip;
            flip.kind = Kind::BoardChooser;
            flip.on = boardChooser_;
            plan_.push_back(flip);
            break;
        }
    }
    // A rest of up to 20 frames gives the game time to react before the next gesture aims at what
    // it shows.
    planStep(between(kAfterGesture.lo, kAfterGesture.hi));
}

// --- doing and watching ------------------------------------------------------------

void Monkey::send(const MonkeyInput& input) {
    // The observer is told before the input is delivered, so an input that makes the game throw
    // has already been passed on.
    if (observer_) observer_(input);
    switch (input.kind) {
        case Kind::Touch:
            eng::EventDispatcher::instance().dispatchTouch(input.phase, input.finger, input.at);
            break;
        case Kind::Key: runtime_.backKey(input.on); break;
        case Kind::Background: runtime_.background(); break;
        case Kind::Foreground: runtime_.foreground(); break;
        case Kind::BoardChooser: runtime_.setBoardChooser(input.on); break;
        case Kind::Step: runtime_.step(double(input.frames) / HeadlessRuntime::kFramesPerSecond); break;
    }
    // Counted after delivery, and steps are left out, so the event budget of run() measures inputs
    // and not waiting time.
    if (input.kind != Kind::Step) ++report_.events;
}

void Monkey::fail(const std::string& what) {
    // Failures past the limit are dropped, which bounds the report. The event number in front
    // tells how far into the run each one was noticed.
    if (report_.failures.size() < kMostFailures)
        report_.failures.push_back("event " + std::to_string(report_.events) + ": " + what);
}

// The exit is filed under visitClass_ while that still names the screen being left, so this must
// come before the new name is stored. The first visit has no screen before it and records none.
void Monkey::startVisit(const std::string& className) {
    // What the gesture under way began on is a way out of the screen it left.
    if (report_.visits > 0 && !gestureSpot_.empty()) exits_[visitClass_].insert(gestureSpot_);
    ++report_.visits;
    visitClass_ = className;
    ++report_.visitsByClass[visitClass_];
    visitStart_ = report_.events;
    // With both records emptied, the next growth check takes the new screen's own counts as its
    // baseline.
    nodes_ = {};
    particles_ = {};
    // On a dwell the end lies 500 to 4000 events ahead; otherwise 0 means the monkey may leave at
    // once.
    dwellUntil_ = chance(kDwellChance) ? report_.events + between(kDwellEvents.lo, kDwellEvents.hi) : 0;
}

void Monkey::readEvents() {
    // Gathered first and given an owner after the whole batch is read, when report_.visits
    // includes any screen change among these events.
    std::vector<int> loopsStarted;
    for (const nlohmann::json& event : runtime_.takeEvents()) {
        const std::string& type = event.at("type").get_ref<const std::string&>();
        if (type == "scene") {
            startVisit(event.at("class").get<std::string>());
        } else if (type == "sfx" && event.at("loop").get<bool>()) {
            loopsStarted.push_back(event.at("id").get<int>());
        } else if (type == "touch_enabled") {
            if (event.at("value").get<bool>()) {
                inputOffSince_ = -1;
                inputOffFlagged_ = false;
            } else if (inputOffSince_ < 0) {
                // Only the first switch-off sets the time; repeated ones do not restart the wait.
                // A negative value means that input is on.
                inputOffSince_ = event.at("t").get<double>();
            }
        }
    }
    // A loop started in the same input as a change of screen, or while one
    // is pending, may be the incoming screen's set-up at work: it counts as
    // that screen's. Should the leaving screen have started it and never
    // stop it, the next change of screen shows it all the same.
    const unsigned long long owner = report_.visits + (eng::Director::instance().hasPendingScene() ? 1 : 0);
    // With three visits so far and a scene pending, the owner is 4. checkLoops() then accepts the
    // loop during the fourth visit and reports it if it still plays in the fifth.
    for (int id : loopsStarted) loopVisit_[id] = owner;
}

// The first call of a visit only stores the baseline. After that the count fails in one of two
// ways: by rising through enough samples in a row, or by exceeding the baseline times a factor
// plus the slack. Each record fails at most once per visit.
void Monkey::checkGrowth(Growth& growth, std::size_t count, std::size_t slack, const char* what) {
    if (!growth.measured) {
        growth.measured = true;
        growth.built = growth.highest = count;
        return;
    }
    if (growth.flagged) return;
    const unsigned long long into = report_.events - visitStart_;
    // Steps leave the event count as it is, so without lastSample the same event could be sampled
    // several times and look like a steady rise.
    if (into > 0 && into % kSampleEvents == 0 && growth.lastSample != report_.events) {
        growth.lastSample = report_.events;
        // Compared with the highest sample before that is updated below. From a baseline of 10,
        // samples of 12, 15 and 15 give 1, 2 and then 0, because a sample that sets no new high
        // ends the run.
        growth.rising = count > growth.highest ? growth.rising + 1 : 0;
        growth.highest = std::max(growth.highest, count);
    }
    if (growth.rising < kRisingSamples && count <= growth.built * kGrowthFactor + slack) return;
    growth.flagged = true;
    fail(named(visitClass_) + " keeps growing: " + std::to_string(count) + " " + what + ", from " +
         std::to_string(growth.built) + " at its first frame");
}

void Monkey::checkLoops() {
    const std::vector<eng::Audio::Loop>& playing = eng::Audio::instance().playingLoops();
    for (const eng::Audio::Loop& loop : playing) {
        const auto started = loopVisit_.find(loop.id);
        // Loops with no recorded start are skipped, and so are those that belong to the present
        // visit or to one still to come.
        if (started == loopVisit_.end() || started->second >= report_.visits) continue;
        // insert() reports whether the id is new, so a loop that plays on for many events is
        // reported once.
        if (!loopsFlagged_.insert(loop.id).second) continue;
        fail("looping sound '" + loop.file + "' (id " + std::to_string(loop.id) + ") started on " +
             named(loop.scene) + " still plays on " + named(visitClass_));
    }
    // Stopped loops need no memory.
    std::erase_if(loopVisit_, [&playing](const auto& entry) {
        return std::none_of(playing.begin(), playing.end(),
                            [&entry](const eng::Audio::Loop& loop) { return loop.id == entry.first; });
    });
}

void Monkey::checkInputOff() {
    // Measured in the runtime's own time, and reported once until input is switched on again, when
    // readEvents() clears the flag.
    if (inputOffSince_ < 0 || inputOffFlagged_ || runtime_.time() - inputOffSince_ <= kLongestInputOff) return;
    inputOffFlagged_ = true;
    std::ostringstream since;
    since << std::fixed << std::setprecision(2) << inputOffSince_;
    fail("input switched off at " + since.str() + " s and still off on " + named(visitClass_));
}

void Monkey::watch() {
    // Events come first, so that a change of screen resets the baselines and the class name before
    // the checks below use them.
    readEvents();
    const eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) {
        fail("no scene is running");
        // Ends the loop in run(), since without a scene there is nothing left to check.
        stopped_ = true;
        return;
    }
    // The peak is taken from subtreeCount(), while the growth check uses liveNodes(), which leaves
    // out spent bursts, so the two figures can differ.
    const std::size_t count = scene->subtreeCount();
    if (count > report_.peakNodes) {
        report_.peakNodes = count;
        report_.peakClass = visitClass_;
    }
    checkGrowth(nodes_, liveNodes(*scene), kGrowthSlack, "nodes");
    const std::size_t particles = liveParticles(*scene);
    if (particles > report_.peakParticles) {
        report_.peakParticles = particles;
        report_.peakParticlesClass = visitClass_;
    }
    checkGrowth(particles_, particles, kParticleSlack, "live particles");
    checkLoops();
    checkInputOff();
    // The dump's result is not used; the call is there to run it, and an exception from it is
    // caught in run().
    if (++watches_ % kTreeEvery == 0) runtime_.tree();
}

MonkeyReport Monkey::run(unsigned long long events) {
    try {
        // Watching once before the first input reads the events left by the launch and measures
        // the first screen before anything has touched it.
        watch();
        while (!stopped_ && report_.events < events) {
            // Every gesture plans at least one input, so front() has something to return
            // afterwards.
            if (plan_.empty()) planGesture();
            const MonkeyInput next = plan_.front();
            plan_.pop_front();
            send(next);
            watch();
        }
    } catch (const std::exception& e) {
        // An exception ends the run but is kept as a failure, and the figures below are still
        // filled in, so the caller gets a complete report.
        fail(std::string("exception: ") + e.what());
    } catch (...) {
        fail("exception of an unknown type");
    }
    report_.loopsPlaying = eng::Audio::instance().playingLoops().size();
    report_.seconds = runtime_.time();
    return report_;
}

// --- the program's run ------------------------------------------------------------

void printReport(const MonkeyReport& report, std::ostream& out) {
    out << "monkey: seed " << report.seed << ", " << report.events << " events, "
        << report.seconds << " s of virtual time\n";
    out << "screens visited: " << report.visits;
    // Opens the bracket before the first class and becomes a comma after it, as in "3 (Menu 2,
    // Board 1)". Without classes neither bracket is printed.
    const char* separator = " (";
    for (const auto& [name, count] : report.visitsByClass) {
        out << separator << named(name) << ' ' << count;
        separator = ", ";
    }
    out << (report.visitsByClass.empty() ? "\n" : ")\n");
    out << "peak node count: " << report.peakNodes << " on " << named(report.peakClass) << '\n';
    out << "peak live particles: " << report.peakParticles << " on " << named(report.peakParticlesClass)
        << '\n';
    out << "looping sounds still playing: " << report.loopsPlaying << '\n';
    out << "failures: " << report.failures.size() << '\n';
}

int runMonkey(RuntimeOptions options, unsigned long long events, bool freshStore,
              std::ostream& out, std::ostream& err) {
    if (!options.clock) options.clock = kLaunchClock;
    if (!options.seed) {
        // Without a given seed the current time in microseconds is used. The report prints it, so
        // the run can be repeated.
        options.seed = static_cast<uint64_t>(
            std::chrono::system_clock::now().time_since_epoch() / std::chrono::microseconds(1));
    }
    // Done before the runtime is built, so the launch itself already sees the reset store.
    if (freshStore) eng::Store::instance().reset();
    try {
        HeadlessRuntime runtime(options);
        Monkey monkey(runtime, *options.seed);
        const MonkeyReport report = monkey.run(events);
        printReport(report, out);
        for (const std::string& failure : report.failures) err << "monkey: " << failure << '\n';
        // The result is 0 only for a run whose report is ok; recorded failures and a launch that
        // throws both give 1.
        return report.ok() ? 0 : 1;
    } catch (const std::exception& e) {
        err << "monkey: exception at launch: " << e.what() << '\n';
    } catch (...) {
        err << "monkey: exception of an unknown type at launch\n";
    }
    return 1;
}

}  // namespace headless
