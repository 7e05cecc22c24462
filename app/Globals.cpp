/*
 * Defines the process-wide variables; resetGlobals repeats their start values, so change both
 * together.
 */
#include "app/Globals.h"

bool isIphone5 = false;
std::int32_t sound = 1;
std::int32_t Open2Level = 1;

void resetGlobals() {
    isIphone5 = false;
    sound = 1;
    Open2Level = 1;
}
