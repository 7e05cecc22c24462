#pragma once
// A private asset folder for the readers that take a file name: each input
// is written there and read back through the engine's own search path.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Pictures.h"

namespace fuzz {

// Kept to the end of the process: the clean-up at exit still needs the name.
inline const std::string& scratchFolder() {
    static const std::string* const folder = [] {
        auto* name = new std::string("/tmp/pipfruit-fuzz-XXXXXX");
        if (!::mkdtemp(name->data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
        return name;
    }();
    return *folder;
}

// Quiet logs (a broken file is logged, and that is no news here) and the
// scratch folder first on the search path, the test data after it.
inline void setUp() {
    eng::setLogToStderr(false);
    eng::Assets::instance().setSearchPath({scratchFolder(), PIPFRUIT_TEST_DATA});
}

inline void writeAsset(const std::string& name, std::string_view bytes) {
    std::ofstream(scratchFolder() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A broken-property finding: libFuzzer keeps the input that led here.
inline void require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace fuzz
