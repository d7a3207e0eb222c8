// Fails the way a broken benchmark program fails, as HYPOS_PLANT says:
// "error" reports an error, "unchecked" reports one and still exits with 0,
// "silent" runs nothing and prints nothing; anything else is a healthy run.
#include "RatioReporter.h"
#include "Smoke.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace
{

std::string plant()
{
    const char* value = std::getenv("HYPOS_PLANT");
    return value ? value : "";
}

void BM_Planted(benchmark::State& state)
{
    for (auto _ : state) {
        if (plant() == "error" || plant() == "unchecked")
            state.SkipWithError("the planted error");
        benchmark::DoNotOptimize(plant().size());
    }
}
BENCHMARK(BM_Planted)->Iterations(bench::runs(10));

} // namespace

int main(int argc, char** argv)
{
    if (plant() == "silent")
        return 0;
    bench::initialize(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return plant() == "unchecked" ? 0 : reporter.exitCode();
}
