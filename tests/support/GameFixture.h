#pragma once
// Drives the real game in-process: a fresh engine, the built asset pack, a
// temporary store file, a fixed seed and clock, then the game's own launch,
// all through the headless runtime. Helpers step virtual time, tap nodes,
// find nodes in the running tree and collect the control-protocol events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameLauncher.h"
#include "app/Globals.h"
#include "backends/control/HeadlessRuntime.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "host/HostOperations.h"

namespace gametest {

using nlohmann::json;

// A local wall-clock instant in epoch seconds (the game reads local time).
// Days past the end of a month roll over, so (2026, 1, 108) is day 107.
inline double localInstant(int year, int month, int day, int hour = 10) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t));
}

struct Launch {
    eng::Size surface{1024, 768};
    double clock = localInstant(2026, 3, 2);
    uint64_t seed = 7;
    host::HostAnswers host;
    headless::ScreenshotFn screenshot;  // none: screenshots answer ok false
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> serial{0};
        storePath_ = (std::filesystem::temp_directory_path() /
                      ("pipfruit-game-" + std::to_string(::getpid()) + "-" +
                       std::to_string(serial++) + ".store"))
                         .string();
        std::filesystem::remove(storePath_);
    }

    void TearDown() override {
        runtime_.reset();
        hostSide_.reset();
        std::filesystem::remove(storePath_);
    }

    // Starts the game as a fresh process would, on the fixture's store file
    // (kept across launches, so a second launch finds the first one's record).
    void launch(const Launch& how = {}) {
        runtime_.reset();
        hostSide_.reset();
        events_.clear();
        eng::resetEngine();
        resetGlobals();
        eng::Assets::instance().setSearchPath({PIPFRUIT_PACK_DIR});
        eng::Store::instance().open(storePath_);
        headless::RuntimeOptions options;
        options.launch = [] {
            gameStartEntry();
            gameLauncher()->applicationDidFinishLaunching();
        };
        options.background = [] { gameLauncher()->applicationDidEnterBackground(); };
        options.foreground = [] { gameLauncher()->applicationWillEnterForeground(); };
        options.surface = how.surface;
        options.clock = how.clock;
        options.seed = how.seed;
        hostSide_ = std::make_unique<host::HostOperations>(how.host);
        options.host = hostSide_.get();
        options.screenshot = how.screenshot;
        runtime_ = std::make_unique<headless::HeadlessRuntime>(options);
    }

    // Writes store values before a launch, as an earlier run would have left them.
    void prepareStore(const std::function<void(eng::Store&)>& write) {
        eng::Store& store = eng::Store::instance();
        store.reset();
        store.open(storePath_);
        write(store);
        ASSERT_TRUE(store.flush());
        store.reset();
    }

    headless::HeadlessRuntime& runtime() { return *runtime_; }
    double now() const { return runtime_->time(); }
    void step(double seconds) { runtime_->step(seconds); }
    // Steps until the virtual time reaches `t` seconds after launch.
    void stepTo(double t) {
        if (t > now()) step(t - now());
    }

    // --- input ------------------------------------------------------------
    void tapAt(eng::Vec2 p) {
        runtime_->touch(eng::TouchPhase::Began, p.x, p.y);
        runtime_->touch(eng::TouchPhase::Ended, p.x, p.y);
    }
    static eng::Vec2 centre(const eng::Rect& r) { return {r.midX(), r.midY()}; }
    void tap(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(centre(node->worldBox()));
    }

    // --- the running tree ---------------------------------------------------
    static eng::Scene* scene() { return eng::Director::instance().runningScene(); }
    // The game layer under the running scene.
    static eng::Node* layer() {
        eng::Scene* s = scene();
        return s && !s->children().empty() ? s->children().front() : nullptr;
    }
    static std::string layerClass() {
        const eng::Node* l = layer();
        return l ? l->className() : std::string();
    }
    static void collect(eng::Node* node, const std::function<bool(const eng::Node&)>& match,
                        std::vector<eng::Node*>& out) {
        if (match(*node)) out.push_back(node);
        for (eng::Node* child : node->children()) collect(child, match, out);
    }
    static std::vector<eng::Node*> findAll(const std::function<bool(const eng::Node&)>& match) {
        std::vector<eng::Node*> out;
        if (eng::Scene* s = scene()) collect(s, match, out);
        return out;
    }
    static std::vector<eng::Node*> findAllByFile(const std::string& file) {
        return findAll([&](const eng::Node& n) { return n.file() == file; });
    }
    // The first node (in drawing order) showing `file`; nullptr when none does.
    static eng::Node* findByFile(const std::string& file) {
        auto all = findAllByFile(file);
        return all.empty() ? nullptr : all.front();
    }
    static eng::Node* findByClass(const std::string& name) {
        auto all = findAll([&](const eng::Node& n) { return n.className() == name; });
        return all.empty() ? nullptr : all.front();
    }

    // --- events -------------------------------------------------------------
    // Every event since the launch (or the last clearEvents), in order.
    const std::vector<json>& events() {
        for (json& e : runtime_->takeEvents()) events_.push_back(std::move(e));
        return events_;
    }
    void clearEvents() {
        events();
        events_.clear();
    }
    std::vector<json> eventsWhere(const std::function<bool(const json&)>& match) {
        std::vector<json> out;
        for (const json& e : events())
            if (match(e)) out.push_back(e);
        return out;
    }
    std::vector<json> eventsOfType(const std::string& type) {
        return eventsWhere([&](const json& e) { return e.value("type", "") == type; });
    }
    std::vector<json> sfx(const std::string& file) {
        return eventsWhere([&](const json& e) {
            return e.value("type", "") == "sfx" && e.value("file", "") == file;
        });
    }
    std::vector<json> hostCalls(const std::string& call) {
        return eventsWhere([&](const json& e) {
            return e.value("type", "") == "host" && e.value("call", "") == call;
        });
    }
    // The names the game has sent to the host's analytics, in order.
    std::vector<std::string> loggedEvents() {
        std::vector<std::string> names;
        for (const json& e : hostCalls("logEvent")) names.push_back(e["arg"]);
        return names;
    }
    std::vector<json> sfxStartingWith(const std::string& prefix) {
        return eventsWhere([&](const json& e) {
            return e.value("type", "") == "sfx" && e.value("file", "").rfind(prefix, 0) == 0;
        });
    }

    const std::string& storePath() const { return storePath_; }

    // One frame of slack on any timing.
    static constexpr double kFrame = 1.0 / 60;

private:
    std::string storePath_;
    std::unique_ptr<host::HostOperations> hostSide_;  // outlives the runtime that asks it
    std::unique_ptr<headless::HeadlessRuntime> runtime_;
    std::vector<json> events_;
};

}  // namespace gametest
