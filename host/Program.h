#pragma once
// The program after its options are read: engine services set up, then the
// game run headless under control or in a window. Returns the exit status.
#include <iosfwd>

#include "host/Options.h"

namespace host {

int runProgram(const Options& options, std::istream& commands, std::ostream& answers);

}  // namespace host
