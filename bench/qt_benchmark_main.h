#pragma once

// The main of a benchmark that needs a Qt application: App is
// QCoreApplication for event loops and timers, QApplication for widgets
// and painting (then on the offscreen platform unless one is chosen); and
// the figures such benchmarks print.

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include "bench_goals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>

namespace tavrin {

// A benchmark's printed figures: sums shown as the mean per iteration, and
// worsts over the iterations.
struct BenchFigures {
    benchmark::State &state;
    std::set<std::string> averaged = {};

    void add(const std::string &name, double value)
    {
        state.counters[name].value += value;
        averaged.insert(name);
    }
    void worst(const std::string &name, double value)
    {
        benchmark::Counter &counter = state.counters[name];
        counter.value = std::max(counter.value, value);
    }
    // After the last iteration.
    void finish()
    {
        for (const std::string &name : averaged)
            state.counters[name].flags = benchmark::Counter::kAvgIterations;
    }
};

// Sets up the application and the benchmark library, then runs `run`.
template <class App, class Run>
int runQtBenchmarksWith(int argc, char **argv, Run run)
{
    if (!std::is_same_v<App, QCoreApplication> && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    run();
    benchmark::Shutdown();
    return 0;
}

template <class App>
int runQtBenchmarks(int argc, char **argv)
{
    return runQtBenchmarksWith<App>(argc, argv, [] { benchmark::RunSpecifiedBenchmarks(); });
}

// The same, printing the goals after the table.
template <class App>
int runQtBenchmarks(int argc, char **argv, const BenchGoals &goals)
{
    return runQtBenchmarksWith<App>(argc, argv, [&goals] { runBenchmarksWithGoals(goals); });
}

} // namespace tavrin
