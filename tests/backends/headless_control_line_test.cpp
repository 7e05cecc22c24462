// The control-line parser on its own: what it accepts, and what it refuses
// with a reason.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "backends/control/ControlLine.h"

namespace {

using headless::Command;
using headless::ParsedLine;
using headless::ReviewAnswer;
using headless::parseControlLine;
namespace cmd = headless::cmd;

// One refused line and a fragment its error has to contain. The match is by substring, so the
// wording around the fragment may change freely.
struct BadLine {
    const char* line;
    const char* reason;  // part of the error text
};

// The rows also pin which complaint wins when a line has several faults. {"op": "step", "second":
// 1} lacks 'seconds' too, yet it must be told of the unknown field, so a misspelt name is shown to
// its writer. In the last row the repeated 'a' inside 'x' is reported ahead of 'x' being unknown
// to tree. Ops are case-sensitive, so "STEP" is as unknown as "jump".
constexpr BadLine kBadLines[] = {
    {"", "not a JSON line"},
    {"{\"op\": \"step\"", "not a JSON line"},
    {"step 1", "not a JSON line"},
    {"[\"step\", 1]", "JSON object"},
    {"42", "JSON object"},
    {"{}", "missing field 'op'"},
    {"{\"op\": 3}", "'op' must be a string"},
    {"{\"op\": \"jump\"}", "unknown op 'jump'"},
    {"{\"op\": \"STEP\", \"seconds\": 1}", "unknown op 'STEP'"},
    {"{\"op\": \"step\"}", "missing field 'seconds'"},
    {"{\"op\": \"step\", \"seconds\": -0.5}", "must not be negative"},
    {"{\"op\": \"step\", \"seconds\": \"1\"}", "'seconds' must be a number"},
    {"{\"op\": \"step\", \"seconds\": null}", "'seconds' must be a number"},
    {"{\"op\": \"step\", \"seconds\": 1e9}", "at most 86400"},
    {"{\"op\": \"step\", \"second\": 1}", "unknown field 'second'"},
    {"{\"op\": \"touch\", \"phase\": \"tap\", \"x\": 1, \"y\": 2}", "'phase' must be one of"},
    {"{\"op\": \"touch\", \"phase\": \"began\", \"x\": 1}", "missing field 'y'"},
    {"{\"op\": \"touch\", \"phase\": \"began\", \"x\": \"1\", \"y\": 2}", "'x' must be a number"},
    {"{\"op\": \"touch\", \"phase\": \"began\", \"x\": 1e300, \"y\": 2}", "'x' is out of range"},
    {"{\"op\": \"key\"}", "missing field 'key'"},
    {"{\"op\": \"key\", \"key\": \"home\"}", "'key' must be back"},
    {"{\"op\": \"key\", \"key\": \"back\", \"phase\": \"held\"}", "'phase' must be one of"},
    {"{\"op\": \"key\", \"key\": \"back\", \"phse\": \"pressed\"}", "unknown field 'phse'"},
    {"{\"op\": \"lifecycle\", \"event\": \"pause\"}", "'event' must be one of"},
    {"{\"op\": \"host\"}", "needs 'board_chooser' or 'review'"},
    {"{\"op\": \"host\", \"board_chooser\": true}", "'board_chooser' must be one of yes, no"},
    {"{\"op\": \"host\", \"board_chooser\": \"absent\"}", "'board_chooser' must be one of"},
    {"{\"op\": \"host\", \"review\": \"maybe\"}", "'review' must be one of yes, no, absent"},
    {"{\"op\": \"tree\", \"depth\": 2}", "unknown field 'depth'"},
    {"{\"op\": \"screenshot\"}", "missing field 'path'"},
    {"{\"op\": \"screenshot\", \"path\": \"\"}", "'path' must be a file name"},
    {"{\"op\": \"quit\", \"now\": true}", "unknown field 'now'"},
    // Which of two would count is not for the reader to guess.
    {"{\"op\": \"step\", \"op\": \"quit\"}", "field 'op' appears more than once"},
    {"{\"op\": \"step\", \"seconds\": 1, \"seconds\": 2}", "field 'seconds' appears more than once"},
    {"{\"op\": \"tree\", \"x\": {\"a\": 1, \"a\": 2}}", "field 'a' appears more than once"},
};

TEST(ControlLine, RefusesBadLinesWithAReason) {
    for (const BadLine& bad : kBadLines) {
        // The expectations below don't stop the loop, so a failure has to carry the line it
        // belongs to.
        SCOPED_TRACE(bad.line);
        const ParsedLine parsed = parseControlLine(bad.line);
        EXPECT_FALSE(parsed.command.has_value());
        EXPECT_NE(parsed.error.find(bad.reason), std::string::npos) << parsed.error;
    }
}

TEST(ControlLine, ReadsStepSeconds) {
    for (double seconds : {0.0, 0.25, 3.0, headless::kMaxStepSeconds}) {
        const ParsedLine parsed =
            parseControlLine("{\"op\": \"step\", \"seconds\": " + std::to_string(seconds) + "}");
        // This has to be an ASSERT: the next line dereferences the command, which is empty after a
        // refusal.
        ASSERT_TRUE(parsed.command.has_value()) << parsed.error;
        EXPECT_DOUBLE_EQ(std::get<cmd::Step>(*parsed.command).seconds, seconds);
    }
}

TEST(ControlLine, ReadsEveryTouchPhase) {
    struct Case { const char* name; eng::TouchPhase phase; };
    constexpr Case kCases[] = {{"began", eng::TouchPhase::Began},
                               {"moved", eng::TouchPhase::Moved},
                               {"ended", eng::TouchPhase::Ended},
                               {"cancelled", eng::TouchPhase::Cancelled}};
    for (const Case& c : kCases) {
        // The coordinates are a fraction and a negative number, so the parser must neither round
        // nor clamp to a surface. 512.5 and -3 are exact as floats, so nothing is lost in the
        // narrowing from JSON.
        const ParsedLine parsed = parseControlLine(std::string("{\"op\":\"touch\",\"phase\":\"") +
                                                   c.name + "\",\"x\":512.5,\"y\":-3}");
        ASSERT_TRUE(parsed.command.has_value()) << parsed.error;
        const auto& touch = std::get<cmd::Touch>(*parsed.command);
        EXPECT_EQ(touch.phase, c.phase) << c.name;
        EXPECT_FLOAT_EQ(touch.x, 512.5f);
        EXPECT_FLOAT_EQ(touch.y, -3.0f);
    }
}

// The phase of a key line is optional, and leaving it out means the same as "released". The first
// two rows must therefore give the same command.
TEST(ControlLine, BackKeyIsReleasedUnlessSaidOtherwise) {
    struct Case { const char* line; bool pressed; };
    constexpr Case kCases[] = {
        {"{\"op\":\"key\",\"key\":\"back\"}", false},
        {"{\"op\":\"key\",\"key\":\"back\",\"phase\":\"released\"}", false},
        {"{\"op\":\"key\",\"key\":\"back\",\"phase\":\"pressed\"}", true},
    };
    for (const Case& c : kCases) {
        const ParsedLine parsed = parseControlLine(c.line);
        ASSERT_TRUE(parsed.command.has_value()) << c.line << ": " << parsed.error;
        EXPECT_EQ(std::get<cmd::Key>(*parsed.command).pressed, c.pressed) << c.line;
    }
}

// Each field of a host command is an optional, so "not mentioned" stays distinct from every answer
// that can be given. For the review that makes four states: yes, no, absent, and an empty optional
// when the line doesn't name it.
TEST(ControlLine, HostChangesOnlyWhatTheLineNames) {
    const ParsedLine board = parseControlLine("{\"op\":\"host\",\"board_chooser\":\"yes\"}");
    ASSERT_TRUE(board.command.has_value()) << board.error;
    const auto& b = std::get<cmd::Host>(*board.command);
    // Compared with a full optional rather than tested for truth: an optional holding false is
    // itself true in a condition.
    EXPECT_EQ(b.boardChooser, std::optional<bool>(true));
    EXPECT_FALSE(b.review.has_value());

    const ParsedLine both =
        parseControlLine("{\"op\":\"host\",\"board_chooser\":\"no\",\"review\":\"absent\"}");
    ASSERT_TRUE(both.command.has_value()) << both.error;
    const auto& h = std::get<cmd::Host>(*both.command);
    EXPECT_EQ(h.boardChooser, std::optional<bool>(false));
    EXPECT_EQ(h.review, std::optional<ReviewAnswer>(ReviewAnswer::Absent));
}

TEST(ControlLine, ReadsTheCommandsWithoutFields) {
    auto parsed = [](const char* line) {
        ParsedLine p = parseControlLine(line);
        EXPECT_TRUE(p.command.has_value()) << line << ": " << p.error;
        return p.command.value_or(Command{cmd::Step{-1}});
    };
    EXPECT_TRUE(std::holds_alternative<cmd::Tree>(parsed("{\"op\":\"tree\"}")));
    // Blanks around the tokens and a trailing carriage return, as a line ending in CR LF leaves
    // behind, count as JSON whitespace.
    EXPECT_TRUE(std::holds_alternative<cmd::Quit>(parsed("  {\"op\" : \"quit\"}\r")));
    EXPECT_TRUE(std::get<cmd::Lifecycle>(parsed("{\"op\":\"lifecycle\",\"event\":\"background\"}"))
                    .background);
    EXPECT_FALSE(std::get<cmd::Lifecycle>(parsed("{\"op\":\"lifecycle\",\"event\":\"foreground\"}"))
                     .background);
    EXPECT_EQ(std::get<cmd::Screenshot>(parsed("{\"op\":\"screenshot\",\"path\":\"/tmp/a b.png\"}"))
                  .path,
              "/tmp/a b.png");
}

// Input that isn't proper text must come back as an ordinary refusal with a reason, not as a crash
// or an exception. The wording of the reason is left open here.
TEST(ControlLine, SurvivesBytesThatAreNotText) {
    // In turn: bytes that can't occur in UTF-8, a zero byte after a complete command, a thousand
    // arrays opened and not closed, and a number beyond the range of double. The second needs its
    // explicit length of 33 (25 bytes of JSON, the zero, 7 of "garbage"); without it the string
    // would end at the zero and be a valid step.
    const std::string lines[] = {
        std::string("{\"op\":\"\xff\xfe\"}"),
        std::string("{\"op\":\"step\",\"seconds\":1}\0garbage", 33),
        std::string(1000, '['),
        std::string("{\"op\":\"touch\",\"phase\":\"began\",\"x\":1e400,\"y\":0}"),
    };
    for (const std::string& line : lines) {
        const ParsedLine parsed = parseControlLine(line);
        EXPECT_FALSE(parsed.command.has_value());
        EXPECT_FALSE(parsed.error.empty());
    }
}

// Repeats are counted per object: the inner 'op' doesn't clash with the outer one. The line is
// still refused, but for 'x', which shows that the duplicate check let it through.
TEST(ControlLine, TheSameKeyInTwoObjectsIsNoDuplicate) {
    const ParsedLine parsed = parseControlLine("{\"op\": \"tree\", \"x\": {\"op\": 1}}");
    EXPECT_NE(parsed.error.find("unknown field 'x'"), std::string::npos) << parsed.error;
}

// The padding alone fills the limit, so the text around it takes the line over. The content would
// otherwise earn "unknown field 'pad'"; getting exactly the length error shows that the size is
// checked first.
TEST(ControlLine, ALineOverTheLimitIsRefusedUnread) {
    const std::string line = "{\"op\": \"step\", \"seconds\": 1, \"pad\": \"" +
                             std::string(headless::kMaxLineBytes, ' ') + "\"}";
    const ParsedLine parsed = parseControlLine(line);
    EXPECT_FALSE(parsed.command.has_value());
    EXPECT_EQ(parsed.error, headless::tooLongLineError());
}

// Lines as the program reads them: one past the limit is dropped as it
// streams by, never held whole, and the next line reads as usual.
struct ReadCase {
    // Becomes the end of the generated test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::string input;
    // Expected results of successive calls, the final End included. The test walks this list and
    // the lengths by one index, so both need the same number of entries; a dropped line and the
    // end of input count as length 0.
    std::vector<headless::LineRead> reads;
    std::vector<std::size_t> lengths;  // of each line read
};

// gtest finds this by argument lookup when it prints a parameter. Without it a case would be shown
// as a dump of the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ControlLineReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ControlLineReading, ReadsEachLineOrDropsOneTooLong) {
    const ReadCase& c = GetParam();
    std::istringstream in(c.input);
    // One string serves all the reads, so text left over from an earlier line would show up as a
    // wrong length after TooLong or End.
    std::string line;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(headless::readControlLine(in, line), c.reads[i]);
        EXPECT_EQ(line.size(), c.lengths[i]);
        // Checks the memory reserved, not just the text kept. The factor of two leaves room for a
        // string that grows by doubling, while a buffer that had taken in the row of 3 * kMax
        // bytes would fail.
        EXPECT_LE(line.capacity(), 2 * headless::kMaxLineBytes) << "never more than the limit held";
    }
}

constexpr std::size_t kMax = headless::kMaxLineBytes;
using headless::LineRead;

// The limit counts the bytes before the newline and is inclusive: kMax bytes are a line, kMax + 1
// are too long. A closing newline starts no further line, so "\n\n" is two empty lines and then
// End, while a last stretch without a newline still counts, whether it is read ("cd") or dropped
// (the kMax + 5 bytes at the end).
INSTANTIATE_TEST_SUITE_P(
    Lines, ControlLineReading,
    ::testing::Values(
        ReadCase{"TwoLines", "ab\ncde\n", {LineRead::Line, LineRead::Line, LineRead::End}, {2, 3, 0}},
        ReadCase{"LastLineWithoutANewline", "ab\ncd", {LineRead::Line, LineRead::Line, LineRead::End}, {2, 2, 0}},
        ReadCase{"EmptyLines", "\n\n", {LineRead::Line, LineRead::Line, LineRead::End}, {0, 0, 0}},
        ReadCase{"JustAtTheLimit", std::string(kMax, 'x') + "\nok\n",
                 {LineRead::Line, LineRead::Line, LineRead::End}, {kMax, 2, 0}},
        ReadCase{"OneByteOver", std::string(kMax + 1, 'x') + "\nok\n",
                 {LineRead::TooLong, LineRead::Line, LineRead::End}, {0, 2, 0}},
        ReadCase{"ThreeTimesOverThenMore", std::string(3 * kMax, '[') + "\nok\n" + std::string(kMax + 5, 'y'),
                 {LineRead::TooLong, LineRead::Line, LineRead::TooLong, LineRead::End}, {0, 2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
