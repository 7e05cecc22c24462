// Which files each screen of the game looks up, for the web build, which
// sends the home screen's files first and each activity's when it is next.
// Each screen runs headless on virtual time, the activities under the
// monkey, and every asset name looked up while it runs (or while it is
// built), and every picture its frames would draw, is written as a line "<screen class>\t<file>", the home screen
// first, then the choosers, then the activities in their order.
// Usage: pipfruit_screen_files PACK_FOLDER OUT_FILE
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/ActivityIndex.h"
#include "app/GameLauncher.h"
#include "app/Globals.h"
#include "backends/control/HeadlessRuntime.h"
#include "backends/draw/ScenePictures.h"
#include "backends/headless/Monkey.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Pictures.h"
#include "engine/Store.h"
#include "host/HostOperations.h"
#include "screens/Navigation.h"

namespace {

constexpr double kLaunchClock = 1772445600;  // a fixed morning, so every run is the same
constexpr uint64_t kSeed = 1;
constexpr double kHomeSeconds = 8;      // the title, the animals' first moves, the music
constexpr double kChooserSeconds = 6;   // the strip gliding in
constexpr unsigned long long kActivityEvents = 20000;  // rounds of play
constexpr unsigned long long kMenuEvents = 300;       // taps on the animals, the tiles

// The running scene's class, or its first child's that has one.
std::string runningClass() {
    const eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return {};
    if (std::string name = scene->className(); !name.empty()) return name;
    for (const eng::Node* child : scene->children())
        if (std::string name = child->className(); !name.empty()) return name;
    return {};
}

struct Recording {
    std::vector<std::string> order;                     // screens in the order first seen
    std::map<std::string, std::set<std::string>> files; // screen -> files
    std::string screen;   // where lookups go now; empty: nowhere
    bool building = false;  // the screen is being built: lookups count whatever runs
    std::string next;     // the screen built to come next, until it runs

    void add(const std::string& file) {
        const std::string owner = next.empty() ? runningClass() : next;
        if (screen.empty() || (!building && owner != screen)) return;
        if (!files.count(screen)) order.push_back(screen);
        files[screen].insert(file);
    }
};

class Run {
public:
    Run(const std::string& pack, bool boardChooser, Recording& r) {
        eng::resetEngine();  // before the host registers its answers, and the observer
        resetGlobals();
        eng::Assets::instance().setLookupObserver([&r](const std::string& file) { r.add(file); });
        host_ = std::make_unique<host::HostOperations>(host::HostAnswers{boardChooser, {}});
        eng::Assets::instance().setSearchPath({pack});
        eng::Store::instance().reset();  // a fresh store tied to no file
        headless::RuntimeOptions options;
        options.launch = [] {
            gameStartEntry();
            gameLauncher()->applicationDidFinishLaunching();
        };
        options.clock = kLaunchClock;
        options.seed = kSeed;
        options.host = host_.get();
        runtime_ = std::make_unique<headless::HeadlessRuntime>(options);
    }
    headless::HeadlessRuntime& runtime() { return *runtime_; }
    // What each frame would draw counts as looked up: a headless run draws nothing.
    // A screen built in another's frames counts its lookups as its own.
    void drawInto(Recording& r) {
        eng::Director::instance().setFilesCheck([&r](const std::string& screen) {
            r.next = screen;
            return true;
        });
        eng::Director::instance().setDrawer([&r](eng::Scene* scene) {
            if (runningClass() == r.next) r.next.clear();
            const win::ScenePictures files = win::scenePictures(scene);
            for (const auto* list : {&files.drawn, &files.stamped})
                for (const std::string& file : *list) r.add(file);
        });
    }

private:
    std::unique_ptr<host::HostOperations> host_;  // outlives the runtime that asks it
    std::unique_ptr<headless::HeadlessRuntime> runtime_;
};

void recordHome(const std::string& pack, Recording& r) {
    r.screen = "MainScreen";
    r.building = true;  // launched, the home screen is built before it runs
    Run run(pack, false, r);
    r.building = false;
    run.drawInto(r);
    run.runtime().step(kHomeSeconds);
    headless::Monkey(run.runtime(), kSeed).run(kMenuEvents);
}

void recordChooser(const std::string& pack, bool board, Recording& r) {
    Run run(pack, board, r);
    run.runtime().step(1);
    r.screen = board ? "LevelScreen3" : "SubLevel2";
    r.building = true;
    eng::Scene* chooser = createChooserScene();
    r.building = false;
    eng::Director::instance().replaceScene(chooser);
    run.drawInto(r);
    run.runtime().step(kChooserSeconds);
    headless::Monkey(run.runtime(), kSeed).run(kMenuEvents);
}

void recordActivity(const std::string& pack, int index, Recording& r) {
    Run run(pack, false, r);
    run.runtime().step(1);
    r.screen = activityEntry(index)->className;
    r.building = true;
    openActivity(index);
    r.building = false;
    run.drawInto(r);
    run.runtime().step(1);
    headless::Monkey(run.runtime(), kSeed + index).run(kActivityEvents);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pipfruit_screen_files PACK_FOLDER OUT_FILE\n";
        return 2;
    }
    const std::string pack = argv[1];
    Recording recording;
    recordHome(pack, recording);
    recordChooser(pack, false, recording);
    recordChooser(pack, true, recording);
    for (int index = 1; index <= kActivityCount; ++index) {
        if (activityEntry(index) && activityEntry(index)->factory) recordActivity(pack, index, recording);
    }
    recording.screen.clear();
    std::ofstream out(argv[2]);
    for (const std::string& screen : recording.order)
        for (const std::string& file : recording.files[screen]) out << screen << '\t' << file << '\n';
    if (!out) {
        std::cerr << "pipfruit_screen_files: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
