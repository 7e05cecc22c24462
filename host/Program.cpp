#include "host/Program.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameLauncher.h"
#include "backends/control/HeadlessRuntime.h"
#include "backends/headless/Monkey.h"
#include "backends/window/Window.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Pictures.h"
#include "engine/Random.h"
#include "engine/Store.h"
#include "host/Analytics.h"
#include "host/HostOperations.h"
#include "host/Language.h"
#include "host/Paths.h"

namespace host {
namespace {

constexpr const char* kStoreFile = "store";
constexpr const char* kEventsFile = "events.jsonl";
constexpr const char* kWindowIcon = "Icon_64.png";

void launchGame() {
    gameStartEntry();
    gameLauncher()->applicationDidFinishLaunching();
}

void sendBackground() {
    if (GameLauncher* game = gameLauncher()) game->applicationDidEnterBackground();
}

void sendForeground() {
    if (GameLauncher* game = gameLauncher()) game->applicationWillEnterForeground();
}

HostAnswers hostAnswers(const Options& options) {
    return {options.boardChooser, options.review};
}

// Analytics go where they are told, else beside the store's file; a run
// that keeps no store keeps no analytics either.
std::optional<EventsFile> eventsFile(const Options& options, const std::optional<std::string>& store) {
    if (options.events) return EventsFile(*options.events);
    if (!store) return std::nullopt;
    return EventsFile((std::filesystem::path(*store).parent_path() / kEventsFile).string());
}

std::function<void(const std::string&)> logInto(std::optional<EventsFile>& events) {
    return [&events](const std::string& name) {
        if (events) events->append(name);
    };
}

// The user's data folder is made on first use; false (with a message) when it cannot be.
bool makeDataFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) std::cerr << "pipfruit: cannot make " << folder << ": " << ec.message() << '\n';
    return !ec;
}

// Headless runs are bots' and tests', not a child's play: they keep a store
// and analytics only in the files named, never in the user's data folder.
int runHeadless(const Options& options, std::istream& commands, std::ostream& answers) {
    headless::RuntimeOptions run;
    run.launch = [&options] {
        // Opened inside the run, so what the store says of its file (an
        // unreadable one kept aside) reaches the bot as log events.
        if (options.store) eng::Store::instance().open(*options.store);
        launchGame();
    };
    run.background = sendBackground;
    run.foreground = sendForeground;
    run.screenshot = win::screenshot;
    run.surface = options.surface;
    run.clock = options.clock;
    run.seed = options.seed;
    // The monkey's taps are nobody's play: they stay out of the analytics file.
    if (options.monkey) {
        HostOperations hostSide(hostAnswers(options));
        run.host = &hostSide;
        return headless::runMonkey(run, *options.monkey, !options.store, answers, std::cerr);
    }
    std::optional<EventsFile> events = eventsFile(options, options.store);
    HostOperations hostSide(hostAnswers(options), logInto(events));
    run.host = &hostSide;
    headless::HeadlessRuntime runtime(run);
    std::string line;
    for (headless::LineRead read; !runtime.quitRequested() &&
                                  (read = headless::readControlLine(commands, line)) != headless::LineRead::End;) {
        answers << (read == headless::LineRead::TooLong ? runtime.refuseLine(headless::tooLongLineError())
                                                        : runtime.handleLine(line))
                << '\n' << std::flush;
    }
    return 0;
}

int runInWindow(const Options& options) {
    const std::string dataFolder = userDataFolder();
    if (!options.store && !makeDataFolder(dataFolder)) return 1;
    const std::string store = options.store.value_or(dataFolder + "/" + kStoreFile);
    eng::Store::instance().open(store);
    // The window runs on real time, from the chosen instant if there is one.
    if (options.clock) eng::startClockAt(*options.clock);
    eng::seedAll(options.seed.value_or(static_cast<uint64_t>(eng::now() * 1e6)));
    eng::Audio::instance().setDevice(win::openAudio());
    std::optional<EventsFile> events = eventsFile(options, store);
    HostOperations hostSide(hostAnswers(options), logInto(events));
    win::WindowSettings window;
    window.surface = options.surface;
    window.fullScreen = options.fullScreen;
    window.icon = kWindowIcon;
    window.renderer = options.renderer;
    window.stats = options.stats;
    window.pictureBudgetMiB = options.pictureBudgetMiB.value_or(window.pictureBudgetMiB);
    return win::runWindow(window, {sendBackground, sendForeground}, launchGame);
}

}  // namespace

int runProgram(const Options& options, std::istream& commands, std::ostream& answers) {
    // Without its pack the game shows nothing worth running.
    const std::string pack = packFolder();
    if (pack.empty()) {
        std::string looked;
        for (const std::string& folder : packCandidates()) looked += (looked.empty() ? "" : ", ") + folder;
        std::cerr << "pipfruit: no asset pack in " << looked << " (PIPFRUIT_PACK names another folder)\n";
        return 2;
    }
    if (std::string why; !options.headless && !win::displayAvailable(why)) {
        std::cerr << "pipfruit: no display here (" << why
                  << "); run it without a window with --headless\n";
        return 1;
    }
    const LanguageChoice language = chooseLanguage(
        options.language, !options.headless,
        [](const char* name) {
            const char* value = std::getenv(name);
            return std::string(value ? value : "");
        },
        packLanguages(pack));
    if (!language.note.empty()) std::cerr << language.note << '\n';
    eng::Assets::instance().setSearchPath(assetSearchPath(options.assets, pack, language.code));
    eng::Director::instance().setSurfaceSize(options.surface);

    return options.headless ? runHeadless(options, commands, answers) : runInWindow(options);
}

}  // namespace host
