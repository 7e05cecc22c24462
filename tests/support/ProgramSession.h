#pragma once
// The `pipfruit` program as tests run it: found where the build put it, run
// to its end with files for its input and output, or spoken to a line at a
// time as a bot speaks to it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Files.h"

extern char** environ;

namespace programtest {

// The program sits in the folder PIPFRUIT_BIN names (build/host); without it,
// next to the test program's own build folder. Empty when neither holds it.
inline std::filesystem::path programPath() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* bin = std::getenv("PIPFRUIT_BIN"); bin && *bin) {
        const fs::path given(bin);
        candidates.push_back(fs::is_directory(given) ? given / "pipfruit" : given);
    }
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(self.parent_path().parent_path() / "host" / "pipfruit");
    for (const fs::path& p : candidates)
        if (fs::is_regular_file(p) && ::access(p.c_str(), X_OK) == 0) return fs::absolute(p);
    return {};
}

// This process's environment less the variables named.
inline std::vector<std::string> environmentWithout(std::initializer_list<std::string_view> names) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view var(*e);
        if (std::find(names.begin(), names.end(), var.substr(0, var.find('='))) == names.end())
            env.emplace_back(var);
    }
    return env;
}

namespace detail {

// argv / envp arrays over strings that outlive them.
inline std::vector<char*> pointers(std::vector<std::string>& words, const char* first = nullptr) {
    std::vector<char*> out;
    if (first) out.push_back(const_cast<char*>(first));
    for (auto& w : words) out.push_back(w.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace detail

struct Outcome {
    bool spawned = false;
    int status = -1;  // -1 unless the program exited by itself
    std::string out, err;
};

// Starts the program on `input`, its output and errors going to the files
// "stdout" and "stderr" in `folder`; its process id, or -1.
inline pid_t startProgram(const std::filesystem::path& program, std::vector<std::string> args,
                          std::vector<std::string> env, const std::filesystem::path& input,
                          const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / "stdout", err = folder / "stderr";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = detail::pointers(args, program.c_str()), envp = detail::pointers(env);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Waits for a program startProgram started in `folder`, and reads what it wrote.
inline Outcome finishProgram(pid_t pid, const std::filesystem::path& folder) {
    Outcome outcome;
    outcome.spawned = pid > 0;
    int status = 0;
    if (outcome.spawned && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    outcome.out = testfiles::readFile(folder / "stdout");
    outcome.err = testfiles::readFile(folder / "stderr");
    return outcome;
}

// Runs the program to its end on `input`; its output and errors go to the
// files "stdout" and "stderr" in `folder` and come back whole.
inline Outcome runProgram(const std::filesystem::path& program, std::vector<std::string> args,
                          std::vector<std::string> env, const std::filesystem::path& input,
                          const std::filesystem::path& folder) {
    return finishProgram(startProgram(program, std::move(args), std::move(env), input, folder), folder);
}

// A running program spoken to line by line over pipes, as a bot does.
class ProgramSession {
public:
    ProgramSession(const std::filesystem::path& program, std::vector<std::string> args,
                   std::vector<std::string> env) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&files, fromChild[1], 1);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            posix_spawn_file_actions_addclose(&files, fd);
        std::vector<char*> argv = detail::pointers(args, program.c_str()), envp = detail::pointers(env);
        if (posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = ::fdopen(toChild[1], "w");
        out_ = ::fdopen(fromChild[0], "r");
    }
    // The pipes and the child belong to one session only.
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;
    ~ProgramSession() {
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    bool started() const { return pid_ > 0 && in_ && out_; }

    // Sends one control line and reads the one answer line; a discarded json
    // when the answer is not json (or never came).
    nlohmann::json ask(const std::string& line) {
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
        std::string answer;
        for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
        return nlohmann::json::parse(answer, nullptr, false);
    }

    // Closes the program's input and waits for its exit status.
    int finish() {
        std::fclose(in_);
        in_ = nullptr;
        int status = 0;
        const bool exited = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status);
        pid_ = -1;
        return exited ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

}  // namespace programtest
