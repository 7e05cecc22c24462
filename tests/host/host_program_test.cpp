// The `pipfruit` program run as a user or a bot runs it: its command line
// and a control session over standard input and output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Store.h"
#include "tests/support/BigPictures.h"
#include "tests/support/Files.h"
#include "tests/support/ProgramSession.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using programtest::Outcome;
using programtest::programPath;
using Session = programtest::ProgramSession;
using testfiles::pngSize;
using testfiles::readFile;

// Splits with getline, so a final newline adds no empty entry: "a\nb\n" gives two lines and an
// empty text none. The tests count answers and messages on that basis; a blank line in the middle
// would count as one.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Reads the events of one answer only, in their order. A call reported with an earlier answer is
// not found here, so a test must pass the answer to the very line during which it expects the
// call.
std::vector<json> hostCalls(const json& answer, const std::string& call) {
    std::vector<json> out;
    for (const json& ev : answer.at("events"))
        if (ev.at("type") == "host" && ev.at("call") == call) out.push_back(ev);
    return out;
}

// Searches depth first, a node before its children, so the first match in tree order wins. The
// pointer returned leads into the tree passed in, which must therefore outlive it. Nodes without a
// file count as having an empty one, so an empty name would match the first of those.
const json* findByFile(const json& node, const std::string& file) {
    if (node.value("file", "") == file) return &node;
    for (const json& child : node.at("children"))
        if (const json* found = findByFile(child, file)) return found;
    return nullptr;
}

// Enough of a PNG for its size to be read: the signature and the header chunk.
void writePngHeader(const fs::path& file, uint32_t w, uint32_t h) {
    fs::create_directories(file.parent_path());
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end. The 16 bytes are 8 of signature, 4 of chunk length (0x0d, the 13 bytes that IHDR
    // carries) and 4 of chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG numbers are big-endian, so the top byte goes first: a width of 64 is written as 00 00 00
    // 40.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    // Bit depth 8, colour type 6 and three zero bytes complete the 13 bytes: 4 for the width, 4
    // for the height and these 5. No checksum or image data follows, so the file serves for
    // reading a size and not for drawing.
    bytes.append("\x08\x06\0\0\0", 5);
    std::ofstream(file, std::ios::binary) << bytes;
}

// Taps the centre of the first node showing `file`; false when there is none.
bool tapNode(Session& bot, const std::string& file) {
    // The tree is fetched anew for each tap, as nodes move while the game runs, and kept in a
    // local because node points into it.
    const json tree = bot.ask("{\"op\":\"tree\"}").at("tree");
    const json* node = findByFile(tree, file);
    if (!node) return false;
    const json& box = node->at("box");
    // The box holds x, y, width and height, so a box of 100, 50, 40, 20 is tapped at 120, 60.
    const double x = box[0].get<double>() + box[2].get<double>() / 2;
    const double y = box[1].get<double>() + box[3].get<double>() / 2;
    // Both phases use the same point, with no time stepped between them. Their answers are dropped
    // here along with any events in them, so callers look for the effect of a tap in the answer to
    // their next step.
    for (const char* phase : {"began", "ended"})
        bot.ask("{\"op\":\"touch\",\"phase\":\"" + std::string(phase) + "\",\"x\":" +
                std::to_string(x) + ",\"y\":" + std::to_string(y) + "}");
    return true;
}

// A private home for each test: its own data folder, store and pack.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        program = programPath();
        // A fatal failure in SetUp keeps the test body from running, so a missing program is
        // reported once here instead of as a row of failed runs.
        ASSERT_FALSE(program.empty()) << "the pipfruit program is not built (PIPFRUIT_BIN="
                                      << (std::getenv("PIPFRUIT_BIN") ? std::getenv("PIPFRUIT_BIN") : "")
                                      << ")";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running at the same time apart, and the test name
        // does so for tests of one process. Clearing the folder first removes what an interrupted
        // run with the same id may have left.
        home = fs::temp_directory_path() /
               ("pipfruit-host-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(home);
        fs::create_directories(home / "data");
    }
    void TearDown() override { fs::remove_all(home); }

    // The program's environment: this one, with the private home as the user's
    // and no display.
    std::vector<std::string> environment() const {
        // Built anew for each run or session, so a test may change extraEnvironment or
        // removedEnvironment between two runs and the next one sees it.
        std::vector<std::string> env =
            programtest::environmentWithout({"XDG_DATA_HOME", "HOME", "DISPLAY", "WAYLAND_DISPLAY"});
        // Those removed, and those the test sets anew.
        std::vector<std::string> dropped = removedEnvironment;
        // A variable the test sets is first taken out, by its name before the equals sign, so
        // "TZ=UTC" drops an inherited TZ and the program does not get two of them.
        for (const std::string& var : extraEnvironment) dropped.push_back(var.substr(0, var.find('=')));
        std::erase_if(env, [&dropped](const std::string& var) {
            return std::find(dropped.begin(), dropped.end(), var.substr(0, var.find('='))) != dropped.end();
        });
        // These two are added after the filter, so a test should not name them in extraEnvironment
        // as well, or they would stand in the list twice.
        env.push_back("XDG_DATA_HOME=" + (home / "data").string());
        env.push_back("HOME=" + home.string());
        env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
        return env;
    }

    // The whole input is fixed before the program starts, since it is read from a file. A test
    // that must look at one answer before sending the next line, as tapNode() does, needs
    // session() instead.
    Outcome run(const std::vector<std::string>& args, const std::string& input = "") {
        const fs::path in = home / "stdin";
        // The stream is a temporary, closed at the end of this statement, so the input is complete
        // on disk before the program starts to read it.
        std::ofstream(in, std::ios::binary) << input;
        const Outcome outcome = programtest::runProgram(program, args, environment(), in, home);
        // Not fatal, because gtest's ASSERT macros need a function returning void; the caller
        // still gets the outcome and judges its status.
        EXPECT_TRUE(outcome.spawned);
        return outcome;
    }

    // Every file under the private home but the program's own stdin/out/err.
    std::vector<std::string> filesWritten() const {
        // Names are relative to the home and include folders. They are sorted because directory
        // iteration has no set order, so expected lists must be written in sorted order too. Only
        // the top-level stdin, stdout and stderr are skipped; a file so named inside a subfolder
        // would be listed.
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(home)) {
            const std::string rel = fs::relative(entry.path(), home).string();
            if (rel != "stdin" && rel != "stdout" && rel != "stderr") found.push_back(rel);
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // A live program that answers line by line, for tests that pick their next step from the last
    // answer. Its exit status comes from finish().
    Session session(const std::vector<std::string>& args) {
        return Session(program, args, environment());
    }

    fs::path program;
    fs::path home;
    std::vector<std::string> extraEnvironment;
    std::vector<std::string> removedEnvironment;
};

// Each row has one fault: an unknown argument, a missing or malformed value, a path that cannot
// serve, or an option that does not go with the mode chosen. All rows share the same demands:
// status 2, nothing on standard output, one line of message and an untouched home.
TEST_F(Program, BadCommandLinesStopAtOnceWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // the one-line message names this
    };
    const std::string store = "STORE";  // replaced by the test's store file
    const std::vector<Case> kCases = {
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--headless", "extra"}, "extra"},
        {{"--headless", "--surface", "1024"}, "--surface"},
        {{"--headless", "--surface", "0x768"}, "--surface"},
        {{"--headless", "--surface", "wide"}, "--surface"},
        {{"--headless", "--seed", "-4"}, "--seed"},
        {{"--headless", "--seed", "12ab"}, "--seed"},
        {{"--headless", "--seed"}, "--seed"},
        {{"--headless", "--clock", "yesterday"}, "--clock"},
        {{"--headless", "--clock", "2026-02-30T10:00:00"}, "--clock"},
        {{"--headless", "--clock", "2026-03-01T25:00:00Z"}, "--clock"},
        {{"--headless", "--board-chooser", "maybe"}, "--board-chooser"},
        {{"--headless", "--review", "later"}, "--review"},
        {{"--headless", "--language", "español"}, "--language"},
        {{"--headless", "--language"}, "--language"},
        {{"--headless", "--review", "absent", "--store", store, "--assets"}, "--assets"},
        {{"--headless", "--assets", "/no/such/folder"}, "/no/such/folder"},
        {{"--headless", "--assets", "STOREFILE"}, "--assets"},
        {{"--headless", "--store", "/no/such/folder/store"}, "/no/such/folder/store"},
        {{"--headless", "--store", "DATA"}, "--store"},
        {{"--control"}, "--control"},
        {{"--renderer", "fast"}, "--renderer"},
        {{"--renderer"}, "--renderer"},
        {{"--picture-budget", "2"}, "--picture-budget"},
        {{"--picture-budget", "lots"}, "--picture-budget"},
        {{"--headless", "--stats"}, "--stats"},
        {{"--headless", "--renderer", "own"}, "--renderer"},
        {{"--headless", "--fullscreen"}, "--fullscreen"},
        {{"--headless", "--store", store, "--events"}, "--events"},
        {{"--headless", "--events", "/no/such/folder/events.jsonl"}, "/no/such/folder/events.jsonl"},
        {{"--headless", "--events", "DATA"}, "--events"},
    };
    const fs::path storeFile = home / "store";
    const std::string corrupt = "not a store\n";
    for (const Case& c : kCases) {
        // A corrupt store would be moved aside if the program ever opened it.
        std::ofstream(storeFile) << corrupt;
        std::vector<std::string> args;
        // The placeholders become paths known only when the test runs. STOREFILE is a plain file,
        // given where --assets wants a folder; DATA is a folder, given where --store and --events
        // want a file.
        for (const std::string& a : c.args)
            args.push_back(a == "STORE" || a == "STOREFILE" ? storeFile.string()
                           : a == "DATA"                  ? (home / "data").string()
                                                          : a);
        // Rows that name no store get the corrupt one, so the check that it stays unread covers
        // them too. Because it is appended, a row ending in a bare --seed really runs as --seed
        // --store and the path, an option where a value belongs. The rows ending in --assets and
        // --events name the store themselves, and so test an option with nothing after it.
        if (std::find(args.begin(), args.end(), "--store") == args.end())
            args.insert(args.end(), {"--store", storeFile.string()});
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        SCOPED_TRACE(shown);

        // The step line is bait: had the run begun, its answer would appear on standard output,
        // which must stay empty.
        const Outcome o = run(args, "{\"op\":\"step\",\"seconds\":1}\n");
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(o.out.empty()) << o.out;
        const std::vector<std::string> message = lines(o.err);
        ASSERT_EQ(message.size(), 1u) << o.err;
        EXPECT_NE(message[0].find(c.named), std::string::npos) << message[0];
        // The store still holds its first bytes, and the listing shows no copy set aside, no lock
        // and no events file, so the program stopped before opening any of them.
        EXPECT_EQ(readFile(storeFile), corrupt);
        EXPECT_EQ(filesWritten(), (std::vector<std::string>{"data", "store"}));
    }
}

// environment() leaves out both display variables, so a run without --headless has no screen to
// open. That is status 1, apart from the 2 of a bad command line, and the store named is not
// created.
TEST_F(Program, WithoutADisplayPointsToHeadlessInOneLine) {
    const Outcome o = run({"--store", (home / "store").string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.out.empty()) << o.out;
    const std::vector<std::string> message = lines(o.err);
    ASSERT_EQ(message.size(), 1u) << o.err;
    EXPECT_NE(message[0].find("display"), std::string::npos) << message[0];
    EXPECT_NE(message[0].find("--headless"), std::string::npos) << message[0];
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"data"});
}

// Each folder holds the same picture in its own size, so the size in the tree tells which file was
// taken: 10 x 10 from the pack, 64 x 32 from a, 20 x 20 from b. Naming a before b shows 64 x 32
// and the reverse 20 x 20, so the first folder wins. The data folder lacks the picture, and the
// search falls through to the pack.
TEST_F(Program, AssetFoldersAreSearchedInOrderBeforeThePack) {
    const char* kPicture = "Main_Btn_1.png";
    writePngHeader(home / "pack" / kPicture, 10, 10);
    writePngHeader(home / "a" / kPicture, 64, 32);
    writePngHeader(home / "b" / kPicture, 20, 20);
    extraEnvironment = {"PIPFRUIT_PACK=" + (home / "pack").string()};
    struct Case { std::vector<std::string> folders; float w, h; };
    const Case kCases[] = {{{}, 10, 10}, {{"b"}, 20, 20}, {{"a", "b"}, 64, 32}, {{"b", "a"}, 20, 20},
                           {{"data"}, 10, 10}};
    for (const Case& c : kCases) {
        std::vector<std::string> args{"--headless", "--store", (home / "store").string()};
        std::string shown;
        for (const std::string& f : c.folders) {
            args.insert(args.end(), {"--assets", (home / f).string()});
            shown += f + " ";
        }
        SCOPED_TRACE(shown);
        const Outcome o = run(args, "{\"op\":\"tree\"}\n");
        ASSERT_EQ(o.status, 0) << o.err;
        const json tree = json::parse(o.out).at("tree");
        const json* play = findByFile(tree, kPicture);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->at("size"), json::array({c.w, c.h}));
    }
}

TEST_F(Program, ClockSetsTheInstantTheGameRecordsAtFirstLaunch) {
    // A clock without an offset, and the day the game works out from the instant, both depend on
    // the time zone; fixing it makes the numbers below the same on every machine.
    extraEnvironment = {"TZ=UTC"};
    struct Case { const char* clock; long long year; long long dayOfYear; };
    // Years count from 1900 and days from 0, so 1 March 2026 is 126 and 31 + 28 = 59. 23:30 at
    // -02:00 on 31 December is 01:30 UTC the next day, hence 127 and 0; 01:30 at +0200 on 1
    // January is 23:30 UTC the day before, hence 126 and 364.
    const Case kCases[] = {
        {"2026-03-01", 126, 59},
        {"2026-03-01T23:59", 126, 59},
        {"2024-02-29T12:00:00Z", 124, 59},
        {"2026-12-31T23:30:00-02:00", 127, 0},
        {"2027-01-01T01:30:00+0200", 126, 364},
        {"2026-12-31T23:59:59.5Z", 126, 364},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.clock);
        const fs::path store = home / "store";
        // The date is recorded at a first launch, so each row must start without the store of the
        // row before.
        fs::remove(store);
        const Outcome o = run({"--headless", "--store", store.string(), "--clock", c.clock},
                              "{\"op\":\"step\",\"seconds\":0}\n");
        ASSERT_EQ(o.status, 0) << o.err;
        const json answer = json::parse(o.out);
        std::map<std::string, json> written;
        // Not every store event has to carry a key, so that is tested before it is read. If a key
        // is written twice, the later value stays.
        for (const json& ev : answer.at("events"))
            if (ev.at("type") == "store" && ev.contains("key")) written[ev.at("key").get<std::string>()] = ev.at("value");
        // The key FirstHour holds the year here, despite its name. A key that was not written
        // gives a null, which fails the comparison without throwing.
        EXPECT_EQ(written["FirstHour"], c.year);
        EXPECT_EQ(written["FirstDate"], c.dayOfYear);
    }
}

TEST_F(Program, SameSeedAndClockReplayTheSameRun) {
    // The touch is there so that the comparison covers the game's reaction to input as well as its
    // idle running, and the closing tree covers the state reached.
    const std::string session =
        "{\"op\":\"step\",\"seconds\":1}\n"
        "{\"op\":\"touch\",\"phase\":\"began\",\"x\":500,\"y\":240}\n"
        "{\"op\":\"touch\",\"phase\":\"ended\",\"x\":500,\"y\":240}\n"
        "{\"op\":\"step\",\"seconds\":3}\n"
        "{\"op\":\"tree\"}\n";
    std::string outputs[2];
    for (std::string& out : outputs) {
        // Both runs must be first launches; a store left by the first would give the second
        // another starting point.
        fs::remove(home / "store");
        const Outcome o = run({"--headless", "--store", (home / "store").string(), "--seed", "99",
                               "--clock", "2026-05-04T08:00:00Z"},
                              session);
        ASSERT_EQ(o.status, 0) << o.err;
        out = o.out;
    }
    // Two empty or cut-off outputs would also be equal, so the count of five answers for five
    // lines is checked before the texts are compared byte by byte.
    EXPECT_EQ(lines(outputs[0]).size(), 5u);
    EXPECT_EQ(outputs[0], outputs[1]);
}

TEST_F(Program, AnalyticsStayInAFileOnTheDevice) {
    Session bot = session({"--headless", "--store", (home / "store").string(), "--clock",
                           "2026-03-01T10:00:00Z"});
    ASSERT_TRUE(bot.started());
    bot.ask("{\"op\":\"step\",\"seconds\":1}");
    ASSERT_TRUE(tapNode(bot, "Main_Btn_1.png"));
    bot.ask("{\"op\":\"step\",\"seconds\":4}");  // the grid chooser opens and settles
    ASSERT_TRUE(tapNode(bot, "SL2_Lvl1.png"));
    // This step's answer is the one searched for the event, since tapNode() drops the answers to
    // its own touches.
    const json after = bot.ask("{\"op\":\"step\",\"seconds\":2}");
    // The program is ended before its files are read, so the events file and the listing are in
    // their final state.
    EXPECT_EQ(bot.finish(), 0);

    const std::vector<json> sent = hostCalls(after, "logEvent");
    ASSERT_EQ(sent.size(), 1u) << after.dump();
    EXPECT_EQ(sent[0].at("arg"), "Level_3_1");
    // Beside the store named; the user's data folder is left alone.
    const std::vector<std::string> kept = lines(readFile(home / "events.jsonl"));
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"data", "events.jsonl", "store", "store.lock"}));
    ASSERT_EQ(kept.size(), 1u);
    // The number below is 2026-03-01T10:00:00Z in Unix seconds, the instant given to --clock. The
    // host event's t counts seconds from launch, so an event at t = 5 must be stamped 1772359205,
    // however long the test really took.
    const json line = json::parse(kept[0]);
    EXPECT_EQ(line.at("event"), "Level_3_1");
    // Stamped with the game's clock: launch plus the virtual time gone by.
    EXPECT_NEAR(line.at("time").get<double>(), 1772359200.0 + sent[0].at("t").get<double>(), 1e-3);
}

TEST_F(Program, ScreenshotDrawsTheSurfaceIntoAPng) {
    const fs::path shot = home / "home.png";
    // The second screenshot goes to a folder that does not exist, and must be refused without
    // ending the run. The last answer's time is 1 + 0.5 = 1.5, so neither screenshot moves the
    // virtual clock.
    const Outcome o = run({"--headless", "--store", (home / "store").string(), "--surface", "800x600"},
                          "{\"op\":\"step\",\"seconds\":1}\n"
                          "{\"op\":\"screenshot\",\"path\":\"" + shot.string() + "\"}\n"
                          "{\"op\":\"screenshot\",\"path\":\"" + (home / "none" / "x.png").string() + "\"}\n"
                          "{\"op\":\"step\",\"seconds\":0.5}\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> answers = lines(o.out);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(json::parse(answers[1]).at("ok"), true) << answers[1];
    const json refused = json::parse(answers[2]);
    EXPECT_EQ(refused.at("ok"), false);
    EXPECT_FALSE(refused.at("error").get<std::string>().empty());
    EXPECT_EQ(json::parse(answers[3]).at("t"), 1.5) << "the run goes on";

    EXPECT_EQ(pngSize(shot), (std::pair<uint32_t, uint32_t>{800, 600}));
}

TEST_F(Program, HelpNamesEveryOption) {
    const Outcome o = run({"--help"});
    EXPECT_EQ(o.status, 0);
    // A plain search of the text, so an option added to the program is checked only once it is
    // listed here too.
    for (const char* option : {"--headless", "--control", "--assets", "--store", "--events", "--surface",
                               "--seed", "--clock", "--board-chooser", "--review", "--monkey", "--renderer",
                               "--fullscreen", "--stats", "--picture-budget", "--help", "--version"})
        EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST_F(Program, VersionIsTheProjectsOwn) {
    const Outcome o = run({"--version"});
    EXPECT_EQ(o.status, 0);
    // The version comes from a macro, so the expectation moves with it. The whole output is
    // compared, so any extra word or line fails.
    EXPECT_EQ(o.out, std::string("pipfruit ") + PIPFRUIT_VERSION + "\n");
    EXPECT_TRUE(o.err.empty()) << o.err;
}

// Without the pack nothing would show: the run stops before it starts.
TEST_F(Program, AMissingOrFalsePackStopsAtOnceWithStatusTwo) {
    fs::create_directories(home / "empty");
    std::ofstream(home / "plain-file") << "not a folder\n";
    writePngHeader(home / "other" / "Main_BG_Ipad.png", 10, 10);  // a picture, but not the pack's mark
    // The four ways to be wrong: no such folder, an empty one, a file in place of a folder, and a
    // folder with a picture that does not mark a pack.
    for (const std::string& folder : {std::string("/no/such/pack"), (home / "empty").string(), (home / "plain-file").string(),
                                     (home / "other").string()}) {
        SCOPED_TRACE(folder);
        extraEnvironment = {"PIPFRUIT_PACK=" + folder};
        // The second set of arguments asks for a window, which without a display ends with status
        // 1. Getting 2 here shows that the pack is checked before the display is tried.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--headless"}, std::vector<std::string>{}}) {
            const Outcome o = run(args, "{\"op\":\"step\",\"seconds\":1}\n");
            EXPECT_EQ(o.status, 2);
            EXPECT_TRUE(o.out.empty()) << o.out;
            const std::vector<std::string> message = lines(o.err);
            ASSERT_EQ(message.size(), 1u) << o.err;
            EXPECT_NE(message[0].find(folder), std::string::npos) << message[0];
            EXPECT_NE(message[0].find("pack"), std::string::npos) << message[0];
        }
    }
    EXPECT_EQ(filesWritten(), (std::vector<std::string>{"data", "empty", "other", "other/Main_BG_Ipad.png",
                                                        "plain-file"}));
}

// A copy of the program in a scratch prefix, as an install lays it out: the
// pack is looked for under share/, then beside the program, then in the
// build; each fake pack shows its own play button size.
TEST_F(Program, PackIsFoundFromTheProgramsOwnPlace) {
    const fs::path prefix = home / "prefix";
    fs::create_directories(prefix / "bin");
    // The copy keeps the file's permissions and so can be run. Its new place is the point: the
    // folders around it are the ones it should search.
    fs::copy_file(program, prefix / "bin" / "pipfruit");
    writePngHeader(prefix / "share" / "pipfruit" / "pack" / "Main_Btn_1.png", 30, 30);
    writePngHeader(prefix / "bin" / "pack" / "Main_Btn_1.png", 40, 40);
    writePngHeader(home / "env-pack" / "Main_Btn_1.png", 50, 50);
    // run() starts whatever this member names, so every run from here on uses the copy. The
    // fixture is made anew for each test, so the others keep the built program.
    program = prefix / "bin" / "pipfruit";
    // An inherited PIPFRUIT_PACK would win over the places under test in the runs that set none.
    removedEnvironment = {"PIPFRUIT_PACK"};
    // Returns the size as a copy, since play points into answer, which ends with the call. A
    // failed run or a missing button gives a null, which equals none of the expected sizes.
    auto shownSize = [this] {
        const Outcome o = run({"--headless"}, "{\"op\":\"tree\"}\n");
        EXPECT_EQ(o.status, 0) << o.err;
        if (o.status != 0) return json();
        const json answer = json::parse(o.out);
        const json* play = findByFile(answer.at("tree"), "Main_Btn_1.png");
        return play ? play->at("size") : json();
    };
    // All places are filled at the start, so 30 x 30 shows that share/ wins. Removing it uncovers
    // the 40 x 40 beside the program, and removing that leaves 200 x 200, a size no fake pack has,
    // so it must come from the build's pack.
    struct Step { const char* then; fs::path removed; json size; };
    // In this order, each step taking away the place the last one found.
    const Step kSteps[] = {
        {"the installed pack", {}, {30, 30}},
        {"beside the program", prefix / "share", {40, 40}},
        {"the build's own", prefix / "bin" / "pack", {200, 200}},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.then);
        if (!step.removed.empty()) fs::remove_all(step.removed);
        // The round before left PIPFRUIT_PACK set, which would hide the place this round looks
        // for.
        extraEnvironment = {};
        EXPECT_EQ(shownSize(), step.size);
        // PIPFRUIT_PACK wins over every place.
        extraEnvironment = {"PIPFRUIT_PACK=" + (home / "env-pack").string()};
        EXPECT_EQ(shownSize(), json::array({50, 50}));
    }
}

// A display named but not there: the message names it, in one line.
TEST_F(Program, ADisplayThatDoesNotAnswerIsNamed) {
    // SDL takes its video driver from this variable when it is set, and a driver other than X11
    // would not try the display named below.
    removedEnvironment = {"SDL_VIDEODRIVER"};
    extraEnvironment = {"DISPLAY=:7341"};  // no server listens there
    const Outcome o = run({"--store", (home / "store").string()});
    // The same status as with no display at all; only the message differs, as it has a name to
    // give.
    EXPECT_EQ(o.status, 1);
    const std::vector<std::string> message = lines(o.err);
    ASSERT_EQ(message.size(), 1u) << o.err;
    EXPECT_NE(message[0].find(":7341"), std::string::npos) << message[0];
    EXPECT_NE(message[0].find("--headless"), std::string::npos) << message[0];
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"data"});
}

TEST_F(Program, AnswersEachControlLineWithOneJsonLine) {
    // Five lines go in and four answers come out: the line that is not JSON gets an answer of its
    // own, quit is answered before the run ends, and the step after it is not read.
    const std::string input =
        "{\"op\":\"step\",\"seconds\":0.5}\n"
        "this is not json\n"
        "{\"op\":\"tree\"}\n"
        "{\"op\":\"quit\"}\n"
        "{\"op\":\"step\",\"seconds\":1}\n";
    const Outcome o = run({"--headless", "--store", (home / "store").string(), "--seed", "3",
                           "--clock", "2026-03-01T09:00:00Z"},
                          input);
    EXPECT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> answers = lines(o.out);
    ASSERT_EQ(answers.size(), 4u) << "nothing after quit:\n" << o.out;
    const json step = json::parse(answers[0]);
    EXPECT_EQ(step.at("ok"), true);
    EXPECT_DOUBLE_EQ(step.at("t").get<double>(), 0.5);
    ASSERT_TRUE(step.at("events").is_array());
    // Whatever its type, an event must say when it happened and what it is; the other tests read
    // both fields without checking.
    for (const json& ev : step.at("events")) {
        EXPECT_TRUE(ev.contains("t") && ev.contains("type")) << ev.dump();
    }
    const json bad = json::parse(answers[1]);
    EXPECT_EQ(bad.at("ok"), false);
    EXPECT_FALSE(bad.at("error").get<std::string>().empty());
    // Events are handed over once, with the next answer. The step before took its own, so the
    // refused line has an empty list, and its time stays at 0.5.
    EXPECT_EQ(bad.at("events"), json::array()) << "nothing happened since the step";
    EXPECT_DOUBLE_EQ(bad.at("t").get<double>(), 0.5);
    const json tree = json::parse(answers[2]);
    EXPECT_EQ(tree.at("ok"), true);
    EXPECT_EQ(tree.at("tree").at("type"), "Scene");
    EXPECT_DOUBLE_EQ(tree.at("t").get<double>(), 0.5) << "the bad line ran nothing";
    EXPECT_EQ(json::parse(answers[3]).at("ok"), true);
}

TEST_F(Program, EndOfInputEndsTheRunWell) {
    // The input stops without a quit line. That must count as a normal end, with status 0 and the
    // one step answered.
    const Outcome o = run({"--headless", "--store", (home / "store").string()},
                          "{\"op\":\"step\",\"seconds\":0.1}\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(lines(o.out).size(), 1u);
}

// A bot sees what became of an unreadable store among the launch's events,
// and the game starts afresh beside the copy kept aside.
TEST_F(Program, AnUnreadableStoreIsKeptAsideAndReportedAsAnEvent) {
    const fs::path store = home / "store";
    // The value lacks the kind of mark seen in the b:1 checked below, so the store cannot be read
    // although the line has a key and an equals sign.
    const std::string corrupt = "is_first_time_load=maybe\n";
    std::ofstream(store) << corrupt;
    // A step of no length brings back the events of the launch, where the store is read, without
    // letting any game time pass.
    const Outcome o = run({"--headless", "--store", store.string()}, "{\"op\":\"step\",\"seconds\":0}\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const json answer = json::parse(o.out);
    std::vector<std::string> said;
    for (const json& ev : answer.at("events"))
        if (ev.at("type") == "log" && ev.at("tag") == "Store") said.push_back(ev.at("text"));
    // The order matters to the checks below: first what was wrong with the store, then where the
    // copy went. The copy must hold the old bytes exactly, and a new store must stand in the old
    // place.
    ASSERT_EQ(said.size(), 2u) << answer.dump();
    EXPECT_NE(said[0].find("malformed store"), std::string::npos) << said[0];
    EXPECT_NE(said[1].find(store.string() + ".corrupt-1"), std::string::npos) << said[1];
    EXPECT_EQ(readFile(store.string() + ".corrupt-1"), corrupt);
    EXPECT_NE(readFile(store).find("is_first_time_load=b:1"), std::string::npos) << "a first launch again";
    EXPECT_EQ(o.err.find("Store"), std::string::npos) << "logs are events here: " << o.err;
}

// Bots and tests are not a child's play: a headless run keeps its store and
// analytics only in the files it is given, and the user's data folder (here
// home/data) is never touched.
TEST_F(Program, HeadlessRunsKeepFilesOnlyWhereTold) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> written;  // under the private home
        const char* events;                // the file the play button's event reaches, if any
    };
    // Without options the play event is kept nowhere. With a store alone it goes to events.jsonl
    // beside the store, and with --events to the file named and no longer beside the store. The
    // lists are in the sorted order of filesWritten().
    const std::vector<Case> kCases = {
        {"nothing named", {}, {"data"}, nullptr},
        {"a store", {"--store", "kept/store"}, {"data", "kept", "kept/events.jsonl", "kept/store", "kept/store.lock"},
         "kept/events.jsonl"},
        {"events only", {"--events", "log.jsonl"}, {"data", "log.jsonl"}, "log.jsonl"},
        {"both", {"--store", "kept/store", "--events", "log.jsonl"},
         {"data", "kept", "kept/store", "kept/store.lock", "log.jsonl"},
         "log.jsonl"},
        {"the monkey", {"--monkey", "300", "--seed", "3"}, {"data"}, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a bare home. The folder kept is made for every row because the
        // program refuses a store whose folder does not exist.
        fs::remove_all(home / "kept");
        fs::remove(home / "log.jsonl");
        fs::create_directories(home / "kept");
        std::vector<std::string> args{"--headless", "--clock", "2026-03-01T10:00:00Z"};
        // Only arguments with a slash or ending in .jsonl are paths and move under the home:
        // "kept/store" does, while "300" and "--seed" pass unchanged.
        for (const std::string& a : c.args) args.push_back(a.find('/') != std::string::npos || a.ends_with(".jsonl")
                                                               ? (home / a).string()
                                                               : a);
        // The monkey plays by itself and ends by itself, so it needs no session; the other rows
        // tap their way to a level to cause one event.
        if (std::find(c.args.begin(), c.args.end(), "--monkey") != c.args.end()) {
            EXPECT_EQ(run(args).status, 0);
        } else {
            Session bot = session(args);
            ASSERT_TRUE(bot.started());
            bot.ask("{\"op\":\"step\",\"seconds\":1}");
            ASSERT_TRUE(tapNode(bot, "Main_Btn_1.png"));
            bot.ask("{\"op\":\"step\",\"seconds\":4}");
            ASSERT_TRUE(tapNode(bot, "SL2_Lvl1.png"));
            bot.ask("{\"op\":\"step\",\"seconds\":2}");
            EXPECT_EQ(bot.finish(), 0);
        }
        // The folder was made by the test, so it is removed when the program put nothing in it;
        // otherwise it would appear in rows that do not expect it.
        if (fs::is_directory(home / "kept") && fs::is_empty(home / "kept")) fs::remove(home / "kept");
        EXPECT_EQ(filesWritten(), c.written);
        if (c.events) {
            const std::vector<std::string> kept = lines(readFile(home / c.events));
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(json::parse(kept[0]).at("event"), "Level_3_1");
        }
    }
}

// Games started together on one store, again and again: every store left
// is a whole one with the first launch in it, and no game failed to save.
TEST_F(Program, GamesStartedTogetherOnOneStoreLeaveItWhole) {
    // Whether two saves meet is a matter of chance, so one round proves little: thirty rounds of
    // six games give 180 launches.
    constexpr int kRounds = 30, kGames = 6;
    // Each game on its own day, so that their stores differ in length and a
    // torn mix of two cannot pass for a whole one.
    constexpr const char* kClocks[kGames] = {"2026-01-01T09:00:00", "2026-12-31T09:00:00", "2026-02-10T09:00:00",
                                             "2026-07-20T09:00:00", "2026-01-05T09:00:00", "2026-11-30T09:00:00"};
    const fs::path store = home / "store";
    // One input file serves every game, while each game has its own folder for its output, so the
    // answers do not mix.
    std::ofstream(home / "stdin") << "{\"op\":\"step\",\"seconds\":0.5}\n{\"op\":\"quit\"}\n";
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::remove(store);
        // Each game waits stopped at its start until all are there, then
        // they set off at once.
        std::vector<std::pair<pid_t, fs::path>> games;
        for (int g = 0; g < kGames; ++g) {
            const fs::path folder = home / ("game" + std::to_string(g));
            fs::create_directories(folder);
            // The shell stops itself, and once continued it replaces itself with the program
            // through exec. The process id stays the same, so it can still be waited for below.
            // The argument after the script becomes $0, the program, and the rest become its
            // arguments.
            const pid_t pid = programtest::startProgram(
                "/bin/sh",
                {"-c", "kill -STOP $$; exec \"$0\" \"$@\"", program.string(), "--headless", "--store",
                 store.string(), "--clock", kClocks[g]},
                environment(), home / "stdin", folder);
            int status = 0;
            // WUNTRACED makes the wait return for a child that has stopped and not only for one
            // that has ended. Without this wait the continue signal could come before the stop,
            // and that game would then stay stopped for good.
            ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
            ASSERT_TRUE(WIFSTOPPED(status));
            games.emplace_back(pid, folder);
        }
        // A loop of its own, after all are known to be stopped, so that the launches lie as close
        // together as possible.
        for (const auto& game : games) ::kill(game.first, SIGCONT);
        // Every game is waited for before the store is read, so the check sees the result of the
        // last save and not a moment between two.
        for (const auto& [pid, folder] : games) {
            const Outcome o = programtest::finishProgram(pid, folder);
            ASSERT_EQ(o.status, 0) << o.err;
            // Trouble with the store is reported as a log event tagged Store, so a single one
            // means that a game met a store it could not use.
            for (const std::string& line : lines(o.out)) {
                const json answer = json::parse(line);
                for (const json& ev : answer.at("events"))
                    EXPECT_FALSE(ev.at("type") == "log" && ev.at("tag") == "Store") << ev.dump();
            }
        }
        std::map<std::string, std::string> values;
        ASSERT_TRUE(eng::Store::parse(readFile(store), values)) << readFile(store);
        EXPECT_EQ(values["is_first_time_load"], "b:1");
        // Collects whatever in the home begins with "store", so a temporary file or a copy set
        // aside would show up. The lock file stays from round to round, as only the store itself
        // is removed between them.
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(home))
            if (entry.path().filename().string().rfind("store", 0) == 0) beside.push_back(entry.path().filename());
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(beside, (std::vector<std::string>{"store", "store.lock"}));
    }
}

// A line past the limit is answered and dropped, and the run reads on; a
// line naming a field twice is refused, so a quit hidden in one quits nothing.
TEST_F(Program, OverlongAndDuplicateKeyLinesAreRefusedAndTheRunGoesOn) {
    // The padding is 3 x 1048576 = 3145728 bytes, three times the limit, so the rest of the line
    // must be thrown away too. Were it read as further lines, there would be more than three
    // answers.
    const std::string overlong = "{\"op\":\"step\",\"seconds\":1,\"pad\":\"" + std::string(3 << 20, 'x') + "\"}\n";
    const Outcome o = run({"--headless", "--store", (home / "store").string()},
                          overlong + "{\"op\":\"step\",\"op\":\"quit\"}\n{\"op\":\"step\",\"seconds\":0.5}\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> answers = lines(o.out);
    // The second line holds both step and quit under op. Had the quit counted, the third line
    // would have no answer; that it has one, at 0.5 s, shows that neither refused line ran
    // anything.
    ASSERT_EQ(answers.size(), 3u);
    const json tooLong = json::parse(answers[0]), twice = json::parse(answers[1]), step = json::parse(answers[2]);
    EXPECT_EQ(tooLong.at("ok"), false);
    EXPECT_NE(tooLong.at("error").get<std::string>().find("longer than 1048576 bytes"), std::string::npos);
    EXPECT_EQ(tooLong.at("t"), 0) << "nothing of it ran";
    EXPECT_EQ(twice.at("ok"), false);
    EXPECT_NE(twice.at("error").get<std::string>().find("more than once"), std::string::npos);
    EXPECT_EQ(step.at("ok"), true);
    EXPECT_DOUBLE_EQ(step.at("t").get<double>(), 0.5);
}

// An asset folder holding pictures no screen needs (a valid 1-bit PNG of
// 60000 x 60000, a real button whose header claims as much): each is
// reported once, shows nothing, and screenshots go on as usual.
TEST_F(Program, PicturesPastTheLimitsAreReportedOnceAndTheRunGoesOn) {
    // 60000 x 60000 is 3.6 thousand million pixels, 14.4 GB at four bytes each, so neither picture
    // may be unpacked. Both bear the names of pictures the first scene shows, and the asset folder
    // is searched before the pack.
    const fs::path assets = home / "assets";
    fs::create_directories(assets);
    const std::string huge = testpictures::blackPng(60000, 60000), claimed = testpictures::patchedPng(60000, 60000);
    std::ofstream(assets / "MS_Title2.png", std::ios::binary).write(huge.data(), static_cast<std::streamsize>(huge.size()));
    std::ofstream(assets / "Main_Btn_1.png", std::ios::binary)
        .write(claimed.data(), static_cast<std::streamsize>(claimed.size()));
    const fs::path shot = home / "shot.png";
    // Sent twice, so that a picture tried again for the second drawing would give a second report.
    const std::string screenshot = "{\"op\":\"screenshot\",\"path\":\"" + shot.string() + "\"}\n";
    const Outcome o = run({"--headless", "--store", (home / "store").string(), "--assets", assets.string()},
                          "{\"op\":\"step\",\"seconds\":2}\n" + screenshot + screenshot + "{\"op\":\"tree\"}\n");
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> answers = lines(o.out);
    ASSERT_EQ(answers.size(), 4u);
    // Counts over all the answers together, since a report may come with the step or with a
    // screenshot. A file not reported at all counts as 0 and fails as well.
    std::map<std::string, int> reports;
    for (const std::string& line : answers) {
        const json answer = json::parse(line);
        EXPECT_EQ(answer.at("ok"), true) << line.substr(0, 300);
        for (const json& ev : answer.at("events"))
            if (ev.at("type") == "missing_asset") ++reports[ev.at("file").get<std::string>()];
    }
    EXPECT_EQ(reports["MS_Title2.png"], 1);
    EXPECT_EQ(reports["Main_Btn_1.png"], 1);
    EXPECT_EQ(pngSize(shot), std::make_pair(1024u, 768u));
    const json tree = json::parse(answers[3]).at("tree");
    // The refused title keeps its node in the tree, only with no size, so the scene is built as
    // usual around it.
    const json* title = findByFile(tree, "MS_Title2.png");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->at("size"), json::array({0, 0}));
}

TEST_F(Program, ReviewAnswerReachesTheGameOrIsAbsent) {
    struct Case {
        const char* review;
        std::optional<bool> answered;  // nothing: the game never asks
        bool reviewRequested;
    };
    // Only a no holds the review back. With the call absent the game cannot ask, and requests the
    // review all the same.
    const Case kCases[] = {{"yes", true, true}, {"no", false, false}, {"absent", std::nullopt, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.review);
        // A store for each answer, so that every row has its own first launch; with a shared one,
        // the review asked about in the first row would already be behind the later ones.
        const std::string store = (home / (std::string(c.review) + ".store")).string();
        // A first launch, then one ten days later: the game then asks about a review once.
        const Outcome first = run({"--headless", "--store", store, "--clock", "2026-03-01T10:00:00"},
                                  "{\"op\":\"step\",\"seconds\":0.1}\n");
        ASSERT_EQ(first.status, 0) << first.err;
        Session later = session({"--headless", "--store", store, "--clock", "2026-03-11T10:00:00",
                                 "--review", c.review});
        ASSERT_TRUE(later.started());
        const json a = later.ask("{\"op\":\"step\",\"seconds\":0.1}");
        const std::vector<json> asked = hostCalls(a, "reqReviewAfter7Days");
        if (c.answered) {
            ASSERT_EQ(asked.size(), 1u) << a.dump();
            EXPECT_EQ(asked[0].at("result"), *c.answered);
        } else {
            EXPECT_TRUE(asked.empty()) << "the host lacks the call: " << a.dump();
        }
        EXPECT_EQ(hostCalls(a, "requestReview").size(), c.reviewRequested ? 1u : 0u) << a.dump();
        EXPECT_EQ(later.finish(), 0);
    }
}

// Without --review and --surface: the host answers yes, and the surface is
// the design area's 1024 x 768.
TEST_F(Program, OptionsLeftOutTakeTheirDefaults) {
    const std::string store = (home / "store").string();
    // Records 1 March as the first launch, so that the session on 11 March is ten days in and asks
    // about the review, as in the test before, but with no --review to decide the answer.
    const Outcome first = run({"--headless", "--store", store, "--clock", "2026-03-01T10:00:00"},
                              "{\"op\":\"step\",\"seconds\":0.1}\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const fs::path shot = home / "default.png";
    Session later = session({"--headless", "--store", store, "--clock", "2026-03-11T10:00:00"});
    ASSERT_TRUE(later.started());
    const json a = later.ask("{\"op\":\"step\",\"seconds\":0.1}");
    const std::vector<json> asked = hostCalls(a, "reqReviewAfter7Days");
    ASSERT_EQ(asked.size(), 1u) << a.dump();
    EXPECT_EQ(asked[0].at("result"), true);
    EXPECT_EQ(hostCalls(a, "requestReview").size(), 1u) << a.dump();
    EXPECT_EQ(later.ask("{\"op\":\"screenshot\",\"path\":\"" + shot.string() + "\"}").at("ok"), true);
    EXPECT_EQ(later.finish(), 0);
    EXPECT_EQ(pngSize(shot), (std::pair<uint32_t, uint32_t>{1024, 768}));
}

TEST_F(Program, BoardChooserAnswerPicksTheChooser) {
    struct Case {
        std::vector<std::string> args;
        const char* hostLine;  // sent before the tap; empty: none
        bool answer;
        const char* chooser;
    };
    // The first row shows that the default is no. The last starts with no and is changed by a host
    // line while running, so the answer is looked up at the tap and not fixed at launch.
    const Case kCases[] = {
        {{}, "", false, "SubLevel2"},
        {{"--board-chooser", "yes"}, "", true, "LevelScreen3"},
        {{"--board-chooser", "no"}, "", false, "SubLevel2"},
        {{"--board-chooser", "no"}, "{\"op\":\"host\",\"board_chooser\":\"yes\"}", true, "LevelScreen3"},
    };
    for (const Case& c : kCases) {
        // The store is kept from row to row, so only the first row is a first launch; the chooser
        // must follow the host's answer all the same.
        std::vector<std::string> args{"--headless", "--store", (home / "store").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(std::string(c.chooser) + " " + c.hostLine);
        Session bot = session(args);
        ASSERT_TRUE(bot.started());
        // The play button has grown in and rests (its idle pulse comes at 2 s).
        bot.ask("{\"op\":\"step\",\"seconds\":1}");
        if (*c.hostLine) {
            EXPECT_EQ(bot.ask(c.hostLine).at("ok"), true);
        }
        ASSERT_TRUE(tapNode(bot, "Main_Btn_1.png"));
        // Long enough for the tap to take effect and the new scene to be reported. The game must
        // have asked the host exactly once on the way.
        const json after = bot.ask("{\"op\":\"step\",\"seconds\":1.5}");
        const std::vector<json> asked = hostCalls(after, "oldSelectionLv");
        ASSERT_EQ(asked.size(), 1u) << after.dump();
        EXPECT_EQ(asked[0].at("result"), c.answer);
        std::vector<std::string> scenes;
        for (const json& ev : after.at("events"))
            if (ev.at("type") == "scene") scenes.push_back(ev.at("class"));
        // The whole list is compared, so a second scene opened after the right one fails too.
        EXPECT_EQ(scenes, std::vector<std::string>{c.chooser});
        EXPECT_EQ(bot.ask("{\"op\":\"quit\"}").at("ok"), true);
        EXPECT_EQ(bot.finish(), 0);
    }
}

}  // namespace
