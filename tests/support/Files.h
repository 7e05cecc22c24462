#pragma once
// Whole files as tests read them: byte for byte, and the sample files kept
// beside the tests.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace testfiles {

// The file's bytes; nullopt when it cannot be opened.
inline std::optional<std::string> readFileIfThere(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file's bytes; empty when it cannot be opened.
inline std::string readFile(const std::filesystem::path& p) { return readFileIfThere(p).value_or(""); }

// A sample file of tests/data.
inline std::string readTestData(const std::string& name) {
    return readFile(std::filesystem::path(PIPFRUIT_TEST_DATA) / name);
}

}  // namespace testfiles
