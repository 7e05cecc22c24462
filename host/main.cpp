// pipfruit: the game in a window, or headless under control (see README.md).
#include <iostream>
#include <string>
#include <vector>

#include "host/Options.h"
#include "host/Program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const host::ParsedOptions parsed = host::parseOptions(args);
    // A bad command line stops here, before anything is read or written.
    if (!parsed.options) {
        std::cerr << "pipfruit: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options->help) {
        std::cout << host::kUsage;
        return 0;
    }
    if (parsed.options->version) {
        std::cout << "pipfruit " << host::kVersion << '\n';
        return 0;
    }
    if (const std::string bad = host::checkFiles(*parsed.options); !bad.empty()) {
        std::cerr << "pipfruit: " << bad << '\n';
        return 2;
    }
    return host::runProgram(*parsed.options, std::cin, std::cout);
}
