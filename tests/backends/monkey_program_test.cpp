// `pipfruit --headless --monkey N` on the whole game: its summary, its exit
// status, a seed that repeats, and a run that leaves the user's files alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path programPath() {
    if (const char* bin = std::getenv("PIPFRUIT_BIN"); bin && *bin) {
        const fs::path given(bin);
        return fs::is_directory(given) ? given / "pipfruit" : given;
    }
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "host" / "pipfruit";
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

class MonkeyProgram : public ::testing::Test {
protected:
    void SetUp() override {
        program = programPath();
        ASSERT_TRUE(fs::is_regular_file(program)) << program << " is not built";
        home = fs::temp_directory_path() / ("pipfruit-monkey-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }

    // Runs the program with the private home as the user's data folder.
    Outcome run(std::vector<std::string> args) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
        env.push_back("XDG_DATA_HOME=" + (home / "data").string());
        const fs::path out = home / "stdout", err = home / "stderr";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv{program.data()}, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        Outcome outcome;
        if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
        }
        posix_spawn_file_actions_destroy(&files);
        outcome.out = readFile(out);
        outcome.err = readFile(err);
        return outcome;
    }

    std::string program;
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
