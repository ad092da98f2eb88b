#pragma once
// Times each iteration by the wall clock and reports the worst one beside Google
// Benchmark's mean: a player sees the worst frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

template <typename Work> void timeEach(benchmark::State& state, Work work)
{
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    if (!times.empty())
        state.counters["worst_ms"] = *std::max_element(times.begin(), times.end()) * 1e3;
}
