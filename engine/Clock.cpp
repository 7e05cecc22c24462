#include "Clock.h"

#include <chrono>
#include <cmath>

namespace eng {

namespace {
bool virtualClock = false;
double virtualNow = 0;
}  // namespace

double now() {
    if (virtualClock) return virtualNow;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

std::tm localTime() {
    const std::time_t seconds = static_cast<std::time_t>(std::floor(now()));
    std::tm broken{};
    localtime_r(&seconds, &broken);
    return broken;
}

void setVirtualClock(double epochSeconds) {
    virtualClock = true;
    virtualNow = epochSeconds;
}

void advanceVirtualClock(double seconds) {
    if (virtualClock) virtualNow += seconds;
}

void useRealClock() { virtualClock = false; }

}  // namespace eng
