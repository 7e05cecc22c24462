/*
 * Collects frame times and writes them out as JSON lines. frame() only gathers; tick() prints once
 * at least a second has passed since the last report, and finish() prints the rest. Nothing is
 * printed before the first frame.
 */
#include "backends/draw/FrameStats.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace win {

void FrameStats::frame(double now, double workMs) {
    if (secondStart_ < 0) secondStart_ = now;
    if (lastFrame_ >= 0) longestGap_ = std::max(longestGap_, (now - lastFrame_) * 1000);
    lastFrame_ = now;
    work_.push_back(workMs);
}

void FrameStats::tick(double now) {
    if (secondStart_ >= 0 && now - secondStart_ >= 1) print(now);
}

void FrameStats::finish(double now) {
    if (secondStart_ >= 0) print(now);
}

void FrameStats::print(double now) {
    double median = 0, most = 0;
    if (!work_.empty()) {
        std::sort(work_.begin(), work_.end());
        // For an even count this is the upper of the middle two: 1, 2, 3, 9 gives 3.
        median = work_[work_.size() / 2];
        most = work_.back();
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "{\"frames\": %zu, \"work_ms_median\": %.2f, \"work_ms_max\": %.2f, \"longest_gap_ms\": %.1f, "
                  "\"renderer\": \"%s\", \"rss_mib\": %.1f}",
                  work_.size(), median, most, longestGap_, renderer_.c_str(), residentMiB());
    out_ << line << '\n' << std::flush;
    work_.clear();
    // lastFrame_ is kept, so a gap running across the report counts in full in the next one.
    longestGap_ = 0;
    secondStart_ = now;
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // statm counts in pages: 25600 pages of 4096 bytes are 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace win
