// The engine's optimisation on all cores against one thread: a grid of 100
// trials (fast EMA 10 to 19, slow EMA 40 to 130 by 10) of the example
// strategy over 50,000 one-minute bars, each trial a backtest keeping its
// metrics, then the winner's full report, as "backtest.start" runs a
// search. Goal: with all cores at least 0.7 x cores times as fast as with
// one thread. The two reports must be equal byte for byte.
//
// Samples: 3 of each, alternating; the mean and the worst (with this few
// samples the worst 1% is the worst sample). The processor time of all
// threads is printed beside the wall time: when it stays near the one
// thread's, the threads did the same work without waiting on each other,
// and a speed-up short of the thread count is the machine's other load.
// "--threads N" runs the many-thread side with N threads; "--search N"
// runs two searches on N threads and nothing else (for callgrind and perf),
// printing each report's SHA-256 to compare builds by.
//
// Note (Release, 15 cores shared with other builds; the code before this
// change built from its commit and run alternately in the same session):
//   - load 5.6 to 10, 9 runs of each: 15 threads mean 0.229 s (run
//     means 0.172 to 0.286, worst sample 0.302 s) against 0.243 s (0.197
//     to 0.289, worst 0.313 s) before; speed-up mean 7.1 (5.6 to 9.1)
//     against 6.7 (5.5 to 8.4); one thread 1.56 to 1.74 s;
//   - load 20 to 24: speed-up 3.5 to 7.0 (before 4.0 to 5.4);
//   - processor time of a search with 15 threads: 1.04 to 1.08 times the
//     one thread's at load 20 to 24, 1.16 to 1.34 times at load 6 to 10;
//     the profile shows no lock, futex or shared counter; the threads
//     are short of processors, not waiting on each other;
//   - 2, 4 and 8 threads at load 8 to 10: speed-up 1.87, 3.18 and 4.42;
//   - the winner's full report, 40 ms of the search at 15 threads, used
//     to follow the last trial; it is now written while the last trials
//     run (again only when one of them wins: here 2 runs in 3 find the
//     winner already written).
// The goal (10.5 with 15 cores) needs the cores free: with 15 threads'
// processor time at 1.2 times one thread's, an idle machine would give
// about 12.
//
// Note (a later change: the time and trace columns written from the
// series with the report, on a second thread while the run runs, and
// every thread out of trials writing the best finished trial's reports,
// at most two guesses at once):
//   - the winner's full report: 363 M instructions on its thread before
//     (callgrind), 206 M now (258 M in all), against a trial's 164 M: the
//     winner's report, which ends the search, is now about 1.3 trials
//     instead of 2.2;
//   - the winner's report is started at the latest when the winner's own
//     trial ends, instead of after all trials when the first guess was
//     wrong;
//   - load 0.9 to 18 (other sessions' builds, tests and benches), 17
//     pairs of 3 samples each: 15 threads mean 0.335 s (worst sample
//     0.601 s) against 0.374 s (0.937 s) before, speed-up mean 6.5 (4.6
//     to 8.9) against 5.9 (4.2 to 8.2); one thread 1.55 to 3.0 s within
//     minutes, and 15 threads' processor time 0.9 to 1.9 times one
//     thread's on both sides (8 threads: 1.03): the machine's figures,
//     not the search's.
//
// Note (a later change: the trials share their indicator series, each
// distinct one computed once a search, on cache lines of its own; series
// moved, not copied, out of their computations; the winner's equity
// column written in four parts and its report's storage made present by
// the second thread while the bars run):
//   - reports equal to the code before, byte for byte: 19 reports compared
//     by SHA-256 (searches at 4 threads with warm-up 0 and 75; backtests
//     with and without RSI, complete and stopped after 30,000, 50 and 0
//     bars; 200,000 bars with RSI);
//   - one thread 1.36 to 1.46 s against 1.53 to 1.89 s (about 13 % less:
//     the 200 averages of a search are now 20, and no trial writes 1.7 MB
//     of series); the winner's full report 21.3 ms on its thread against
//     16.5 ms (its bar loop 17.9 -> 14.4 ms, its writing 3.4 -> 2.0 ms);
//     page faults of six one-thread searches 73 k -> 27 k;
//   - the whole session ran at load 1.8 to 35 (other sessions' builds and
//     suites): at load 3.6 to 8 the code before gave 8.2 to 9.4 (3 runs)
//     and this code 9.1 (2 runs, 0.151 and 0.155 s at 15 threads), above
//     load 10 both gave 3 to 7; at load 1.8 to 2.5, 6 pairs: 15 threads
//     0.175 to 0.249 s before against 0.161 to 0.256 s, speed-up 6.3 to
//     8.9 against 5.3 to 8.2 (one thread 1.57 -> 1.31 to 1.42 s), while a
//     plain loop in each thread's own cache took 1.15 to 1.44 times the
//     processor time at 15 threads that it takes alone (the line the bench
//     now prints; at the session's start, load 1.2, the code before gave
//     10.85 with the search's processor time at 1.22 x);
//   - with the trials' averages shared, their computing ends up at the
//     start of each group of trials that needs a new one (one thread
//     computes it while the others of its round wait, about 0.9 ms), so a
//     search at 15 threads saved about 6 ms of the 18 ms one thread saved:
//     the speed-up itself did not rise;
//   - the shape of a search at 15 threads: 100 trials of about 14 ms run in
//     7 rounds (the last of 10 trials), and the winner's report (about 1.2
//     trials, after the change) starts when its trial, the 82nd, ends, in
//     the 6th round: at equal processor speed the speed-up cannot pass
//     about 101.2 / 7.2 = 14; what it loses beyond that is the processor
//     time 15 busy threads take over one (1.1 to 1.4 here).

// Note (a later change: with several threads a search's distinct indicator
// series are computed side by side before its trials, each thread passing
// over the ones another is computing; a thread ending a trial when fewer
// trials are left than threads writes the best finished trial's reports at
// once, and taking on a trial's reports stops the guesses it beats; a full
// report's equity column written on a thread of its own while the bars
// run):
//   - reports equal to the code before, byte for byte: 16 reports compared
//     by SHA-256 (searches at 1, 4 and 15 threads with warm-up 0 and 75, a
//     search with RSI and validation bars at 8 threads, backtests with and
//     without RSI complete and stopped after 30,000, 50 and 0 bars,
//     200,000 bars with RSI); the bench's own check equal in every run;
//   - the whole session at load 3 to 50 (other sessions' builds and
//     suites), so the figures show the margin, not the goal: in one lock
//     hold, four rounds of one search at one thread and four at 15 threads
//     of each side, alternating, twice: 15 threads mean 0.313 s (worst
//     0.410) before against 0.273 s (0.331) at load 6 to 7, speed-up 4.90
//     against 5.33; 0.219 s (0.248) against 0.205 s (0.241) at load 11 to
//     15, speed-up 6.51 against 6.82; one thread 1.42 to 1.51 s against
//     1.39 to 1.44 s;
//   - what it changes at 15 threads: the first round no longer waits about
//     4 ms for series one thread computes (they take about 2 ms each), nor
//     do later rounds for each new average; the winner's full report (the
//     82nd trial) starts when its trial ends instead of when a thread runs
//     out of trials, and no beaten guess runs on after the last trial;
//     the winner's report writing after its bars 3.0 to 3.8 ms -> 1.2 ms;
//   - what is left: the last of 7 rounds holds 10 trials and the winner's
//     report (about 1.25 trials, its bar loop about 25 % longer than a trial's
//     for the rows it records), so a search is about 7.7 trials long at
//     best; the rest is the processor time 15 busy threads take over one
//     (1.1 to 1.35 here, the same in every symbol of the profile: no
//     lock, allocator or shared line stands out).

// Note (a later change: a search's threads are the engine's own, kept
// between searches, instead of made anew by each):
//   - reports equal to the code before, byte for byte: 10 answers compared
//     by SHA-256 through the engine process (backtests of 200,000 bars with
//     and without RSI, stopped after 30,000, 50 and 0 bars; searches at 1, 4
//     with warm-up 75, 8 with RSI and validation bars, and 15 threads; a live
//     session fed 3,000 bars one by one); the bench's own check equal in
//     every run;
//   - the session ran at load 25 to 52 (other sessions' builds and suites),
//     alternating, 15 threads mean / worst sample: at load 25 to 28 0.347 /
//     0.405 s and 0.506 / 0.619 s before against 0.254 / 0.273 s and 0.520 /
//     0.592 s; at load 46 to 52 0.612 / 0.644 s and 0.723 / 0.782 s against
//     0.650 / 0.737 s and 0.704 / 0.783 s (speed-up 2.2 to 5.3 on both
//     sides): the machine's figures, not the change's, which saves the
//     making of 14 threads a search (about 0.5 ms by the earlier profile).

// Note (a later change: where the threads of a search wait or share,
// profiled, and the bar loop's and the winner's report's own costs cut):
//   - no waiting or sharing found. Callgrind, per search: one thread
//     14.73 G instructions, 15 threads 15.09 G (+2.4 %: the beaten guesses'
//     reports; a trial's 145.3 M on one thread and 144.1 M on 15, so no
//     trial does added work); perf's profile at 1 and 15 threads lists the
//     same symbols at the same shares (no lock, futex, allocator or kernel
//     symbol grows; `Series::get`, reading the shared series, 3.6 -> 4.6 %);
//     `perf sched` shows the 15 threads' time off a processor as
//     preemption by the machine's other load (each ran 4 ms slices), not as
//     sleeps in the search; page faults are the full report's storage and
//     columns (about 2,000 a report), on its helper threads;
//   - the bar loop allocated three GMP temporaries at every bar with a
//     position open (the ledger's equity), and divided for the drawdown at
//     every bar below the peak (14 % of a trial's instructions): the equity
//     now reuses its temporary and the drawdown divides only at a new low
//     since its peak. A trial 145.3 M -> 114.8 M instructions, a search
//     14.73 G -> 11.65 G (one thread) and 15.09 G -> 11.87 G (15 threads);
//     `quant_engine_backtest_bench --engine 100000` 658.80 M -> 607.79 M;
//   - the winner's report, which ends a search, waited 0.8 to 3.5 ms after
//     its bars (8 ms) for its fixed columns' thread, which also made its
//     storage present (5 to 7 ms of columns and 4 to 5 ms of page faults):
//     the storage is made present on a thread of its own, and the wait is
//     0.02 ms (one thread, load 9); a cancel stops both threads, so a
//     search's beaten guesses (one or two a search here) no longer write
//     columns and touch storage for 5 to 10 ms on threads of their own
//     while the last trials and the winner's report run;
//   - reports equal to the code before, byte for byte: 8 reports by SHA-256
//     through both engines (searches of 40 and 30 trials, a linear-margin
//     backtest with stop and trailing exits, a hedged cash backtest with
//     shorts, a take-profit and a partial exit; each at 1 and 8 threads);
//   - the session ran at load 9 to 45 (other sessions' builds and suites),
//     so the speed-up measured the machine: 9 alternating pairs against the
//     code before at load 9 to 14, 15 threads mean 0.088 to 0.162 s (mean
//     of the runs 0.117 s, worst sample 0.169 s) against 0.107 to 0.283 s
//     (0.153 s, 0.302 s), one thread 0.67 to 0.88 s against 0.83 to 1.07 s,
//     speed-up 4.6 to 8.1 (mean 6.5) against 3.8 to 7.8 (6.3), the 15
//     threads' processor time 1.10 to 1.63 times one thread's on this side
//     and 1.05 to 1.78 on the other;
//   - what is left for 10.5 is the machine's: with a trial's work the same
//     on 1 and 15 threads, the speed-up is 101.3 trials' time over about
//     7.3 (7 rounds of 15 and the winner's report, about 1.3 trials, begun
//     when the 82nd trial ends), divided by the processor time 15 busy
//     threads take over one (the plain loop's 1.15 to 1.44 on a quiet
//     machine): 13.9 / 1.3 = 10.7.
//
// Note (a later change: a scaled product divides by 10^18 through the
// scale's precomputed reciprocal; a full report's helpers and a column's
// parts run on the kept threads instead of three new threads a report):
//   - reports equal to the code before, byte for byte: this bench's search
//     at 1, 8 and 15 threads (one SHA-256), and 88 reports of the engine's
//     tests (60 searches at 1, 2, 3 and 8 threads, backtests with pending
//     limit and stop orders, protections, shorts with adds, two products
//     on one cash) compared by SHA-256 against the code before;
//   - callgrind, two searches and the bars' making: 22.73 G instructions
//     against 23.60 G on one thread, 23.10 G against 23.97 G on 15 (about
//     0.43 G less a search); the scale's division, 1.2 G of GMP's general
//     division before, is 0.6 G in the product itself now;
//   - the tail, measured in the search (each thread's end against its
//     start, over the mean trial): the last thread ends 0.8 to 1.8 trials
//     after the first on both sides, the search 7.6 to 9.1 trials long, at
//     load 30 (unchanged: the winner's report still starts when its trial
//     ends);
//   - load 18 to 22, 6 rounds of main's code, the code before and this
//     one, alternating: 15 threads mean 0.223 s (worst sample 0.379 s),
//     0.177 s (0.255 s) and 0.151 s (0.219 s); one thread 0.858, 0.700 and
//     0.694 s; speed-up 4.02, 4.07 and 4.68.

#include "quant_engine/strategy/optimization_run.h"
#include "quant_engine/strategy/strategy_model.h"

#include "quant_engine_bench_bars.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <numeric>
#include <thread>
#include <vector>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

JsonObject node(const QString &id, const QString &kind, const JsonObject &settings = {})
{
    return JsonObject{{u"id"_s, id}, {u"kind"_s, kind}, {u"settings"_s, settings}, {u"literals"_s, JsonObject()}};
}

JsonObject wire(const QString &from, const QString &output, const QString &to, const QString &input)
{
    return JsonObject{{u"from"_s, from}, {u"output"_s, output}, {u"to"_s, to}, {u"input"_s, input}};
}

JsonObject dimension(const QString &id, const QString &minimum, const QString &maximum, const QString &step)
{
    return JsonObject{{u"id"_s, id},          {u"label"_s, id},         {u"type"_s, u"integer"_s},
                      {u"value"_s, minimum},  {u"minimum"_s, minimum},  {u"maximum"_s, maximum},
                      {u"step"_s, step},      {u"optimize"_s, true}};
}

JsonObject search()
{
    const JsonArray nodes{node(u"bars"_s, u"bars"_s),
                          node(u"fast"_s, u"ema"_s, JsonObject{{u"period"_s, u"$fast"_s}}),
                          node(u"slow"_s, u"ema"_s, JsonObject{{u"period"_s, u"$slow"_s}}),
                          node(u"up"_s, u"crossUp"_s),
                          node(u"down"_s, u"crossDown"_s),
                          node(u"entry"_s, u"entry"_s),
                          node(u"exit"_s, u"exit"_s)};
    const JsonArray wires{wire(u"bars"_s, u"close"_s, u"fast"_s, u"price"_s), wire(u"bars"_s, u"close"_s, u"slow"_s, u"price"_s),
                          wire(u"fast"_s, u"value"_s, u"up"_s, u"a"_s),        wire(u"slow"_s, u"value"_s, u"up"_s, u"b"_s),
                          wire(u"fast"_s, u"value"_s, u"down"_s, u"a"_s),      wire(u"slow"_s, u"value"_s, u"down"_s, u"b"_s),
                          wire(u"up"_s, u"result"_s, u"entry"_s, u"condition"_s),
                          wire(u"down"_s, u"result"_s, u"exit"_s, u"condition"_s)};
    const JsonObject context{{u"capitalModel"_s, u"linear_margin"_s}, {u"leverage"_s, u"1"_s},
                             {u"entryPercent"_s, u"50"_s},            {u"initialCash"_s, u"100000"_s},
                             {u"feeBps"_s, u"10"_s},                  {u"slippageBps"_s, u"5"_s}};
    const JsonArray parameters{dimension(u"fast"_s, u"10"_s, u"19"_s, u"1"_s),
                               dimension(u"slow"_s, u"40"_s, u"130"_s, u"10"_s)};
    const JsonObject strategy{{u"context"_s, context}, {u"parameters"_s, parameters}, {u"nodes"_s, nodes},
                              {u"wires"_s, wires}};
    return JsonObject{{u"format"_s, u"desk.strategy-optimization-request"_s},
                      {u"strategy"_s, strategy},
                      {u"policies"_s, JsonArray{u"entry"_s, u"exit"_s}},
                      {u"requiredCapabilities"_s, JsonArray{u"desk.order-trigger/1"_s, u"desk.linear-margin/1"_s}},
                      {u"dimensions"_s, parameters},
                      {u"maxTrials"_s, u"100"_s},
                      {u"objective"_s, JsonObject{{u"metric"_s, u"total_return"_s}, {u"direction"_s, u"maximize"_s}}},
                      {u"searchMethod"_s, u"grid"_s}};
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The machine's own slowdown with many threads busy: a plain loop over a
// buffer of each thread's own that fits in its core's cache, timed alone
// and on `threads` threads at once; the processor time a thread takes
// then, over the time alone (1.0: none). On virtual processors that share
// their cores (hyperthreads, other guests), this alone caps the speed-up
// of any work near threads / slowdown.
double machineSlowdown(int threads)
{
    const auto loop = [] {
        std::vector<quint64> buffer(32768, 1); // 256 KB
        quint64 sum = 0;
        for (int round = 0; round < 2000; ++round) {
            for (quint64 &value : buffer) {
                value = value * 3 + sum;
                sum += value;
            }
        }
        return sum;
    };
    const auto cpuOf = [&](int count) {
        std::vector<quint64> sums(static_cast<size_t>(count));
        const double before = processCpuSeconds();
        std::vector<std::thread> pool;
        for (int i = 0; i < count; ++i)
            pool.emplace_back([&, i] { sums[size_t(i)] = loop(); });
        for (std::thread &thread : pool)
            thread.join();
        return (processCpuSeconds() - before) / count;
    };
    const double alone = cpuOf(1);
    return cpuOf(threads) / alone;
}

// The wall time of one search; its processor time (all threads) is added
// to cpu.
double seconds(const OptimizationRun &run, int threads, QByteArray &report, double &cpu)
{
    QElapsedTimer timer;
    const double cpuBefore = processCpuSeconds();
    timer.start();
    BacktestRun::Progress progress;
    report = run.report(progress, threads);
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    cpu += processCpuSeconds() - cpuBefore;
    return wall;
}

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace tavrin;
    const FrozenBars frozen = bench::frozenBars(50000);
    const StrategyModel model = StrategyModel::read(search(), u"request"_s);
    const OptimizationRun run(model, frozen, nullptr, u"request"_s);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    // "--threads N": the many-thread side with N threads instead of all.
    const int threads = argc == 3 && QByteArray(argv[1]) == "--threads" ? std::max(1, QByteArray(argv[2]).toInt()) : cores;
    // "--search N": two searches on N threads and nothing else, for a
    // profiler (callgrind's instructions, perf's page faults and switches);
    // the second finds the threads made, as every search but a process's
    // first does.
    if (argc == 3 && QByteArray(argv[1]) == "--search") {
        const int count = std::max(1, QByteArray(argv[2]).toInt());
        for (int i = 0; i < 2; ++i) {
            QByteArray report;
            double cpu = 0;
            const double wall = seconds(run, count, report, cpu);
            std::printf("search %d on %d threads: %.3f s, processor time %.3f s, report %lld bytes, SHA-256 %s\n",
                        i + 1, count, wall, cpu, qint64(report.size()),
                        QCryptographicHash::hash(report, QCryptographicHash::Sha256).toHex().constData());
        }
        return 0;
    }
    std::printf("%lld trials over 50,000 bars, %d cores\n", qint64(run.trialCount()), cores);
    const double slowdownBefore = machineSlowdown(threads);
    std::vector<double> one;
    std::vector<double> all;
    QByteArray first;
    QByteArray report;
    bool equal = true;
    double oneCpu = 0;
    double allCpu = 0;
    for (int i = 0; i < 3; ++i) {
        one.push_back(seconds(run, 1, first, oneCpu));
        all.push_back(seconds(run, threads, report, allCpu));
        equal = equal && first == report;
    }
    const auto mean = [](const std::vector<double> &v) { return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); };
    const auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("one thread: mean %.3f s, worst %.3f s\n", mean(one), worst(one));
    std::printf("%d threads: mean %.3f s, worst %.3f s\n", threads, mean(all), worst(all));
    // Processor time beside the wall time: equal totals mean the threads
    // did the same work without waiting on each other, so a speed-up short
    // of the threads is the machine's other load, not the search's.
    std::printf("processor time of a search: one thread %.3f s, %d threads %.3f s (%.2f x)\n", oneCpu / 3,
                threads, allCpu / 3, allCpu / oneCpu);
    std::printf("speed-up %.2f (goal at least %.1f = 0.7 x %d threads); reports equal: %s\n", mean(one) / mean(all),
                0.7 * threads, threads, equal ? "yes" : "NO");
    // The machine's figure beside it, before and after the samples.
    const double slowdownAfter = machineSlowdown(threads);
    std::printf("the machine: a plain loop in each thread's own cache takes %.2f x (before) and %.2f x (after) "
                "the processor time at %d threads that it takes alone\n",
                slowdownBefore, slowdownAfter, threads);
    return equal ? 0 : 1;
}
