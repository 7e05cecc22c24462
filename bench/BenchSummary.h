#pragma once
// What `make bench` ends with: one line a measurement, its figure beside its
// target, out of the many rows Google Benchmark prints (every repetition,
// mean, median, deviation). The targets are those of docs/performance.md.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Line {
        std::string what, figure, target;
        bool met = true;
    };
    std::vector<Line> lines_;
};

}  // namespace bench
