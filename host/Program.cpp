#include "host/Program.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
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

// The user's data folder is made on first use; false (with a message) when it cannot be.
bool makeDataFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) std::cerr << "pipfruit: cannot make " << folder << ": " << ec.message() << '\n';
    return !ec;
}

int runHeadless(const Options& options, const std::string& dataFolder, const std::string& store,
                std::istream& commands, std::ostream& answers) {
    EventsFile events(dataFolder + "/" + kEventsFile);
    headless::RuntimeOptions run;
    // The monkey plays on a store tied to no file unless one is named.
    const bool openStore = !options.monkey || options.store.has_value();
    run.launch = [&store, openStore] {
        // Opened inside the run, so what the store says of its file (an
        // unreadable one kept aside) reaches the bot as log events.
        if (openStore) eng::Store::instance().open(store);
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
    HostOperations hostSide(hostAnswers(options), [&events](const std::string& name) { events.append(name); });
    run.host = &hostSide;
    headless::HeadlessRuntime runtime(run);
    std::string line;
    while (!runtime.quitRequested() && std::getline(commands, line))
        answers << runtime.handleLine(line) << '\n' << std::flush;
    return 0;
}

int runInWindow(const Options& options, const std::string& dataFolder, const std::string& store) {
    eng::Store::instance().open(store);
    // The window runs on real time, from the chosen instant if there is one.
    if (options.clock) eng::startClockAt(*options.clock);
    eng::seedAll(options.seed.value_or(static_cast<uint64_t>(eng::now() * 1e6)));
    eng::Audio::instance().setDevice(win::openAudio());
    EventsFile events(dataFolder + "/" + kEventsFile);
    HostOperations hostSide(hostAnswers(options), [&events](const std::string& name) { events.append(name); });
    win::WindowSettings window;
    window.surface = options.surface;
    window.renderer = options.renderer;
    window.stats = options.stats;
    window.pictureBudgetMiB = options.pictureBudgetMiB.value_or(window.pictureBudgetMiB);
    return win::runWindow(window, {sendBackground, sendForeground}, launchGame);
}

}  // namespace

int runProgram(const Options& options, std::istream& commands, std::ostream& answers) {
    if (std::string why; !options.headless && !win::displayAvailable(why)) {
        std::cerr << "pipfruit: no display here (" << why
                  << "); run it without a window with --headless\n";
        return 1;
    }
    const std::string pack = packFolder();
    const LanguageChoice language = chooseLanguage(
        options.language, !options.headless,
        [](const char* name) {
            const char* value = std::getenv(name);
            return std::string(value ? value : "");
        },
        packLanguages(pack));
    if (!language.note.empty()) std::cerr << language.note << '\n';
    eng::Assets::instance().setSearchPath(assetSearchPath(options.assets, pack, language.code));

    const std::string dataFolder = userDataFolder();
    if (!options.store && !makeDataFolder(dataFolder)) return 1;
    const std::string store = options.store.value_or(dataFolder + "/" + kStoreFile);
    eng::Director::instance().setSurfaceSize(options.surface);

    return options.headless ? runHeadless(options, dataFolder, store, commands, answers)
                            : runInWindow(options, dataFolder, store);
}

}  // namespace host
