// Faults the monkey found in the game, each replayed as the shortest control
// session that shows it, on the real program and asset pack.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path programPath() {
    if (const char* bin = std::getenv("PIPFRUIT_BIN"); bin && *bin) {
        const fs::path given(bin);
        return fs::is_directory(given) ? given / "pipfruit" : given;
    }
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "host" / "pipfruit";
}

// The program under control, spoken to a line at a time; every event it
// reports is kept in order.
class Bot {
public:
    Bot(const fs::path& program, const fs::path& store) {
        std::vector<std::string> args{program.string(), "--headless", "--seed", "1", "--clock",
                                      "2026-01-05T09:00:00Z", "--store", store.string()};
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&files, fromChild[1], 1);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            posix_spawn_file_actions_addclose(&files, fd);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, args[0].c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = ::fdopen(toChild[1], "w");
        out_ = ::fdopen(fromChild[0], "r");
    }
    ~Bot() {
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0 && in_ && out_; }

    json ask(const json& command) {
        std::fputs((command.dump() + "\n").c_str(), in_);
        std::fflush(in_);
        std::string line;
        for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
        json answer = json::parse(line, nullptr, false);
        if (answer.is_object() && answer.contains("events"))
            for (const json& e : answer["events"]) events.push_back(e);
        return answer;
    }
    json step(double seconds) { return ask({{"op", "step"}, {"seconds", seconds}}); }
    void backKey() { ask({{"op", "key"}, {"key", "back"}, {"phase", "released"}}); }

    // Taps the centre of the first node on the screen whose file starts with
    // `file`; false when there is none.
    bool tap(const std::string& file) {
        const json tree = ask({{"op", "tree"}}).value("tree", json());
        double x = 0, y = 0;
        if (!find(tree, file, x, y)) return false;
        for (const char* phase : {"began", "ended"}) ask({{"op", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
        return true;
    }

    std::string lastScene() const {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->at("type") == "scene") return e->at("class");
        return {};
    }
    int analyticsEvents() const {
        int n = 0;
        for (const json& e : events) n += e.at("type") == "host" && e.at("call") == "logEvent";
        return n;
    }

    std::vector<json> events;

private:
    static bool find(const json& node, const std::string& file, double& x, double& y) {
        if (!node.is_object()) return false;
        if (node.value("file", "").rfind(file, 0) == 0) {
            const json& box = node.at("box");
            x = box[0].get<double>() + box[2].get<double>() / 2;
            y = box[1].get<double>() + box[3].get<double>() / 2;
            if (x >= 0 && x <= 1024 && y >= 0 && y <= 768) return true;
        }
        for (const json& child : node.at("children"))
            if (find(child, file, x, y)) return true;
        return false;
    }

    pid_t pid_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

class MonkeyFindings : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pipfruit-findings-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// Seed 1 of the monkey, event 51236: the back key hammered in an activity.
// A press after the panel has asked for the chooser (whose set-up switches
// input on) switches input off again, and the panel's pending switch-on dies
// with the activity: the chooser ignored every touch from then on.
TEST_F(MonkeyFindings, TheBackKeyHammeredOnTheWayOutLeavesInputOn) {
    Bot bot(programPath(), folder / "store");
    ASSERT_TRUE(bot.started());
    bot.step(3);
    ASSERT_TRUE(bot.tap("Main_Btn_1.png"));
    bot.step(3);
    ASSERT_EQ(bot.lastScene(), "SubLevel2");
    ASSERT_TRUE(bot.tap("SL2_Lvl1.png"));
    bot.step(3);
    ASSERT_EQ(bot.lastScene(), "W4_MatchingView");
    bot.step(3);

    bot.backKey();
    bot.step(0.1);  // the panel's way out has asked for the chooser by now
    ASSERT_EQ(bot.lastScene(), "W4_MatchingView");
    bot.backKey();
    bot.step(1);
    ASSERT_EQ(bot.lastScene(), "SubLevel2");
    bot.step(3);

    // The chooser takes touches: a tap on a tile sends its analytics event.
    bot.events.clear();
    ASSERT_TRUE(bot.tap("SL2_Lvl"));
    bot.step(2);
    EXPECT_EQ(bot.analyticsEvents(), 1) << "the chooser never took the tap";
}

}  // namespace
