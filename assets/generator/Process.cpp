/*
 * Finds executables and runs them without a shell, waiting for each to end. The child's error
 * output comes back through a pipe and its last line joins the failure message, while its input
 * and normal output go to /dev/null. runProgram does no PATH search, so a bare name goes through
 * findProgram first.
 */
#include "assets/generator/Process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace pack {

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::string full = dir + "/" + name;
        struct stat st {};
        // The regular-file test matters because directories can pass X_OK too.
        if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(full.c_str(), X_OK) == 0) {
            return full;
        }
    }
    return std::nullopt;
}

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::optional<std::vector<std::string>>& environment) {
    // Everything the child needs is built before fork: after it only exec-safe calls.
    std::vector<std::string> owned;
    owned.reserve(args.size() + 1);
    owned.push_back(program);
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into `owned`, so that vector must not change from here to the exec.
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envOwned = environment.value_or(std::vector<std::string>{});
    std::vector<char*> envp;
    for (auto& v : envOwned) envp.push_back(v.data());
    envp.push_back(nullptr);

    int pipeFd[2];
    if (pipe2(pipeFd, O_CLOEXEC) != 0) return {false, std::string("pipe: ") + std::strerror(errno)};
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFd[0]);
        close(pipeFd[1]);
        return {false, std::string("fork: ") + std::strerror(errno)};
    }
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
        }
        dup2(pipeFd[1], STDERR_FILENO);
        // Presence decides, not content: an empty list gives the child no variables at all.
        if (environment) execve(argv[0], argv.data(), envp.data());
        else execv(argv[0], argv.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    // While the parent held this end open, the read loop would never see end of file.
    close(pipeFd[1]);
    std::string errors;
    char buf[512];
    ssize_t n;
    // Reading goes on after about 4 KB are kept, as a full pipe would block the child.
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0 && errors.size() < 4096) errors.append(buf, static_cast<std::size_t>(n));
    }
    close(pipeFd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, ""};
    while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' ')) errors.pop_back();
    // Output of "one", newline, "two", newline has been trimmed at the end and is cut to "two".
    const auto lastLine = errors.rfind('\n');
    if (lastLine != std::string::npos) errors = errors.substr(lastLine + 1);
    std::string what = program;
    what += WIFEXITED(status) ? " exited with " + std::to_string(WEXITSTATUS(status))
                              : std::string(" was stopped by a signal");
    if (!errors.empty()) what += ": " + errors;
    return {false, what};
}

}  // namespace pack
