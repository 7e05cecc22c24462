/*
 * Gives engine tests a clean engine, a scratch folder and a record of what the engine reports.
 * Set-up resets the engine and attaches the sink before the test body runs, and tear-down detaches
 * it before the sink is destroyed. Time and touches move only when a test calls the helpers, so
 * results do not depend on the real clock.
 */
#pragma once
// A fresh engine for each test, the test data folder as the asset path, and
// a sink that records what the engine reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace enginetest {

// Turns reports into text in the order they arrive, so a test can compare sequences as well as
// counts. Log lines are kept apart and do not disturb that order.
struct RecordingSink : eng::TraceSink {
    std::vector<std::string> events;  // "sfx a.mp3 loop=1 id=3", "missing x.png", ...
    // The three unnamed numbers are left out of the text, so a test cannot check them through this
    // record.
    void sfx(const std::string& file, bool loop, int id, float, float, float) override {
        events.push_back("sfx " + file + " loop=" + std::to_string(loop) + " id=" + std::to_string(id));
    }
    void sfxStop(int id) override { events.push_back("sfx_stop " + std::to_string(id)); }
    void sfxStopAll() override { events.push_back("sfx_stop_all"); }
    void music(const std::string& action, const std::string& file, bool loop, float volume) override {
        events.push_back("music " + action + " " + file + " loop=" + std::to_string(loop) +
                         " volume=" + std::to_string(volume));
    }
    void storeWrite(const std::string& key, const std::string& value) override {
        events.push_back("store " + key + "=" + value);
    }
    void storeFlush() override { events.push_back("store_flush"); }
    void missingAsset(const std::string& file) override { events.push_back("missing " + file); }
    std::vector<std::string> logs;  // "tag: text"
    void log(int, const std::string& tag, const std::string& text) override { logs.push_back(tag + ": " + text); }

    // Counts exact matches of the whole text, so the flag and id must be spelled out, as in "sfx
    // a.mp3 loop=1 id=3".
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetEngine();
        eng::setLogToStderr(false);
        eng::setTraceSink(&sink);
        eng::Assets::instance().setSearchPath({PIPFRUIT_TEST_DATA});
        eng::Assets::instance().resetReports();
        static std::atomic<int> serial{0};
        // The process id keeps test programs running side by side apart, and the serial separates
        // tests within one process. Clearing the folder first removes leftovers from an earlier
        // process that had the same id.
        folder = std::filesystem::temp_directory_path() /
                 ("pipfruit-engine-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override {
        eng::resetEngine();
        // The sink is a member of this fixture, so the engine must drop its pointer before the
        // fixture goes.
        eng::setTraceSink(nullptr);
        std::filesystem::remove_all(folder);
    }

    // A running scene to put nodes in, so they get their updates and listeners.
    static eng::Scene* runScene() {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        return scene;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(1.0f / 60);
    }
    static void touch(eng::TouchPhase phase, eng::Vec2 at) {
        eng::EventDispatcher::instance().dispatchTouch(phase, 1, at);
    }

    RecordingSink sink;
    std::filesystem::path folder;  // a private scratch folder
};

// Must equal the step that frames() passes to the main loop, since tests divide seconds by it to
// get a number of frames.
constexpr float kFrame = 1.0f / 60;

}  // namespace enginetest
