#pragma once
// One line of the control protocol, parsed into a command. Pure: it looks at
// nothing but the text, so it can be fuzzed and tested on its own.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Input.h"

namespace headless {

// The host's answer to "reqReviewAfter7Days"; Absent: the host lacks the operation.
enum class ReviewAnswer { Yes, No, Absent };

namespace cmd {
struct Step { double seconds = 0; };
struct Touch { eng::TouchPhase phase = eng::TouchPhase::Began; float x = 0, y = 0; };
struct Key { bool pressed = false; };  // the back key, the only one there is
struct Lifecycle { bool background = false; };  // false: foreground
struct Host { std::optional<bool> boardChooser; std::optional<ReviewAnswer> review; };
struct Tree {};
struct Screenshot { std::string path; };
struct Quit {};
}  // namespace cmd

using Command = std::variant<cmd::Step, cmd::Touch, cmd::Key, cmd::Lifecycle, cmd::Host,
                             cmd::Tree, cmd::Screenshot, cmd::Quit>;

// Longest step one command may ask for: keeps a typo from hanging the run.
inline constexpr double kMaxStepSeconds = 24 * 60 * 60;

// Longest control line taken (far above any command a bot sends); a longer
// one is refused without being read into memory, and the next line is read.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;
std::string tooLongLineError();

enum class LineRead { Line, TooLong, End };
// The next line of `in` without its '\n'. TooLong: the line went past
// kMaxLineBytes; it was read to its end and dropped. End: nothing was left.
LineRead readControlLine(std::istream& in, std::string& line);

struct ParsedLine {
    std::optional<Command> command;  // set exactly when error is empty
    std::string error;
};

ParsedLine parseControlLine(std::string_view line);

// "yes" / "no" (and "absent" for the review answer), as on the command line.
std::optional<bool> parseYesNo(std::string_view text);
std::optional<ReviewAnswer> parseReviewAnswer(std::string_view text);

}  // namespace headless
