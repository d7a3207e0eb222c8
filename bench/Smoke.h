#pragma once

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <vector>

// The smoke run CI makes of every benchmark program (HYPOS_BENCH_SMOKE=1):
// the same code on a small shop, each benchmark once, so a benchmark that
// breaks fails the build without the minutes the large shop takes.
namespace bench
{

inline bool smoke()
{
    static const bool on = [] {
        const char* value = std::getenv("HYPOS_BENCH_SMOKE");
        return value && std::strcmp(value, "1") == 0;
    }();
    return on;
}

// A size of the large shop, or its small stand-in in a smoke run.
inline int sized(int full, int small)
{
    return smoke() ? small : full;
}

// A benchmark's fixed iteration count; one in a smoke run.
inline benchmark::IterationCount runs(benchmark::IterationCount full)
{
    return smoke() ? 1 : full;
}

// benchmark::Initialize; in a smoke run every benchmark without a fixed
// count stops after its first iteration (a later --benchmark_min_time wins).
inline void initialize(int argc, char** argv)
{
    static char minTime[] = "--benchmark_min_time=0";
    std::vector<char*> args(argv, argv + argc);
    if (smoke())
        args.insert(args.begin() + (argc > 0 ? 1 : 0), minTime);
    args.push_back(nullptr);
    int count = int(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
}

} // namespace bench
