#pragma once
// Whole files as tests read them: byte for byte, and the sample files kept
// beside the tests; and a disk that fills up, for the writers.
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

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

// Width and height from a PNG file's header; (0, 0) when it is not one.
inline std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& file) {
    const std::string png = readFile(file);
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto word = [&png](std::size_t at) {
        uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

// A sample file of tests/data.
inline std::string readTestData(const std::string& name) {
    return readFile(std::filesystem::path(PIPFRUIT_TEST_DATA) / name);
}

// While it lives, this process writes no file past `bytes`: a write beyond
// fails as on a full disk (EFBIG, the signal for it ignored).
class DiskFullPast {
public:
    explicit DiskFullPast(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullPast() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedSignal_);
    }
    DiskFullPast(const DiskFullPast&) = delete;
    DiskFullPast& operator=(const DiskFullPast&) = delete;

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = SIG_DFL;
};

}  // namespace testfiles
