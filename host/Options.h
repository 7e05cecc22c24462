#pragma once
// The `pipfruit` command line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/control/ControlLine.h"
#include "backends/window/Window.h"
#include "engine/Geometry.h"

namespace host {

struct Options {
    bool headless = false;
    bool control = false;
    bool help = false;
    bool version = false;
    std::vector<std::string> assets;   // searched in this order, before the pack
    std::optional<std::string> store;  // none: the user's data folder (window), none kept (headless)
    std::optional<std::string> events; // analytics; none: beside the store, if it has a file
    eng::Size surface{1024, 768};
    std::optional<uint64_t> seed;      // none: from the clock
    std::optional<double> clock;       // epoch seconds; none: now
    bool boardChooser = false;
    headless::ReviewAnswer review = headless::ReviewAnswer::Yes;
    std::optional<unsigned long long> monkey;  // random events instead of commands
    std::optional<std::string> language;       // none: the locale's in a window, English headless
    // The window only.
    win::Renderer renderer = win::Renderer::Auto;
    bool fullScreen = false;
    bool stats = false;
    std::optional<std::size_t> pictureBudgetMiB;  // none: the window's default
};

struct ParsedOptions {
    std::optional<Options> options;  // set exactly when error is empty
    std::string error;               // one line naming the option or value
};

// Only the words: files named on the line are checked by checkFiles.
ParsedOptions parseOptions(const std::vector<std::string>& args);
// Empty when every folder and file named in the options can be used.
std::string checkFiles(const Options& options);

// "1024x768": two whole numbers from 1 up.
std::optional<eng::Size> parseSurface(std::string_view text);
// An ISO-8601 date, or date and time, with an optional zone ("Z", "+02:00");
// a time without a zone is local time. Seconds since the epoch.
std::optional<double> parseInstant(std::string_view text);

extern const char* const kUsage;
extern const char* const kVersion;  // the project's, as CMake holds it

}  // namespace host
