/*
 * Writes each message to standard error as a line such as "W/tag: text" while that switch is on,
 * and hands it to the trace whatever the switch says.
 */
#include "engine/Log.h"

#include <cstdio>

#include "engine/Trace.h"

namespace eng {

namespace {
bool toStderr = true;

char priorityLetter(int priority) {
    switch (priority) {
        case kLogVerbose: return 'V';
        case kLogDebug: return 'D';
        case kLogInfo: return 'I';
        case kLogWarn: return 'W';
        case kLogError: return 'E';
        // An unlisted priority is still logged.
        default: return '?';
    }
}
}  // namespace

void log(int priority, const std::string& tag, const std::string& text) {
    if (toStderr) std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag.c_str(), text.c_str());
    trace().log(priority, tag, text);
}

void setLogToStderr(bool on) { toStderr = on; }

}  // namespace eng
