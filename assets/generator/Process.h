#pragma once
// Runs the media tools directly (fork and exec with an argument vector), so a
// file name with spaces or quotes is one argument and never a command.
#include <optional>
#include <string>
#include <vector>

namespace pack {

// Full path of a program found on PATH, or nothing.
std::optional<std::string> findProgram(const std::string& name);

struct RunResult {
    bool ok = false;
    std::string error;   // what went wrong, with the tool's own last words
};

// `program` is a full path; `args` excludes the program name. With an
// `environment` ("NAME=value" each) the program gets that and nothing else;
// without one it inherits ours.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::optional<std::vector<std::string>>& environment = std::nullopt);

}  // namespace pack
