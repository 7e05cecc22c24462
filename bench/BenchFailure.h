#pragma once
// A benchmark that cannot measure what it says it measures fails the whole
// run, with a message, instead of printing a figure of something else.
#include <benchmark/benchmark.h>

#include <string>

namespace bench {

void fail(benchmark::State& state, const std::string& name, const std::string& why);
bool anyFailed();

}  // namespace bench
