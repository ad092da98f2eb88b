#pragma once
// The benchmarks' one timer of real-time work. Each block (a render call, a tuner block, an
// interface frame) is timed alone, by the wall clock and by the calling thread's own CPU
// time: on a shared machine the wall clock's worst block mostly measures the scheduler
// taking the core away, the thread's CPU time measures the work. A player hears the worst
// block, so the worst is reported beside the mean, with the 99.9th percentile as a steadier
// figure. The counters:
//   mean_us, p999_us, worst_us    wall time per block, in microseconds
//   cpu_mean_us, cpu_worst_us     the thread's CPU time per block, in microseconds
//   worst_of_deadline_pct         the worst wall time, in percent of the block's deadline
//   cpu_worst_of_deadline_pct     the worst CPU time, in percent of the deadline
//   dearest_us                    only for work that repeats over a cycle of calls (a
//                                 progressive transform, a detector frame): the median of
//                                 the cycle's dearest call, the block that pays most
//                                 every time round
// Register the benchmark with UseManualTime and give each iteration the wall time Time
// returns, so the benchmark's own time is the mean block and excludes refilling it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <vector>

namespace Bench {

// How long a block of `frames` lasts at `sampleRate`: its deadline.
constexpr double BlockDeadline(int frames, double sampleRate = 44100.0) noexcept { return frames / sampleRate; }

// The calling thread's own CPU time, in seconds.
inline double ThreadCpuSeconds() noexcept
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class BlockTimer {
public:
    explicit BlockTimer(double deadlineSeconds) : deadline_(deadlineSeconds)
    {
        wall_.reserve(kReserved);
        cpu_.reserve(kReserved);
    }

    // Runs work once and notes its times; returns its wall time in seconds, for
    // State::SetIterationTime.
    template <class Work>
    double Time(Work&& work)
    {
        const double cpu0 = ThreadCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        work();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        cpu_.push_back(ThreadCpuSeconds() - cpu0);
        wall_.push_back(wall);
        return wall;
    }

    // The thread's CPU time of the block timed last, in seconds, for a benchmark whose own
    // time is the CPU time (call after Time).
    double LastCpuSeconds() const noexcept { return cpu_.back(); }

    // The mean wall time of the blocks timed so far, in seconds (0 before the first).
    double MeanSeconds() const noexcept { return Mean(wall_); }

    // Adds the counters above for the blocks timed so far, none when nothing was timed;
    // dearest_us when the work repeats over a cycle of more than one call.
    void Report(benchmark::State& state, int cycle = 1) const
    {
        if (wall_.empty())
            return;
        const double worst = *std::max_element(wall_.begin(), wall_.end());
        const double cpuWorst = *std::max_element(cpu_.begin(), cpu_.end());
        state.counters["mean_us"] = Mean(wall_) * 1e6;
        state.counters["p999_us"] = Quantile(wall_, 0.999) * 1e6;
        state.counters["worst_us"] = worst * 1e6;
        state.counters["cpu_mean_us"] = Mean(cpu_) * 1e6;
        state.counters["cpu_worst_us"] = cpuWorst * 1e6;
        state.counters["worst_of_deadline_pct"] = 100.0 * worst / deadline_;
        state.counters["cpu_worst_of_deadline_pct"] = 100.0 * cpuWorst / deadline_;
        if (cycle > 1)
            state.counters["dearest_us"] = DearestOfCycle(static_cast<std::size_t>(cycle)) * 1e6;
    }

private:
    static constexpr std::size_t kReserved = std::size_t{1} << 20;

    static double Mean(const std::vector<double>& times) noexcept
    {
        double total = 0.0;
        for (double t : times)
            total += t;
        return times.empty() ? 0.0 : total / static_cast<double>(times.size());
    }

    static double Quantile(std::vector<double> times, double q)
    {
        const auto at = times.begin() + static_cast<long>(q * static_cast<double>(times.size() - 1));
        std::nth_element(times.begin(), at, times.end());
        return *at;
    }

    double DearestOfCycle(std::size_t cycle) const
    {
        double dearest = 0.0;
        for (std::size_t phase = 0; phase < cycle && phase < wall_.size(); ++phase) {
            std::vector<double> same;
            for (std::size_t i = phase; i < wall_.size(); i += cycle)
                same.push_back(wall_[i]);
            dearest = std::max(dearest, Quantile(std::move(same), 0.5));
        }
        return dearest;
    }

    double deadline_;
    std::vector<double> wall_;
    std::vector<double> cpu_;
};

// The loop of a benchmark whose iteration is one block: times work once per iteration,
// reports, and returns the timer for any figure the benchmark adds.
template <class Work>
BlockTimer TimeEachIteration(benchmark::State& state, double deadlineSeconds, Work&& work, int cycle = 1)
{
    BlockTimer timer(deadlineSeconds);
    for (auto _ : state)
        state.SetIterationTime(timer.Time(work));
    timer.Report(state, cycle);
    return timer;
}

} // namespace Bench
