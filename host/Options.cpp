/*
 * Turns the command line into an Options value, and checks separately that the files it names can
 * be used. parseOptions looks each word up in the kOptions table, whose entry converts and stores
 * the value, then refuses options that do not go together. Surfaces and instants have their own
 * parsers, built on the small readers whole, digits and literal; the last two move a shared
 * position through the text. Bad input comes back as a message or an empty optional.
 */
#include "host/Options.h"

#include <unistd.h>

#include <array>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "host/Language.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Larger surfaces only make screenshots that no machine can hold.
constexpr int kMaxSurfaceSide = 16384;

// The whole text has to be the number. from_chars stops at the first character it cannot use, so
// "12x" leaves end short of last and is refused. Spaces, a leading plus sign and values too large
// for T are refused too, as is a minus sign when T is unsigned.
template <class T>
std::optional<T> whole(std::string_view text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

using Apply = bool (*)(Options&, std::string_view value);

// The want text does two jobs: parseOptions takes a following word as the value only when it is
// not empty, and error messages quote it.
struct OptionSpec {
    std::string_view name;
    std::string_view want;  // what a good value looks like; empty: a plain flag
    Apply apply;
};

// A budget the window cannot work within, or one no machine has.
constexpr std::size_t kLeastPictureBudgetMiB = 8, kMostPictureBudgetMiB = 4096;

// The array size must equal the number of entries. With fewer entries than the size, the rest
// would have an empty name and a null apply, and an empty argument would match one and call it.
constexpr std::array<OptionSpec, 18> kOptions{{
    {"--headless", "", [](Options& o, std::string_view) {
         o.headless = true;
         return true;
     }},
    {"--control", "", [](Options& o, std::string_view) {
         o.control = true;
         return true;
     }},
    {"--help", "", [](Options& o, std::string_view) {
         o.help = true;
         return true;
     }},
    {"--version", "", [](Options& o, std::string_view) {
         o.version = true;
         return true;
     }},
    {"--assets", "a folder",
     [](Options& o, std::string_view v) {
         // Repeating the option adds folders in the order given; for the other options with a
         // value, the last one wins.
         o.assets.emplace_back(v);
         return !v.empty();
     }},
    {"--store", "a file",
     [](Options& o, std::string_view v) {
         o.store = std::string(v);
         return !v.empty();
     }},
    {"--events", "a file",
     [](Options& o, std::string_view v) {
         o.events = std::string(v);
         return !v.empty();
     }},
    {"--surface", "WxH, such as 1024x768",
     [](Options& o, std::string_view v) {
         auto s = parseSurface(v);
         if (s) o.surface = *s;
         return s.has_value();
     }},
    {"--seed", "a whole number from 0 up",
     [](Options& o, std::string_view v) {
         o.seed = whole<uint64_t>(v);
         return o.seed.has_value();
     }},
    {"--clock", "an ISO-8601 instant, such as 2026-03-01T09:30:00",
     [](Options& o, std::string_view v) {
         o.clock = parseInstant(v);
         return o.clock.has_value();
     }},
    {"--board-chooser", "yes or no",
     [](Options& o, std::string_view v) {
         auto b = headless::parseYesNo(v);
         if (b) o.boardChooser = *b;
         return b.has_value();
     }},
    {"--review", "yes, no or absent",
     [](Options& o, std::string_view v) {
         auto r = headless::parseReviewAnswer(v);
         if (r) o.review = *r;
         return r.has_value();
     }},
    {"--monkey", "a number of events from 1 up",
     [](Options& o, std::string_view v) {
         o.monkey = whole<unsigned long long>(v);
         // A value that is no number leaves monkey empty, so it fails here just as 0 does.
         return o.monkey.value_or(0) > 0;
     }},
    {"--language", "a language code, such as es or pt_BR",
     [](Options& o, std::string_view v) {
         // Keeps the text as typed, since chooseLanguage reduces it to a code itself and quotes
         // the original in its note. Whether the pack has that language is not checked here.
         o.language = std::string(v);
         return languageCode(v).has_value();
     }},
    {"--renderer", "auto, gpu or own",
     [](Options& o, std::string_view v) {
         constexpr std::array<std::pair<std::string_view, win::Renderer>, 3> kNames{
             {{"auto", win::Renderer::Auto}, {"gpu", win::Renderer::Gpu}, {"own", win::Renderer::Own}}};
         for (const auto& [name, renderer] : kNames) {
             if (v != name) continue;
             o.renderer = renderer;
             return true;
         }
         return false;
     }},
    {"--fullscreen", "", [](Options& o, std::string_view) {
         o.fullScreen = true;
         return true;
     }},
    {"--stats", "", [](Options& o, std::string_view) {
         o.stats = true;
         return true;
     }},
    {"--picture-budget", "MiB of decoded pictures, from 8 up to 4096",
     [](Options& o, std::string_view v) {
         o.pictureBudgetMiB = whole<std::size_t>(v);
         // An empty optional compares less than any number, so a value that failed to parse is
         // refused by the first test.
         return o.pictureBudgetMiB >= kLeastPictureBudgetMiB && o.pictureBudgetMiB <= kMostPictureBudgetMiB;
     }},
}};

const OptionSpec* findOption(std::string_view name) {
    for (const auto& entry : kOptions)
        if (entry.name == name) return &entry;
    return nullptr;
}

// --- instants -----------------------------------------------------------------

// Reads exactly n digits at pos.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t n) {
    if (pos + n > text.size()) return std::nullopt;
    auto value = whole<int>(text.substr(pos, n));
    // The position moves only on success, so a failed read leaves it where it was.
    if (value) pos += n;
    return value;
}

// Steps over c only if it is the next character. Callers use this both to demand a separator and
// to test for an optional part.
bool literal(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// 2000 is a leap year by the last test, while 1900 fails both.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already be known to lie in 1 to 12.
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to a proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d) {
    // Counts years from March, which puts the leap day at the end: January and February belong to
    // the year before.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted to round down: January of year
    // 0 gives y = -1, era -1 and yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days since 1 March. The factor 153 / 5 spreads the 31 and 30 day months; 1 March gives 0 and
    // 1 January gives 306.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves day zero from 0000-03-01 to 1970-01-01. For
    // 1970-01-01, era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil { int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0; double fraction = 0; };

// The zone after the time: "Z", "+hh", "+hhmm" or "+hh:mm" (or "-"). Seconds east of UTC.
std::optional<int> zoneOffset(std::string_view text, std::size_t& pos) {
    if (literal(text, pos, 'Z')) return 0;
    int sign = 0;
    if (literal(text, pos, '+')) sign = 1;
    else if (literal(text, pos, '-')) sign = -1;
    else return std::nullopt;
    auto hh = digits(text, pos, 2);
    if (!hh || *hh > 23) return std::nullopt;
    int mm = 0;
    // Minutes may be left out, but whatever follows the hours has to start with them, with or
    // without a colon.
    if (pos < text.size()) {
        literal(text, pos, ':');
        auto m = digits(text, pos, 2);
        if (!m || *m > 59) return std::nullopt;
        mm = *m;
    }
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    return sign * (*hh * 3600 + mm * 60);
}

double localInstant(const Civil& c) {
    std::tm tm{};
    // tm counts years from 1900 and months from 0.
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    // Lets mktime decide whether daylight saving applies on that date; 0 would read summer times
    // as standard time.
    tm.tm_isdst = -1;
    // tm holds whole seconds only, so the fraction is added afterwards.
    return static_cast<double>(std::mktime(&tm)) + c.fraction;
}

}  // namespace

const char* const kUsage =
    "usage: pipfruit [--headless] [--control] [--assets DIR]... [--store FILE]\n"
    "                [--events FILE] [--surface WxH] [--seed N] [--clock ISO-8601]\n"
    "                [--board-chooser yes|no] [--review yes|no|absent]\n"
    "                [--monkey N] [--language CODE] [--renderer auto|gpu|own]\n"
    "                [--fullscreen] [--stats] [--picture-budget MIB] [--help] [--version]\n";

const char* const kVersion = PIPFRUIT_VERSION;

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const OptionSpec* entry = findOption(name);
        if (!entry) return {std::nullopt, "unknown option '" + name + "'"};
        std::string_view value;
        if (!entry->want.empty()) {
            if (i + 1 >= args.size())
                return {std::nullopt, name + " needs a value: " + std::string(entry->want)};
            // The next word is taken whatever it looks like, so "--store --headless" names a file
            // called "--headless".
            value = args[++i];
        }
        if (!entry->apply(options, value))
            return {std::nullopt, name + ": bad value '" + std::string(value) + "' (want " +
                                      std::string(entry->want) + ")"};
    }
    // These checks wait until all words are read, so the order of options on the line does not
    // matter.
    if (options.control && !options.headless)
        return {std::nullopt, "--control needs --headless (the window reads no commands)"};
    if (options.monkey && !options.headless)
        return {std::nullopt, "--monkey needs --headless (it plays on virtual time)"};
    if (options.headless &&
        (options.stats || options.fullScreen || options.renderer != win::Renderer::Auto || options.pictureBudgetMiB))
        return {std::nullopt,
                "--renderer, --fullscreen, --stats and --picture-budget are for the window, not --headless"};
    // Turns control on for every headless run, even without --control; a window run has it off
    // already.
    options.control = options.headless;
    return {options, {}};
}

// Returns the first problem found. The calls taking ec report trouble by returning false instead
// of throwing.
std::string checkFiles(const Options& options) {
    std::error_code ec;
    for (const std::string& dir : options.assets) {
        // A folder needs read permission to be listed and execute permission to reach the files in
        // it.
        if (!fs::is_directory(dir, ec) || ::access(dir.c_str(), R_OK | X_OK) != 0)
            return "--assets " + dir + ": not a readable folder";
    }
    // A file the run keeps: readable if it is there, in a folder that is.
    auto keptFile = [&ec](const char* option, const std::string& name) -> std::string {
        const fs::path file(name);
        if (fs::exists(file, ec)) {
            // Opening the file is the test for read permission.
            if (!fs::is_regular_file(file, ec) || !std::ifstream(file).good())
                return std::string(option) + " " + name + ": not a readable file";
            return {};
        }
        // A bare file name has no parent path and means the current folder.
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        if (!fs::is_directory(folder, ec)) return std::string(option) + " " + name + ": no folder " + folder.string();
        return {};
    };
    if (options.store)
        if (std::string bad = keptFile("--store", *options.store); !bad.empty()) return bad;
    if (options.events) return keptFile("--events", *options.events);
    return {};
}

std::optional<eng::Size> parseSurface(std::string_view text) {
    // Splits at the first x; in "1x2x3" the second stays in the right half, where whole refuses
    // it.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = whole<int>(text.substr(0, x));
    auto h = whole<int>(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSurfaceSide || *h > kMaxSurfaceSide)
        return std::nullopt;
    return eng::Size(static_cast<float>(*w), static_cast<float>(*h));
}

// Reads left to right, each part checked before the next. "2026-03-01T09:30:00+02:00" is day
// 20513, so 20513 * 86400 + 34200 - 7200 = 1772350200. Without a zone the same fields go through
// localInstant.
std::optional<double> parseInstant(std::string_view text) {
    std::size_t pos = 0;
    Civil c;
    auto y = digits(text, pos, 4);
    if (!y || !literal(text, pos, '-')) return std::nullopt;
    auto mo = digits(text, pos, 2);
    if (!mo || *mo < 1 || *mo > 12 || !literal(text, pos, '-')) return std::nullopt;
    auto d = digits(text, pos, 2);
    // Comes after the month check because daysInMonth relies on it.
    if (!d || *d < 1 || *d > daysInMonth(*y, *mo)) return std::nullopt;
    c.year = *y, c.month = *mo, c.day = *d;
    // The time is optional; a date alone means local midnight at its start.
    if (literal(text, pos, 'T')) {
        auto hh = digits(text, pos, 2);
        if (!hh || *hh > 23 || !literal(text, pos, ':')) return std::nullopt;
        auto mm = digits(text, pos, 2);
        if (!mm || *mm > 59) return std::nullopt;
        c.hour = *hh, c.minute = *mm;
        if (literal(text, pos, ':')) {
            auto ss = digits(text, pos, 2);
            if (!ss || *ss > 59) return std::nullopt;
            c.second = *ss;
            if (literal(text, pos, '.') || literal(text, pos, ',')) {
                // Each digit weighs a tenth of the one before: ".25" adds 0.2 and then 0.05.
                double scale = 0.1;
                const std::size_t first = pos;
                for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
                    c.fraction += (text[pos] - '0') * scale;
                // A point or comma needs at least one digit after it.
                if (pos == first) return std::nullopt;
            }
        }
        // Text left after the time can only be a zone, and it must reach the end.
        if (pos < text.size()) {
            auto offset = zoneOffset(text, pos);
            if (!offset || pos != text.size()) return std::nullopt;
            // Worked out by hand because mktime would apply the machine's own zone. Subtracting
            // the offset turns the zone's time into UTC.
            const long long days = daysFromCivil(c.year, c.month, c.day);
            return static_cast<double>(days * 86400 + c.hour * 3600 + c.minute * 60 + c.second -
                                       *offset) + c.fraction;
        }
    }
    // Refuses leftovers after a bare date, such as "2026-03-01Z": a zone needs a time.
    if (pos != text.size()) return std::nullopt;
    return localInstant(c);
}

}  // namespace host
