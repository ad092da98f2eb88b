// The effects benchmark program: registers the benchmarks that list the factory's models
// (see ModelBench.h), then runs as the standard benchmark main does.

#include "ModelBench.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    FxBench::RunDeferredRegistrations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
