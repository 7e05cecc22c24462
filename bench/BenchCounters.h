#pragma once
// A drawing benchmark's counters: what the scene it measured holds.
#include <benchmark/benchmark.h>

#include "bench/BenchScreens.h"

namespace bench {

inline void report(benchmark::State& state) {
    const SceneCount c = countScene();
    state.counters["nodes"] = static_cast<double>(c.nodes);
    state.counters["particles"] = static_cast<double>(c.particles);
}

}  // namespace bench
