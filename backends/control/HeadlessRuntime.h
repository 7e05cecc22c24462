#pragma once
// The whole game without a window or sound device, on virtual time: frames
// of exactly 1/60 s, input dispatched at once, everything the game does
// collected as control-protocol events. Usable in-process (tests) and behind
// `pipfruit --headless --control` (one JSON line in, one JSON line out).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/control/ControlLine.h"
#include "backends/control/HostSide.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Trace.h"

namespace eng { class Scene; }

namespace headless {

// Draws the scene into a PNG at path; false with the reason in error.
using ScreenshotFn =
    std::function<bool(eng::Scene* scene, eng::Size surface, const std::string& path,
                       std::string& error)>;

struct RuntimeOptions {
    std::function<void()> launch;      // what runs at start (the game, or a test scene)
    std::function<void()> background;  // what the host sends when the app leaves
    std::function<void()> foreground;  // ... and when it returns
    ScreenshotFn screenshot;           // none: screenshots answer ok false
    eng::Size surface{1024, 768};      // device surface in pixels at launch
    std::optional<double> clock;       // wall clock at launch, epoch seconds; none: now
    std::optional<uint64_t> seed;      // none: from the launch clock
    HostSide* host = nullptr;          // the host application's answers; kept by the caller
    // A host with its own frames on real time (the browser): the clock and the
    // sound device are left as they are, frames come through frame(), and
    // `step` is refused.
    bool realTime = false;
};

// A real-time run plays on for hours with nobody asking for its events: past
// this many it keeps only the newer ones.
inline constexpr std::size_t kMostHeldEvents = 20000;

class HeadlessRuntime : private eng::TraceSink {
public:
    static constexpr int kFramesPerSecond = 60;

    explicit HeadlessRuntime(std::function<void()> launch);
    // Installs the event sink and observers, silences the sound device, sets
    // the virtual clock, seeds, registers the host operations, then launches.
    explicit HeadlessRuntime(RuntimeOptions options);
    // Uninstalls everything and resets the engine (no scene, no listeners...).
    ~HeadlessRuntime() override;
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

    // --- commands -----------------------------------------------------------
    // Runs whole frames until at least `seconds` of virtual time have passed
    // (0: none), at most kMaxStepSeconds. Negative or non-finite values are ignored.
    void step(double seconds);
    // One frame of `seconds` real time (real-time runs only).
    void frame(float seconds);
    void touch(eng::TouchPhase phase, float x, float y);
    void backKey(bool pressed);
    void background();
    void foreground();
    // False, and nothing changes, in a run without a host side.
    bool setBoardChooser(bool on);
    bool setReview(ReviewAnswer answer);
    nlohmann::json tree() const;  // null without a running scene
    bool screenshot(const std::string& path, std::string& error);
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // One control line in, the one-line JSON answer out.
    std::string handleLine(const std::string& line);
    // The answer to a line refused before it was parsed (one too long).
    std::string refuseLine(const std::string& error);

    // --- state ----------------------------------------------------------------
    double time() const {
        return options_.realTime ? elapsed_ : static_cast<double>(frames_) / kFramesPerSecond;
    }
    unsigned long long frames() const { return frames_; }
    // Events since the last answer (or take), in order, each with `t` and `type`.
    std::vector<nlohmann::json> takeEvents();
    // The host side's answers; the game's defaults in a run without one.
    const HostAnswers& hostAnswers() const;

private:
    nlohmann::json run(const Command& command);
    std::string answer(nlohmann::json answer);  // with the time and the events
    void onScene(eng::Scene* scene);
    void record(const char* type, nlohmann::json fields = nlohmann::json::object());

    // eng::TraceSink
    void sfx(const std::string& file, bool loop, int id, float pitch, float pan,
             float gain) override;
    void sfxStop(int id) override;
    void sfxStopAll() override;
    void music(const std::string& action, const std::string& file, bool loop,
               float volume) override;
    void host(const std::string& call, const std::string& arg, const std::string& result) override;
    void storeWrite(const std::string& key, const std::string& value) override;
    void storeFlush() override;
    void log(int priority, const std::string& tag, const std::string& text) override;
    void missingAsset(const std::string& file) override;

    RuntimeOptions options_;
    std::vector<nlohmann::json> events_;
    double launchClock_ = 0;
    unsigned long long frames_ = 0;
    double elapsed_ = 0;  // real-time runs
    bool quit_ = false;
};

}  // namespace headless
