// A cash backtest end to end on the real service: 200,000 one-minute bars
// (the most a dataset holds), a strategy that buys one unit every 200 bars
// and sells it 100 bars later (a trade every 100 bars), from
// startCashBacktest to the verified result (goal: under 3 s), by stage:
// the start (checks, the frozen range, the run committed and launched),
// the playing of the bars to the completed run, and the verified read
// (full, then reused: goal under 1 s). Also the journal's bytes per bar
// and the UI thread's longest turn while it all runs (goal: none over
// 16 ms), taken as the longest gap between the ticks of a 2 ms timer.
//
//   quant_cash_backtest_bench [iterations [bars]]   (default 5 and 200,000)
//
// Prints the mean and the worst 1% (with few iterations: the worst) of
// each stage.
//
// Note (Release, -j2 build, a shared 8-core machine under a load average
// of 21 to 24; the goals are not met):
// - 5,000 bars, 3 iterations: total mean 2.41 s, worst 2.65 s (start 0.48
//   s, play 0.99 s, full read 0.94 s); reused read mean 0.24 s; 1,714
//   B/bar; longest UI-thread turn 215 ms.
// - 20,000 bars, 1 iteration: total 16.6 s (start 1.9 s, play 5.9 s, full
//   read 8.8 s); reused read 0.73 s; 1,905 B/bar; longest UI-thread turn
//   670 ms.
// - 200,000 bars: not finished within 8 minutes. The cost per bar grows
//   with the book's history: every transaction carries the digest of the
//   whole state before it (and the read recomputes it), so each bar writes
//   and hashes the canonical text of up to 1,000 orders and fills. A
//   profile of the 5,000-bar run puts the canonical writer first (10 %
//   of samples, the allocator about 12 % more), then key ordering.
//
// Later (the state digest keeps the canonical texts of the history lists
// between digests and hashes them where they lie, the verified read
// proves unchanged history entries equal once, the report looks only at
// new and changed orders), Release, the build before beside the build
// after in the same session, load average 21 to 23:
// - 10,000 bars: total 6.00 s before, 3.17 s after (read 3.23 s, 1.18 s).
// - 20,000 bars: total 21.3 s before, 7.95 s after (play 8.6 s, 3.3 s;
//   read 11.1 s, 3.1 s).
// - callgrind, 5,000 bars, whole program: 17.59 G instructions before,
//   11.95 G after; the driver's bars 5.50 G, 3.45 G; the verified read
//   8.41 G, 5.35 G; the state digests 9.27 G, 5.31 G, now nearly all
//   SHA-256 (valgrind hides the SHA extensions, so OpenSSL's plain rounds
//   are counted); sameReplayValue 0.94 G, 0.12 G.
// - What is left is SHA-256 itself. A transaction carries the digest of
//   the whole state before it, and the read computes it again: with 1,000
//   orders and fills the canonical state is 584 KB, hashed at about 1.3
//   GB/s, some 450 us a bar on each side (QuantCashBookBarAndDigest-
//   OverLongHistory in quant_cash_book_bench: 479 us of CPU a bar, 2,697
//   us before). Over 200,000 bars (the book reaches its 1,000 orders at
//   bar 100,000) that is about 88 GB hashed on each side, over a minute
//   each: the 3 s goal cannot be met while the stored digest is defined
//   over the whole state's text. The journal also holds a whole state at
//   every 256th revision (698 MB over 200,000 bars), which the read
//   parses.
//
// The UI thread's turns (Release, before and after freeing each step's
// records on the run's worker, in the same session, load average 53 to
// 55 on the 8 cores): a turn's wall time and the thread's CPU time in it
// are now both reported.
// - 5,000 bars, 3 iterations, twice each: longest turn 126 and 336 ms
//   before, 95 and 89 ms after, of which 15 to 30 ms was on the CPU; the
//   longest CPU time in one turn 26 to 38 ms, in two or three turns a
//   run, all in the start but one.
// - 20,000 bars: longest turn 164 ms before (0.2 ms of it on the CPU),
//   113 ms after (0.2 ms); longest CPU time in one turn 11.3 and 11.6 ms;
//   no turn over 16 ms of CPU time.
// - The long turns are waits for a core, not work. callgrind of the UI
//   thread (5,000 bars, before): 174 M instructions in its event loop
//   over the whole run, most of it the loop's own polling; of the
//   service's work the step records freed on that thread 26 M, the
//   preview fold of each step's records 10 M, the run snapshots folded
//   into the index 3.5 M, the index commits 2.3 M, the bars handed out
//   1.2 M. After the run, cashResultStatus's copy of the result (381 M)
//   and the read task's release of it (15 M) run on the calling thread.
//
// Later (the cash book holds its state's members as values and writes the
// state's map and a stage's record when they are read; a run reads every
// one, so here the gain is small), Release, the build before beside the
// build after, load average 12: 5,000 bars, 3 iterations, total mean
// 1,458 ms before, 1,414 and 1,417 ms after (verified read 596 ms, 604
// and 629 ms). Under callgrind, 2,000 bars: the verified read 1.55 G
// instructions before, 1.53 G after; the run's steps 0.90 G, 0.87 G.
//
// Later (the digests of the whole states before each transaction taken in
// groups on all cores, on both sides, from the canonical pieces the state
// digest keeps; the reused read checks its lines' digests on all cores,
// keeps the result as a value instead of a text to parse again, and has
// the frozen input's bytes hashed but not restored again; a service copy
// built without a text), Release, the build before beside the build after,
// alternating, 15 cores shared with other builds:
// - 20,000 bars, three pairs at load 15 to 18: total 5,759, 5,471 and
//   5,784 ms before, 4,815, 4,504 and 3,859 ms after (play 2.0 to 2.4 s,
//   1.2 to 1.7 s; full read 2.7 to 2.9 s, 2.0 to 2.4 s); reused read 390
//   to 419 ms, 83 to 94 ms.
// - 50,000 bars, one pair at load 10 to 11: total 25.3 s before, 17.1 s
//   after (play 10.5 s, 5.9 s; read 12.6 s, 9.1 s); reused read 1,143 ms,
//   164 ms.
// - Before, the reused read was mostly the frozen input's restore (its
//   CSV imported again to prove the snapshot, some 300 ms at 20,000 bars)
//   and the parse of the kept result's text; the state digests were 75 %
//   of a played bar and 60 % of a read transaction, nearly all SHA-256 of
//   the whole state's text (the stored form), which is why they are now
//   spread over the cores: on a loaded machine the gain is what the other
//   builds leave free.
//
// Later (the verified read no longer walks every decoded state whole: a
// delta's parts are checked as persistent when decoded, and a history list
// that is on both sides the pair last proved equal is equal without a walk;
// each group's state digests are taken while the read goes on past it),
// Release, alternating with the build before, 100,000 bars, one iteration:
// the verified read 23.3 s before, 14.5 s after (load 4; the first two
// changes alone); 22.5 s, 19.1 s (load 3, the load rising in the second);
// 72.4 s, 41.3 s (load 32 to 51, all three); 22.8 s, 17.9 s (load 15 to
// 29, all three). A profile of the read before (50,000 bars): its own
// thread was busy 83 % of the read, in JSON work spread thin; the walk that
// checked each decoded state whole (checkPersistent with its integers) was
// its largest part. The state digests themselves are what the stored link
// defines: SHA-256 of the whole state's text before each transaction.

#include "quant_cash_bench_service.h"

#include "app/quant/adapters/service/quant_run_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <numeric>
#include <vector>

namespace {

using namespace tavrin;

struct Sample {
    double startMs = 0;
    double playMs = 0;
    double readMs = 0;
    double reusedMs = 0;
    double totalMs = 0;
    double bytesPerBar = 0;
};

// The CPU time this thread has used: a turn longer in wall time than in
// CPU time waited for a core (the machine's load), not for work.
qint64 threadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void report(const char *name, std::vector<double> values, const char *unit)
{
    std::sort(values.begin(), values.end());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    const double worst = values[std::min(values.size() - 1, std::size_t(double(values.size()) * 0.99))];
    std::printf("%-34s mean %9.1f %s   worst 1%% %9.1f %s\n", name, mean, unit, worst, unit);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int iterations = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    const int bars = argc > 2 ? std::clamp(QByteArray(argv[2]).toInt(), 200, 200000) : 200000;
    cashbench::CashBenchService bench(bars);
    QuantApplicationService *service = &bench.service();

    // The UI thread's turns: the gap between two ticks beyond the period.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestTurn = 0;
    qint64 lastCpuUs = 0;
    qint64 longestCpuUs = 0;
    qint64 cpuOfLongestUs = 0;
    int turnsOver16 = 0;
    int cpuTurnsOver16 = 0;
    // The stage each turn of over 16 ms of CPU time fell in.
    const char *stageName = "start";
    std::map<std::string, int> heavyTurnsByStage;
    bool watching = false;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(2);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const qint64 cpu = threadCpuUs();
        if (watching) {
            const qint64 turn = now - lastTick;
            const qint64 used = cpu - lastCpuUs;
            if (turn > longestTurn) {
                longestTurn = turn;
                cpuOfLongestUs = used;
            }
            longestCpuUs = std::max(longestCpuUs, used);
            turnsOver16 += turn > 16 ? 1 : 0;
            if (used > 16000) {
                ++cpuTurnsOver16;
                ++heavyTurnsByStage[stageName];
            }
        }
        lastTick = now;
        lastCpuUs = cpu;
    });
    ticker.start();

    std::vector<Sample> samples;
    for (int i = 0; i < iterations; ++i) {
        Sample sample;
        QElapsedTimer stage;
        stage.start();
        lastTick = clock.elapsed();
        lastCpuUs = threadCpuUs();
        stageName = "start";
        watching = true;
        const QString runId = bench.start();
        sample.startMs = double(stage.nsecsElapsed()) / 1e6;
        stageName = "play";
        bench.waitSettled(runId);
        sample.playMs = double(stage.nsecsElapsed()) / 1e6 - sample.startMs;
        const double beforeRead = double(stage.nsecsElapsed()) / 1e6;
        stageName = "read";
        const JsonObject result = bench.readResult(runId);
        sample.readMs = double(stage.nsecsElapsed()) / 1e6 - beforeRead;
        sample.totalMs = double(stage.nsecsElapsed()) / 1e6;
        watching = false;
        const JsonObject status = service->cashResultStatus(runId, result);
        if (!status.value(u"complete").toBool() ||
            result.value(u"state").toObject().value(u"fills").toArray().size() != bench.expectedFills()) {
            std::fprintf(stderr, "the backtest did not complete as expected: %s\n",
                         Json::compact(JsonObject{{QStringLiteral("complete"), status.value(u"complete")},
                                                  {QStringLiteral("run_state"), status.value(u"run_state")},
                                                  {QStringLiteral("fills"), qint64(result.value(u"state").toObject().value(u"fills").toArray().size())},
                                                  {QStringLiteral("finish"), result.value(u"state").toObject().value(u"finish_reason")}})
                             .constData());
            return 1;
        }
        QElapsedTimer again;
        again.start();
        bench.readResult(runId);
        sample.reusedMs = double(again.nsecsElapsed()) / 1e6;
        sample.bytesPerBar = double(QFileInfo(quantRunDirectory(bench.host(), runId) + QStringLiteral("/events.jsonl")).size()) / bars;
        std::printf("iteration %d: total %.0f ms (start %.0f, play %.0f, read %.0f), reused read %.0f ms, %.0f B/bar\n",
                    i + 1, sample.totalMs, sample.startMs, sample.playMs, sample.readMs, sample.reusedMs,
                    sample.bytesPerBar);
        std::fflush(stdout);
        samples.push_back(sample);
        QFile::remove(quantRunDirectory(bench.host(), runId) + QStringLiteral("/events.jsonl"));
    }
    const auto column = [&](double Sample::*field) {
        std::vector<double> values;
        for (const Sample &sample : samples)
            values.push_back(sample.*field);
        return values;
    };
    report("startCashBacktest to verified result", column(&Sample::totalMs), "ms");
    report("  start", column(&Sample::startMs), "ms");
    report("  bars played to completion", column(&Sample::playMs), "ms");
    report("  verified read (full)", column(&Sample::readMs), "ms");
    report("reused read", column(&Sample::reusedMs), "ms");
    report("journal", column(&Sample::bytesPerBar), "B/bar");
    std::printf("longest UI-thread turn while running: %lld ms (of it %.1f ms on the CPU)\n",
                static_cast<long long>(longestTurn), double(cpuOfLongestUs) / 1000);
    std::printf("longest UI-thread CPU time in one turn: %.1f ms\n", double(longestCpuUs) / 1000);
    std::printf("turns over 16 ms: %d in wall time, %d in CPU time", turnsOver16, cpuTurnsOver16);
    for (const auto &[name, count] : heavyTurnsByStage)
        std::printf(" (%d in the %s)", count, name.c_str());
    std::printf("\n");
    return 0;
}
