// The replay controller over verified cash results:
// - a real backtest's result of 200,000 bars (a dataset's limit): the
//   quant service runs a strategy trading every 100 bars over a 200,000-bar
//   dataset and the result is read verified, as the product reads it, once
//   before the timed loads (about a minute and a half of the bench's time);
// - results of 200,000 and 1,000,000 bars (five times the limit) made by
//   the real cash book and its report directly (trading in the first ten
//   bars of every 10,000):
//
// 1. loadCashResult from the verified result in memory to a controller
//    ready at its end. Goal: under 1 s. The heap the loaded replay holds is
//    printed per bar.
// 2. Seeks to 1,000 random bars, each followed by every getter the view
//    reads, at the source period and at 1h. Goal: under 50 ms each. The
//    first seek at a period, which indexes it, is also printed alone.
// 3. A timer tick (on a virtual clock) and the getters after it. Goal:
//    under 1 ms.
//
// 10 loads, 1,000 seeks and 200 ticks per result; the mean and the worst 1%
// (the worst of 10 loads).
//
//   replay_controller_bench [--small | --load [bars]]
//
// --small leaves out the 1,000,000 bars; --load times nothing (five loads
// of a built result, for perf and callgrind).

#include "quant_cash_bench_service.h"
#include "replay_bench_samples.h"
#include "replay_cash_run.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/utils/clock/virtual_clock.h"

#include <QGuiApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

using namespace tavrin;
using namespace Qt::StringLiterals;
using namespace tavrin::replaybench;

namespace {


// What the replay view reads after a change.
size_t readAll(const BacktestReplayController &controller)
{
    size_t total = controller.visibleCandles().size() + controller.chartCandles().size();
    total += controller.indicatorCandles().size();
    total += size_t(controller.currentCandle().close > 0) + size_t(controller.currentDate().size());
    total += size_t(controller.priceSummary().size()) + controller.visibleFills().size();
    total += controller.tradeMarkers(true).size() + controller.visibleLogs().size();
    total += controller.replayResultView().has_value() + controller.resultView().has_value();
    total += controller.replayAccount().has_value() + controller.replayTerrainSamples().size();
    total += size_t(controller.progress() * 10) + size_t(controller.playLabel().size());
    return total;
}

void measure(const char *title, int bars, const JsonObject &run, const JsonObject &result)
{
    std::printf("%s:\n", title);
    VirtualClock clock;
    Clock::Override useClock(clock);
    {
        const struct mallinfo2 before = mallinfo2();
        BacktestReplayController controller;
        controller.clearResult();
        controller.loadCashResult(run, result);
        const struct mallinfo2 after = mallinfo2();
        // Blocks above the allocator's mapping threshold are mapped on their
        // own and counted apart from the heap in use.
        std::printf("  the loaded replay holds %.0f bytes per bar (%.0f with its mapped blocks)\n",
                    double(after.uordblks - before.uordblks) / bars,
                    (double(after.uordblks + after.hblkhd) - double(before.uordblks + before.hblkhd)) / bars);
    }
    BacktestReplayController controller;
    controller.clearResult();
    std::vector<double> loads;
    for (int i = 0; i < 10; ++i)
        loads.push_back(timedMs([&] { controller.loadCashResult(run, result); }));
    print("loadCashResult", loads, 1000);

    size_t sink = 0;
    for (const char *period : {"60000", "3600000"}) {
        controller.setChartPeriod(QString::fromLatin1(period));
        QRandomGenerator random(7);
        std::vector<double> seeks;
        for (int i = 0; i < 1000; ++i) {
            const double fraction = double(random.bounded(bars)) / double(bars - 1);
            seeks.push_back(timedMs([&] {
                controller.seek(fraction);
                sink += readAll(controller);
            }));
        }
        print(period == QByteArray("60000") ? "seek and getters at 1m" : "seek and getters at 1h", seeks, 50);
        // The first seek after a period change builds the period's index.
        std::printf("    the first of them: %.3f ms\n", seeks.front());
        controller.seek(0.5);
        // The view reads the seek's state when told of it, before any
        // tick: the first tick would otherwise carry the seek's work.
        sink += readAll(controller);
        controller.play();
        std::vector<double> ticks;
        for (int i = 0; i < 200; ++i)
            ticks.push_back(timedMs([&] {
                clock.advanceBy(controller.frameInterval());
                sink += readAll(controller);
            }));
        controller.pause();
        print(period == QByteArray("60000") ? "tick and getters at 1m" : "tick and getters at 1h", ticks, 1);
    }
    std::printf("  (%zu)\n", sink);
}

void measureBuilt(int bars)
{
    const JsonObject result = replaytest::replayCashRun(bars, true, 10000);
    const JsonObject run{{u"run_id"_s, "run:1:1"}, {u"name"_s, "bench"}, {u"strategy"_s, JsonObject{{u"parameters"_s, JsonObject()}}}};
    measure(QByteArray::number(bars).append(" bars built by the cash book").constData(), bars, run, result);
}

// The service's run, then its result as the replay workflow hands it to the
// controller: the run's record and the result's status.
void measureRealRun(int bars)
{
    QElapsedTimer made;
    made.start();
    JsonObject run;
    JsonObject result;
    {
        cashbench::CashBenchService bench(bars);
        const QString runId = bench.start();
        bench.waitSettled(runId);
        const JsonObject read = bench.readResult(runId);
        result = bench.service().cashResultStatus(runId, read);
        run = bench.runRecord(runId);
        if (!result.value(u"complete").toBool() ||
            result.value(u"state").toObject().value(u"fills").toArray().size() != bench.expectedFills()) {
            std::fprintf(stderr, "the backtest did not complete as expected\n");
            std::exit(1);
        }
    }
    // What the service's end left queued is delivered now, not by the
    // virtual clock's first advance inside a timed tick.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    std::printf("(the real run of %d bars and its verified read: %.1f s)\n", bars, double(made.elapsed()) / 1000);
    measure(QByteArray::number(bars).append(" bars of a real backtest").constData(), bars, run, result);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // "--load [bars]": five loads alone, of 200,000 bars unless told (for
    // perf and callgrind).
    if (argc > 1 && QByteArray(argv[1]) == "--load") {
        const int bars = argc > 2 ? QByteArray(argv[2]).toInt() : 200000;
        const JsonObject result = replaytest::replayCashRun(bars, true, 10000);
        const JsonObject run{{u"run_id"_s, "run:1:1"}, {u"strategy"_s, JsonObject()}};
        BacktestReplayController controller;
        std::fprintf(stderr, "loading\n");
        for (int i = 0; i < 5; ++i)
            controller.loadCashResult(run, result);
        // A profiler attached between the two lines leaves out the making
        // of the result and its teardown.
        std::fprintf(stderr, "done\n");
        return 0;
    }
    measureRealRun(200000);
    measureBuilt(200000);
    if (argc < 2 || QByteArray(argv[1]) != "--small")
        measureBuilt(1000000);
    return 0;
}
