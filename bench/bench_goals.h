#pragma once

// The goals of a benchmark program, printed after its table: each goal's
// figure as this run measured it, beside the goal and the figure measured
// when the goal was set, so that one run shows all three; and where a goal
// compares two benchmarks, how many times faster one ran than the other.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

// One figure of one benchmark: `run` is the start of its run name (the
// median of its repetitions when it has some), `figure` one of its
// counters or "time" (the real time per iteration).
struct BenchGoal {
    std::string run;
    std::string figure;
    std::string goal;
    std::string filed; // the figure when the goal was set
};

// How many times faster `ours` ran than `reference`: the reference's real
// time per iteration over ours.
struct BenchRatio {
    std::string ours;
    std::string reference;
    std::string goal;
    std::string filed;
};

struct BenchGoals {
    std::vector<BenchGoal> figures;
    std::vector<BenchRatio> ratios;
    bool isEmpty() const { return figures.empty() && ratios.empty(); }
};

// The console's table, keeping every run for the goals printed after it.
class BenchGoalReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the table is mostly read from files.
    BenchGoalReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (!run.error_occurred)
                runs_.push_back(run);
        }
    }

    void printGoals(const BenchGoals &goals) const
    {
        if (goals.isEmpty())
            return;
        std::printf("\nGoals (this run | goal | when the goal was set):\n");
        for (const BenchGoal &goal : goals.figures) {
            const Run *run = find(goal.run);
            const std::string unit = goal.figure == "time" && run ? benchmark::GetTimeUnitString(run->time_unit) : "";
            if (!run || (goal.figure != "time" && run->counters.find(goal.figure) == run->counters.end())) {
                std::printf("  %s %s: not measured | %s | %s\n", goal.run.c_str(), goal.figure.c_str(),
                            goal.goal.c_str(), goal.filed.c_str());
                continue;
            }
            const double value = goal.figure == "time" ? run->GetAdjustedRealTime()
                                                       : double(run->counters.at(goal.figure).value);
            std::printf("  %s %s: %.6g%s%s | %s | %s\n", run->benchmark_name().c_str(), goal.figure.c_str(), value,
                        unit.empty() ? "" : " ", unit.c_str(), goal.goal.c_str(), goal.filed.c_str());
        }
        for (const BenchRatio &ratio : goals.ratios) {
            const Run *ours = find(ratio.ours);
            const Run *reference = find(ratio.reference);
            if (!ours || !reference || ours->time_unit != reference->time_unit) {
                std::printf("  %s against %s: not measured | %s | %s\n", ratio.ours.c_str(), ratio.reference.c_str(),
                            ratio.goal.c_str(), ratio.filed.c_str());
                continue;
            }
            std::printf("  %s against %s: %.2fx faster | %s | %s\n", ratio.ours.c_str(), ratio.reference.c_str(),
                        reference->GetAdjustedRealTime() / ours->GetAdjustedRealTime(), ratio.goal.c_str(),
                        ratio.filed.c_str());
        }
        std::fflush(stdout);
    }

private:
    // The run whose name starts so: the median of its repetitions when it
    // has them, else its first run.
    const Run *find(const std::string &start) const
    {
        const Run *first = nullptr;
        for (const Run &run : runs_) {
            if (run.benchmark_name().rfind(start, 0) != 0)
                continue;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    return &run;
                continue;
            }
            if (!first)
                first = &run;
        }
        return first;
    }

    std::vector<Run> runs_;
};

// Runs the benchmarks asked for and prints the goals after them.
inline void runBenchmarksWithGoals(const BenchGoals &goals)
{
    BenchGoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals(goals);
}

} // namespace tavrin
