/*
 * Forks, runs the question in the child and polls every 10 ms for the exit status that carries the
 * answer.
 */
#include "backends/window/InAChild.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace win {

bool askInAChild(const std::function<bool()>& question, int waitMs) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    // _exit skips the exit handlers and static destructors copied from the parent; status 0 means
    // yes.
    if (child == 0) ::_exit(question() ? 0 : 1);
    if (child < 0) return false;
    int status = 0;
    for (int waited = 0; waited < waitMs; waited += 10) {
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        SDL_Delay(10);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return false;
}

}  // namespace win
