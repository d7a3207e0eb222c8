#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// Prints the usual table and keeps each benchmark's time per iteration, so a
// benchmark program can print the ratio its goal is stated in. It also keeps
// what went wrong: a benchmark that reported an error, or a run in which no
// benchmark reported a time, makes the program's exit code 1.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> perIteration;
    std::vector<std::string> failures;

    // Coloured on a terminal only, so a log shows plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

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
        for (const Run& run : runs) {
            if (run.error_occurred)
                failures.push_back(run.benchmark_name() + ": " + run.error_message);
            else
                perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // What main returns, after benchmark::Shutdown(): 0 when every benchmark
    // ran and at least one gave a time; else 1, with the reasons on stderr.
    int exitCode() const
    {
        for (const std::string& failure : failures)
            std::fprintf(stderr, "benchmark failed: %s\n", failure.c_str());
        if (perIteration.empty())
            std::fprintf(stderr, "no benchmark gave a time\n");
        return failures.empty() && !perIteration.empty() ? 0 : 1;
    }
};
