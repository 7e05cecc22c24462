#pragma once
// Wall clock. Headless runs start it at a chosen instant and move it on with
// virtual time.
#include <ctime>

namespace eng {

double now();                   // seconds since the epoch
std::tm localTime();            // broken-down local time of now()
void setVirtualClock(double epochSeconds);  // from now on, the clock is virtual
void advanceVirtualClock(double seconds);
void useRealClock();

}  // namespace eng
