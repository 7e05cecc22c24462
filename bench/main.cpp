/*
 * Runs the registered benchmarks and turns a failure reported through fail() into exit code 1,
 * because main would otherwise return 0 after a skipped benchmark.
 */
#include <iostream>

#include "bench/BenchFailure.h"
#include "bench/BenchSummary.h"

namespace bench {

namespace {
// Set by fail() and not cleared again, so one failure marks the whole run.
bool failed = false;
}

void fail(benchmark::State& state, const std::string& name, const std::string& why) {
    failed = true;
    std::cerr << "pipfruit_bench: " << name << ": " << why << '\n';
    state.SkipWithError(why.c_str());
}

bool anyFailed() { return failed; }

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (bench::anyFailed()) {
        std::cerr << "pipfruit_bench: some benchmarks could not measure their screen (above)\n";
        return 1;
    }
    return 0;
}
