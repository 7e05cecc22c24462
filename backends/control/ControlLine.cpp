/*
 * Turns one line of JSON text into a typed command, or into a sentence saying why it was refused.
 * Reading and parsing are separate steps: the reader cuts a stream into lines of bounded size, and
 * the parser checks size, syntax and repeated keys before it looks up "op" in a table of
 * functions. The function found there checks its own fields against small name tables. Inside the
 * parser a refusal is a thrown Bad, which the public entry point catches and turns into the error
 * text. No state is kept between lines.
 */
#include "backends/control/ControlLine.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace headless {
namespace {

using nlohmann::json;

// A bad line: the reason, in words a bot's author can act on.
struct Bad { std::string why; };

// One row of a name table. The name is a view, so it must point at text that outlives the table,
// as the string literals below do.
template <class T>
struct Named { std::string_view name; T value; };

constexpr std::array<Named<eng::TouchPhase>, 4> kTouchPhases{{
    {"began", eng::TouchPhase::Began},
    {"moved", eng::TouchPhase::Moved},
    {"ended", eng::TouchPhase::Ended},
    {"cancelled", eng::TouchPhase::Cancelled},
}};
// The value is the pressed flag of cmd::Key.
constexpr std::array<Named<bool>, 2> kKeyPhases{{{"pressed", true}, {"released", false}}};
// The value is the background flag of cmd::Lifecycle.
constexpr std::array<Named<bool>, 2> kLifecycleEvents{{{"background", true}, {"foreground", false}}};
constexpr std::array<Named<bool>, 2> kYesNo{{{"yes", true}, {"no", false}}};
constexpr std::array<Named<ReviewAnswer>, 3> kReviewAnswers{{
    {"yes", ReviewAnswer::Yes}, {"no", ReviewAnswer::No}, {"absent", ReviewAnswer::Absent}}};

// Names match exactly, case included: "Yes" is not found in kYesNo.
template <class T, std::size_t N>
std::optional<T> lookUp(const std::array<Named<T>, N>& table, std::string_view name) {
    for (const auto& entry : table)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// Lists the names for an error text, in table order: kKeyPhases gives "pressed, released".
template <class T, std::size_t N>
std::string choices(const std::array<Named<T>, N>& table) {
    std::string out;
    for (const auto& entry : table) {
        if (!out.empty()) out += ", ";
        out += entry.name;
    }
    return out;
}

// Every field of a command must be one it knows: a misspelt field would
// otherwise fall back on a default without a word.
void onlyFields(const json& line, std::string_view op, std::initializer_list<std::string_view> known) {
    for (const auto& [name, value] : line.items()) {
        if (name == "op") continue;
        bool ok = false;
        for (auto k : known) ok = ok || name == k;
        if (!ok) throw Bad{"unknown field '" + name + "' for " + std::string(op)};
    }
}

// The reference points into the line and is good only as long as that lives. A field that is there
// but null counts as present and is left to the caller's type check.
const json& required(const json& line, const char* field) {
    auto it = line.find(field);
    if (it == line.end()) throw Bad{std::string("missing field '") + field + "'"};
    return *it;
}

// A number in quotes is refused, not converted.
double number(const json& line, const char* field) {
    const json& v = required(line, field);
    if (!v.is_number()) throw Bad{std::string("'") + field + "' must be a number"};
    double d = v.get<double>();
    if (!std::isfinite(d)) throw Bad{std::string("'") + field + "' must be finite"};
    return d;
}

// The range is tested on the double, before the cast: a value beyond the float range, about
// 3.4e38, has no defined conversion.
float coordinate(const json& line, const char* field) {
    double d = number(line, field);
    // Design units; far outside the float range is nonsense, not a place.
    if (std::fabs(d) > 1e30) throw Bad{std::string("'") + field + "' is out of range"};
    return static_cast<float>(d);
}

// A value that is not a string leaves the result empty, so it gets the same answer as an unknown
// name: the list of valid ones.
template <class T, std::size_t N>
T choice(const json& line, const char* field, const std::array<Named<T>, N>& table) {
    const json& v = required(line, field);
    std::optional<T> found;
    if (v.is_string()) found = lookUp(table, v.get_ref<const std::string&>());
    if (!found) throw Bad{std::string("'") + field + "' must be one of " + choices(table)};
    return *found;
}

// Zero and the limit itself are both accepted. The cast to long makes the message say 86400 and
// not 86400.000000.
Command parseStep(const json& line) {
    onlyFields(line, "step", {"seconds"});
    double s = number(line, "seconds");
    if (s < 0) throw Bad{"'seconds' must not be negative"};
    if (s > kMaxStepSeconds)
        throw Bad{"'seconds' must be at most " + std::to_string(static_cast<long>(kMaxStepSeconds))};
    return cmd::Step{s};
}

Command parseTouch(const json& line) {
    onlyFields(line, "touch", {"phase", "x", "y"});
    // Values in braces are evaluated from left to right, so with several bad fields the phase is
    // reported first, then x, then y.
    return cmd::Touch{choice(line, "phase", kTouchPhases), coordinate(line, "x"),
                      coordinate(line, "y")};
}

Command parseKey(const json& line) {
    onlyFields(line, "key", {"key", "phase"});
    const json& key = required(line, "key");
    if (!key.is_string() || key.get_ref<const std::string&>() != "back")
        throw Bad{"'key' must be back"};
    // Without a phase the key counts as released; a phase that is given must still be a valid one.
    bool pressed = line.contains("phase") ? choice(line, "phase", kKeyPhases) : false;
    return cmd::Key{pressed};
}

Command parseLifecycle(const json& line) {
    onlyFields(line, "lifecycle", {"event"});
    return cmd::Lifecycle{choice(line, "event", kLifecycleEvents)};
}

// A field left out stays unset in the command, which tells the runtime to leave that answer alone.
// A line with neither field would do nothing, so it is refused.
Command parseHost(const json& line) {
    onlyFields(line, "host", {"board_chooser", "review"});
    cmd::Host host;
    if (line.contains("board_chooser")) host.boardChooser = choice(line, "board_chooser", kYesNo);
    if (line.contains("review")) host.review = choice(line, "review", kReviewAnswers);
    if (!host.boardChooser && !host.review) throw Bad{"host needs 'board_chooser' or 'review'"};
    return host;
}

Command parseScreenshot(const json& line) {
    onlyFields(line, "screenshot", {"path"});
    const json& path = required(line, "path");
    if (!path.is_string() || path.get_ref<const std::string&>().empty())
        throw Bad{"'path' must be a file name"};
    return cmd::Screenshot{path.get<std::string>()};
}

Command parseTree(const json& line) {
    onlyFields(line, "tree", {});
    return cmd::Tree{};
}

Command parseQuit(const json& line) {
    onlyFields(line, "quit", {});
    return cmd::Quit{};
}

using Parser = Command (*)(const json&);
// The size must match the number of rows. One row too many does not compile, but one too few
// leaves a row with an empty name and a null function, which an empty "op" would find.
constexpr std::array<Named<Parser>, 8> kOps{{
    {"step", parseStep},
    {"touch", parseTouch},
    {"key", parseKey},
    {"lifecycle", parseLifecycle},
    {"host", parseHost},
    {"tree", parseTree},
    {"screenshot", parseScreenshot},
    {"quit", parseQuit},
}};

// Parses a JSON text, refusing an object that names a key twice: which of
// the two would count is not for the reader to guess.
json parseWithoutDuplicates(std::string_view text) {
    // A stack, so that a key is compared only with those of its own object: {"a":1,"b":{"a":2}}
    // passes, {"a":1,"a":2} does not.
    std::vector<std::set<std::string>> open;  // the keys of each object being read
    std::optional<std::string> duplicate;
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) open.emplace_back();
        if (event == json::parse_event_t::object_end && !open.empty()) open.pop_back();
        // The insert reports false for a key already in the set. Only the first duplicate is kept
        // for the message.
        if (event == json::parse_event_t::key && !open.empty() && !duplicate &&
            !open.back().insert(parsed.get<std::string>()).second)
            duplicate = parsed.get<std::string>();
        // Returning false would drop the value just read from the result.
        return true;
    };
    json line = json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
    // With exceptions off, broken syntax comes back as a discarded value. It is tested first,
    // since a duplicate seen in a broken text matters less.
    if (line.is_discarded()) throw Bad{"not a JSON line"};
    if (duplicate) throw Bad{"field '" + *duplicate + "' appears more than once"};
    return line;
}

Command parse(std::string_view text) {
    // Tested here too, because the text need not have come through readControlLine.
    if (text.size() > kMaxLineBytes) throw Bad{tooLongLineError()};
    // The JSON reader stops at a NUL byte; what follows it must not slip through.
    if (text.find('\0') != std::string_view::npos) throw Bad{"not a JSON line"};
    const json line = parseWithoutDuplicates(text);
    if (!line.is_object()) throw Bad{"a command must be a JSON object"};
    const json& op = required(line, "op");
    if (!op.is_string()) throw Bad{"'op' must be a string"};
    std::optional<Parser> parser = lookUp(kOps, op.get_ref<const std::string&>());
    if (!parser) throw Bad{"unknown op '" + op.get<std::string>() + "'"};
    return (*parser)(line);
}

}  // namespace

std::string tooLongLineError() {
    return "line longer than " + std::to_string(kMaxLineBytes) + " bytes, not read";
}

// Takes bytes straight from the stream's buffer. An empty line is a Line with empty text, a '\r'
// before the '\n' is kept, and a last line without '\n' still counts.
LineRead readControlLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false, tooLong = false;
    for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return tooLong ? LineRead::TooLong : LineRead::Line;
        if (tooLong) continue;
        // A line of exactly kMaxLineBytes is still accepted; the byte after it makes the line too
        // long. The rest is then read and dropped, so the next call starts at a new line.
        if (line.size() == kMaxLineBytes) {
            tooLong = true;
            // Unlike clear(), the swap gives the memory back.
            std::string().swap(line);  // what was read of it goes now
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    // Reading from the buffer does not touch the stream's state, so the end is marked by hand.
    in.setstate(std::ios::eofbit);
    if (!any) return LineRead::End;
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

// Both kinds of exception become error text, so a bad line is reported to the caller as a value.
ParsedLine parseControlLine(std::string_view line) {
    try {
        return {parse(line), {}};
    } catch (const Bad& bad) {
        return {std::nullopt, bad.why};
    } catch (const json::exception& e) {
        return {std::nullopt, e.what()};
    }
}

std::optional<bool> parseYesNo(std::string_view text) { return lookUp(kYesNo, text); }

std::optional<ReviewAnswer> parseReviewAnswer(std::string_view text) {
    return lookUp(kReviewAnswers, text);
}

}  // namespace headless
