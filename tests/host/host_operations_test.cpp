// The host's answers to the game's four host calls, and how they change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/control/HeadlessRuntime.h"
#include "engine/Host.h"
#include "host/HostOperations.h"

namespace {

using headless::HeadlessRuntime;
using headless::ReviewAnswer;
using headless::RuntimeOptions;
using host::HostOperations;

// A runtime asking `hostSide`, which outlives it.
RuntimeOptions asking(HostOperations& hostSide) {
    RuntimeOptions options;
    // Only the address is stored, so a test must declare its HostOperations before the runtime:
    // locals are destroyed in reverse order, and the runtime then goes first.
    options.host = &hostSide;
    return options;
}
using nlohmann::json;

// One registry serves the whole process, so the tests look calls up here and not on the runtime
// they built. The last test finds nothing under oldSelectionLv only if no earlier runtime's
// registration remains.
eng::HostRegistry& registry() { return eng::HostRegistry::instance(); }

// What the game would see: the answer, or nothing when the host lacks the call.
std::optional<bool> ask(const char* name) {
    // The lookup is done afresh for each question, since a host line between two questions may add
    // or remove the operation.
    const auto* fn = registry().findBoolOut(name);
    if (!fn) return std::nullopt;
    return (*fn)();
}

std::vector<json> hostEvents(HeadlessRuntime& runtime) {
    std::vector<json> out;
    for (json& ev : runtime.takeEvents())
        if (ev.at("type") == "host") out.push_back(std::move(ev));
    return out;
}

// The rows share one runtime and build on each other: a field left out of a line keeps its last
// answer. The third row names only the review, so the chooser stays true from the second; the
// bogus row changes neither answer.
TEST(HostOperations, AnswersAsTheHostLinesSay) {
    struct Case {
        const char* line;  // empty: the answers at launch
        std::optional<bool> boardChooser;
        std::optional<bool> review;  // nothing: the operation is absent
    };
    const Case kCases[] = {
        {"", false, true},
        {"{\"op\":\"host\",\"board_chooser\":\"yes\"}", true, true},
        {"{\"op\":\"host\",\"review\":\"no\"}", true, false},
        {"{\"op\":\"host\",\"review\":\"absent\"}", true, std::nullopt},
        {"{\"op\":\"host\",\"board_chooser\":\"no\",\"review\":\"absent\"}", false, std::nullopt},
        {"{\"op\":\"host\",\"review\":\"yes\"}", false, true},
        {"{\"op\":\"host\",\"review\":\"bogus\"}", false, true},
    };
    HostOperations hostSide;
    HeadlessRuntime runtime(asking(hostSide));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        if (*c.line) runtime.handleLine(c.line);
        // Drops what the launch and the host line left behind, so that the events counted below
        // come from the two questions alone.
        runtime.takeEvents();
        EXPECT_EQ(ask("oldSelectionLv"), c.boardChooser);
        EXPECT_EQ(ask("reqReviewAfter7Days"), c.review);

        const std::vector<json> events = hostEvents(runtime);
        // Fatal, because events[1] is read below. With the review absent, ask() finds no function
        // to call, which leaves one event instead of two.
        ASSERT_EQ(events.size(), c.review ? 2u : 1u) << "an absent call is never made";
        EXPECT_EQ(events[0].at("call"), "oldSelectionLv");
        EXPECT_EQ(events[0].at("result"), *c.boardChooser);
        if (c.review) {
            EXPECT_EQ(events[1].at("call"), "reqReviewAfter7Days");
            EXPECT_EQ(events[1].at("result"), *c.review);
        }
    }
}

TEST(HostOperations, StartsWithTheAnswersItWasGiven) {
    HostOperations hostSide({true, ReviewAnswer::Absent});
    HeadlessRuntime runtime(asking(hostSide));
    EXPECT_EQ(ask("oldSelectionLv"), true);
    EXPECT_EQ(ask("reqReviewAfter7Days"), std::nullopt);
    // Going from absent to no brings the operation back, this time without a control line; ask()
    // then gets false where it had nothing.
    runtime.setReview(ReviewAnswer::No);
    EXPECT_EQ(ask("reqReviewAfter7Days"), false);
}

TEST(HostOperations, FireAndForgetCallsAreTracedAndLogEventsKept) {
    std::vector<std::string> kept;
    // The callback holds kept by reference, so kept is declared first and outlives it.
    HostOperations hostSide({}, [&kept](const std::string& name) { kept.push_back(name); });
    HeadlessRuntime runtime(asking(hostSide));
    const auto* logEvent = registry().findTextIn("logEvent");
    const auto* requestReview = registry().findPlain("requestReview");
    ASSERT_NE(logEvent, nullptr);
    ASSERT_NE(requestReview, nullptr);
    EXPECT_EQ(registry().findBoolOut("logEvent"), nullptr) << "registered with its own shape only";

    (*logEvent)("Level_3_4");
    (*requestReview)();
    (*logEvent)("Level_3_16");
    // Three calls are made but two names kept: requestReview is traced below, yet does not reach
    // the callback.
    EXPECT_EQ(kept, (std::vector<std::string>{"Level_3_4", "Level_3_16"}));

    const std::vector<json> events = hostEvents(runtime);
    ASSERT_EQ(events.size(), 3u);
    const std::pair<const char*, const char*> kWant[] = {
        {"logEvent", "Level_3_4"}, {"requestReview", ""}, {"logEvent", "Level_3_16"}};
    // The size was asserted to be 3, so the index stays inside kWant. A call without text is
    // traced with an empty arg, and both kinds with a null result, as neither returns anything.
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].at("call"), kWant[i].first);
        EXPECT_EQ(events[i].at("arg"), kWant[i].second);
        EXPECT_TRUE(events[i].at("result").is_null());
    }
}

TEST(HostOperations, ARunWithoutAHostSideRefusesHostLinesAndLeavesTheGameItsDefaults) {
    HeadlessRuntime runtime(std::function<void()>{});
    const json answer = json::parse(runtime.handleLine("{\"op\":\"host\",\"board_chooser\":\"yes\"}"));
    EXPECT_EQ(answer.at("ok"), false);
    EXPECT_EQ(ask("oldSelectionLv"), std::nullopt);
    EXPECT_FALSE(runtime.hostAnswers().boardChooser);
}

}  // namespace
