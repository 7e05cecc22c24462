// `pipfruit --headless --monkey N` on the whole game: its summary, its exit
// status, a seed that repeats, and a run that leaves the user's files alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/ProgramSession.h"

namespace {

namespace fs = std::filesystem;
using programtest::Outcome;
using testfiles::readFile;

class MonkeyProgram : public ::testing::Test {
protected:
    void SetUp() override {
        program = programtest::programPath();
        ASSERT_TRUE(fs::is_regular_file(program)) << program << " is not built";
        home = fs::temp_directory_path() / ("pipfruit-monkey-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }

    // Runs the program with the private home as the user's data folder.
    Outcome run(const std::vector<std::string>& args) {
        std::vector<std::string> env = programtest::environmentWithout({"XDG_DATA_HOME"});
        env.push_back("XDG_DATA_HOME=" + (home / "data").string());
        return programtest::runProgram(program, args, env, "/dev/null", home);
    }

    fs::path program;
    fs::path home;
};

TEST_F(MonkeyProgram, PlaysTheGameAndSumsUp) {
    const Outcome o = run({"--headless", "--monkey", "3000", "--seed", "4"});
    ASSERT_EQ(o.status, 0) << o.out << o.err;
    EXPECT_EQ(o.out.rfind("monkey: seed 4, 3000 events, ", 0), 0u) << o.out;
    for (const char* line : {"\nscreens visited: ", "MainScreen ", "\npeak node count: ",
                             "\nlooping sounds still playing: ", "\nfailures: 0\n"})
        EXPECT_NE(o.out.find(line), std::string::npos) << line << " in\n" << o.out;
    EXPECT_EQ(o.err, "");
}

TEST_F(MonkeyProgram, ASeedRepeatsTheWholeRun) {
    const Outcome first = run({"--headless", "--monkey", "4000", "--seed", "12"});
    const Outcome again = run({"--headless", "--monkey", "4000", "--seed", "12"});
    const Outcome other = run({"--headless", "--monkey", "4000", "--seed", "13"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(again.out, first.out);
    EXPECT_NE(other.out, first.out);
}

// Without --store nothing of the user's is read or written: not the store,
// not the analytics file. With --store, that file is the game's store.
TEST_F(MonkeyProgram, KeepsToTheStoreItIsGiven) {
    const Outcome fresh = run({"--headless", "--monkey", "2000", "--seed", "3"});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_FALSE(fs::exists(home / "data" / "pipfruit" / "store"));
    EXPECT_FALSE(fs::exists(home / "data" / "pipfruit" / "events.jsonl"));

    const fs::path store = home / "given.store";
    const Outcome given = run({"--headless", "--monkey", "2000", "--seed", "3", "--store", store.string()});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(readFile(store).find("is_first_time_load=b:1"), std::string::npos) << readFile(store);
}

TEST_F(MonkeyProgram, RefusesABadCommandLine) {
    const std::vector<std::vector<std::string>> kBad = {
        {"--monkey", "100"},                // a window has no virtual time
        {"--headless", "--monkey", "0"},
        {"--headless", "--monkey", "-5"},
        {"--headless", "--monkey", "many"},
        {"--headless", "--monkey"},
    };
    for (const auto& args : kBad) {
        SCOPED_TRACE(args.back());
        const Outcome o = run(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find("--monkey"), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "");
    }
}

}  // namespace
