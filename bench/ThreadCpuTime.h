#pragma once
// The calling thread's own CPU time. On a shared machine the wall clock's worst block mostly
// measures the scheduler taking the core away; the thread's CPU time measures the work.

#include <ctime>

namespace Bench {

inline double ThreadCpuSeconds() noexcept
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace Bench
