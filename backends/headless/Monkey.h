#pragma once
// The monkey: random input of every kind a small child (or a phone) makes,
// fed to a headless run on virtual time, following navigation wherever it
// leads, with watch kept for the faults it can see. A seed repeats a run.
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "backends/control/HeadlessRuntime.h"
#include "engine/Geometry.h"
#include "engine/Input.h"

namespace headless {

// One thing the monkey does. Everything but Step counts as an event.
struct MonkeyInput {
    enum class Kind { Touch, Key, Background, Foreground, BoardChooser, Step };
    Kind kind = Kind::Step;
    eng::TouchPhase phase = eng::TouchPhase::Began;  // Touch
    int finger = 0;                                  // Touch
    eng::Vec2 at;                                    // Touch, design units
    bool on = false;                                 // Key: pressed; BoardChooser: the answer
    int frames = 0;                                  // Step
};

struct MonkeyReport {
    uint64_t seed = 0;
    unsigned long long events = 0;  // inputs sent
    unsigned long long visits = 0;  // scenes that ran, the first one included
    std::map<std::string, unsigned long long> visitsByClass;
    std::size_t peakNodes = 0;      // largest node count of a running scene
    std::string peakClass;
    std::size_t peakParticles = 0;  // most live particles in a running scene
    std::string peakParticlesClass;
    std::size_t loopsPlaying = 0;   // looping sounds playing at the end
    double seconds = 0;             // virtual time at the end
    std::vector<std::string> failures;
    bool ok() const { return failures.empty(); }
};

class Monkey {
public:
    // A screen may build on while it runs (rounds, bursts, sparkles), so a
    // leak is a count of live nodes (spent particle bursts left in place do
    // not count) that sets a new high at every one of kRisingSamples samples
    // in a row, taken every kSampleEvents events of one visit; or one past
    // kGrowthFactor times what the screen held at its first frame plus
    // kGrowthSlack. Live particles are watched the same way, with room for
    // the bursts of a celebration (the busiest screen holds about 1,000).
    static constexpr unsigned long long kSampleEvents = 200;
    static constexpr int kRisingSamples = 10;
    static constexpr std::size_t kGrowthFactor = 2;
    static constexpr std::size_t kGrowthSlack = 400;
    static constexpr std::size_t kParticleSlack = 2000;
    // Screens switch all input off while they animate a move; off for longer
    // than this, the child can do nothing at all, not even leave.
    static constexpr double kLongestInputOff = 60;

    // The runtime must have launched; the monkey takes its events from now on.
    Monkey(HeadlessRuntime& runtime, uint64_t seed);

    // Sees every input as it is sent (tests, replays).
    void setObserver(std::function<void(const MonkeyInput&)> fn) { observer_ = std::move(fn); }

    // Sends `events` inputs with steps of virtual time between them. Stops
    // early at an exception, which leaves the engine in no state to go on.
    MonkeyReport run(unsigned long long events);

private:
    struct HotSpot { eng::Rect box; std::string file; };

    // --- choosing ---------------------------------------------------------
    uint64_t below(uint64_t n);              // 0..n-1
    double real();                           // [0, 1)
    int between(int lo, int hi);             // closed range
    bool chance(double p) { return real() < p; }
    eng::Vec2 anywhere();
    eng::Vec2 hotSpotOrAnywhere();
    std::vector<HotSpot> hotSpots() const;

    void planGesture();
    void planTap(eng::Vec2 at);
    void planDrag(eng::Vec2 from, eng::Vec2 to, int moves);
    void planFingers();
    void planBackKey(int presses);
    void planLifecycle();
    void planStep(int frames);
    void planTouch(eng::TouchPhase phase, int finger, eng::Vec2 at);

    // --- doing and watching -----------------------------------------------
    void send(const MonkeyInput& input);
    void watch();
    void readEvents();
    void startVisit(const std::string& className);
    // One count watched over a visit: its first value, its highest sample
    // and how many samples in a row set a new high.
    struct Growth {
        bool measured = false;
        std::size_t built = 0, highest = 0;
        int rising = 0;
        unsigned long long lastSample = 0;  // event count of the last sample
        bool flagged = false;  // its growth is reported already
    };
    void checkGrowth(Growth& growth, std::size_t count, std::size_t slack, const char* what);
    void checkLoops();
    void checkInputOff();
    void fail(const std::string& what);

    HeadlessRuntime& runtime_;
    std::mt19937_64 random_;
    std::function<void(const MonkeyInput&)> observer_;
    std::deque<MonkeyInput> plan_;  // the rest of the gesture under way
    bool boardChooser_ = false;
    bool stopped_ = false;
    unsigned long long watches_ = 0;
    MonkeyReport report_;

    // Navigation: a visit either roams (leaves as soon as it finds a way
    // out) or dwells for a while, keeping off the back key and the hot spots
    // that led away from this kind of screen before, so that rounds get
    // played and slow leaks show.
    std::map<std::string, std::set<std::string>> exits_;  // class -> files tapped to leave
    std::string gestureSpot_;       // file of the hot spot the gesture under way began on
    unsigned long long dwellUntil_ = 0;  // event count; 0: roaming

    // The screen now running.
    std::string visitClass_;
    unsigned long long visitStart_ = 0;  // event count
    Growth nodes_, particles_;
    std::map<int, unsigned long long> loopVisit_;  // loop id -> the visit it belongs to
    std::set<int> loopsFlagged_;
    double inputOffSince_ = -1;     // virtual time input went off; -1: on
    bool inputOffFlagged_ = false;
};

// The `--monkey N` run of the program: launches a runtime over `options`
// (a fixed launch instant when none is given, so a seed repeats; a seed from
// the clock when none is given, printed so the run can be repeated), sends
// `events` inputs, prints the summary on `out` and each failure on `err`.
// freshStore: start from an empty store tied to no file, so the run neither
// depends on nor changes anyone's saved store. 0 when nothing failed.
int runMonkey(RuntimeOptions options, unsigned long long events, bool freshStore,
              std::ostream& out, std::ostream& err);

void printReport(const MonkeyReport& report, std::ostream& out);

}  // namespace headless
