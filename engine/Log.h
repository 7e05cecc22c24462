#pragma once
#include <string>

namespace eng {

enum LogPriority { kLogVerbose = 2, kLogDebug = 3, kLogInfo = 4, kLogWarn = 5, kLogError = 6 };

// Priority, tag and text to the platform log: standard error on the desktop
// (unless quiet), and always a trace event.
void log(int priority, const std::string& tag, const std::string& text);
void setLogToStderr(bool on);

}  // namespace eng
