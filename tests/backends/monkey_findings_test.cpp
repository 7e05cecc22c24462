// Faults the monkey found in the game, each replayed as the shortest control
// session that shows it, on the real program and asset pack.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramSession.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The program under control, spoken to a line at a time; every event it
// reports is kept in order.
class Bot {
public:
    Bot(const fs::path& program, const fs::path& store)
        : session_(program,
                   {"--headless", "--seed", "1", "--clock", "2026-01-05T09:00:00Z", "--store", store.string()},
                   programtest::environmentWithout({})) {}
    bool started() const { return session_.started(); }

    json ask(const json& command) {
        json answer = session_.ask(command.dump());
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

    programtest::ProgramSession session_;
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
    Bot bot(programtest::programPath(), folder / "store");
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
