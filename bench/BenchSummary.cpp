/*
 * Prints Google Benchmark's usual console rows and picks out those that have a target. ReportRuns
 * judges each batch as it arrives and adds the matching runs to lines_; Finalize, called after the
 * last batch, prints them in that order as aligned columns. Failed runs and names with no target
 * here leave no line.
 */
#include "bench/BenchSummary.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace bench {

namespace {

std::string milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}

double counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0 : double(found->second);
}

}  // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const std::string name = run.run_name.function_name;
        // A repeated benchmark reports its repetitions as well as its aggregates, so taking just
        // the median row, or a run that was not repeated, gives one line a measurement.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        // The limits below are compared with this figure unconverted, so a benchmark reporting in
        // another unit would be judged wrongly.
        const double ms = run.GetAdjustedRealTime();  // every benchmark here reports in ms
        if (median && name.starts_with("BM_FrameUpdate")) {
            lines_.push_back({"frame update, 2,000 sprites and 4,000 particles", milliseconds(ms), "< 0.50 ms", ms < 0.5});
        } else if (single && name.starts_with("BM_MinuteOfFrames")) {
            lines_.push_back({"3,600 frames of that scene", milliseconds(ms), "< 2000 ms", ms < 2000});
        } else if (median && (name.starts_with("BM_DrawScreen/") || name.starts_with("BM_DrawWhilePainting"))) {
            // The view points into name, which lives until the end of this pass; the line stored
            // below gets its own copy.
            const std::string_view screen = name.starts_with("BM_DrawScreen/")
                                                ? std::string_view(name).substr(std::string_view("BM_DrawScreen/").size())
                                                : "W4_ShapeView_painting";
            lines_.push_back({"drawn: " + std::string(screen), milliseconds(ms), "< 4.00 ms", ms < 4});
        } else if (single && name.starts_with("BM_WindowFrames/")) {
            const double frames = counter(run, "frames_in_slowest_second");
            // The text drops the fraction but the check does not: 59.9 frames print as 59 and
            // miss.
            lines_.push_back({"window: " + name.substr(std::string_view("BM_WindowFrames/").size()),
                              std::to_string(int(frames)) + " frames in the slowest second", ">= 60", frames >= 60});
        } else if (single && name.starts_with("BM_ScreenChange/")) {
            const double gap = counter(run, "longest_gap_ms");
            // 1000 / 30 is two frame times at 60 a second, the gap that one lost frame leaves.
            lines_.push_back({"into " + name.substr(std::string_view("BM_ScreenChange/").size()),
                              milliseconds(gap) + " longest gap between frames", "no frame lost: < 33.3 ms",
                              gap < 1000.0 / 30});
        }
    }
}

void SummaryReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (lines_.empty()) return;
    std::size_t wide = 0, figure = 0;
    for (const Line& line : lines_) {
        wide = std::max(wide, line.what.size());
        figure = std::max(figure, line.figure.size());
    }
    std::ostream& out = GetOutputStream();
    out << "\nSummary: the median (or the single run) of each measurement, beside its target\n";
    for (const Line& line : lines_) {
        // The widest entry gets two spaces after it and shorter ones more: 7 characters in a
        // column 10 wide get 5. Both widths are maxima over these same lines, so the subtractions
        // cannot wrap.
        out << "  " << line.what << std::string(wide - line.what.size() + 2, ' ') << line.figure
            << std::string(figure - line.figure.size() + 2, ' ') << line.target << (line.met ? "" : "   MISSED")
            << '\n';
    }
}

}  // namespace bench
