#pragma once
// Wall clock. Headless runs start it at a chosen instant and move it on with
// virtual time; a window run may start it at a chosen instant and move it on
// with real time.
#include <ctime>

namespace eng {

double now();                   // seconds since the epoch
std::tm localTime();            // broken-down local time of now()
void setVirtualClock(double epochSeconds);  // from now on, the clock is virtual
void advanceVirtualClock(double seconds);
// Real time from now on, counted from this instant instead of the system's.
void startClockAt(double epochSeconds);
void useRealClock();

}  // namespace eng
