/*
 * Gives the time of day from one of three sources: the system clock, a virtual value moved by
 * hand, or the system clock plus a fixed shift. The choice is global to the program and
 * `localTime` follows it too.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>

namespace eng {

namespace {
enum class Source { System, Virtual, Shifted };
Source source = Source::System;
double virtualNow = 0;
double shift = 0;  // added to the system clock when shifted

double systemNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}
}  // namespace

double now() {
    switch (source) {
        case Source::Virtual: return virtualNow;
        case Source::Shifted: return systemNow() + shift;
        case Source::System: break;
    }
    return systemNow();
}

std::tm localTime() {
    // Rounds down also before the epoch: -0.5 becomes -1, where a plain cast would give 0.
    const std::time_t seconds = static_cast<std::time_t>(std::floor(now()));
    std::tm broken{};
    localtime_r(&seconds, &broken);
    return broken;
}

void setVirtualClock(double epochSeconds) {
    source = Source::Virtual;
    virtualNow = epochSeconds;
}

void advanceVirtualClock(double seconds) {
    if (source == Source::Virtual) virtualNow += seconds;
}

void startClockAt(double epochSeconds) {
    source = Source::Shifted;
    // If the system reads 5000 and the start asked for is 1000, the shift is -4000; two seconds
    // later `now` gives 1002.
    shift = epochSeconds - systemNow();
}

void useRealClock() { source = Source::System; }

}  // namespace eng
