#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps each benchmark's time per iteration, so a
// benchmark program can print the ratio its goal is stated in.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> perIteration;

    // The time of benchmark `name`, whether it ran plainly, with a fixed
    // iteration count ("name/iterations:3") or repeated ("name_mean"); 0 if not run.
    double timeOf(const std::string& name) const
    {
        for (const auto& [run, time] : perIteration)
            if (run == name || run == name + "_mean" || run.rfind(name + "/", 0) == 0)
                return time;
        return 0;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
