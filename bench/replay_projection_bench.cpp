// The replay's projections over a cash run of 1,000,000 one-minute bars
// (five times a dataset's limit of 200,000), made by the real cash book and
// its report (it trades in the first ten bars of every 10,000):
//
// 1. aggregateReplayChart of the candles from 1m to 1h. Goal: under 50 ms.
// 2. QuantReplayPerformance::cash plus quantReplayLogs of the verified
//    result in memory. Goal: under 400 ms. The bytes per bar the series
//    adds (heap in use before and after) are printed.
// 3. replayTerrainResults over the last 256 bars, as a replay change asks
//    for it. Goal: under 1 ms.
// 4. One frame of the terrain's morph from one bar to the next, and the
//    morph's preparation when the bar changes. Goal: under 1 ms each.
//
// 10 samples of each (100 of the terrain); the mean and the worst (with
// this few samples the worst 1% is the worst sample).

#include "replay_bench_samples.h"
#include "replay_cash_run.h"

#include "app/quant/presentation/replay/quant_replay_logs.h"
#include "app/quant/presentation/replay/quant_replay_performance.h"
#include "app/quant/presentation/replay/replay_chart_periods.h"
#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/presentation/replay/replay_terrain_morph.h"
#include "app/quant/presentation/replay/replay_terrain_results.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace tavrin;
using namespace Qt::StringLiterals;
using namespace tavrin::replaybench;

namespace {

constexpr int kBars = 1000000;



// The heap's bytes in use.
qint64 heapBytes()
{
    return qint64(mallinfo2().uordblks);
}

} // namespace

int main(int argc, char **argv)
{
    // "--logs", "--cash" or "--chart" run that step alone, 3 times over
    // 200,000 bars (for callgrind's and perf's counts).
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    QElapsedTimer made;
    made.start();
    const JsonObject record = replaytest::replayCashRun(only.isEmpty() ? kBars : 200000, true, 10000);
    if (only == "--logs" || only == "--cash") {
        size_t total = 0;
        for (int i = 0; i < 3; ++i)
            total += only == "--logs" ? quantReplayLogs(record).size() : size_t(QuantReplayPerformance::cash(record).size());
        std::printf("%zu\n", total);
        return 0;
    }
    const JsonArray bars = record.value(u"replay").toObject().value(u"bars").toArray();
    std::printf("verified result of %lld bars, %lld fills, built in %.1f s\n", qlonglong(bars.size()),
                qlonglong(record.value(u"state").toObject().value(u"fills").toArray().size()),
                double(made.elapsed()) / 1000);

    // The compact candles the replay keeps.
    std::vector<ReplayCandle> candles;
    candles.reserve(size_t(bars.size()));
    for (const JsonValue &entry : bars) {
        const JsonObject bar = entry.asObject().value(u"bar").toObject();
        const double close = bar.value(u"close").toString().toDouble();
        candles.push_back({*replayInstantMicros(bar.value(u"open_time").toString()) / 1000, close, close + 1, close - 1,
                           close, 10, std::nullopt});
    }
    size_t buckets = 0;
    if (only == "--chart") {
        for (int i = 0; i < 3; ++i)
            buckets += aggregateReplayChart(candles, 3600000).size();
        std::printf("%zu\n", buckets);
        return 0;
    }
    print("aggregateReplayChart 1m to 1h",
          samples(10, [&] { buckets = aggregateReplayChart(candles, 3600000).size(); }), 50);
    std::printf("    %zu buckets\n", buckets);

    size_t entries = 0;
    print("QuantReplayPerformance::cash + quantReplayLogs", samples(10, [&] {
              const QuantReplayPerformance series = QuantReplayPerformance::cash(record);
              entries = quantReplayLogs(record).size() + size_t(series.size());
          }),
          400);
    print("QuantReplayPerformance::cash alone", samples(10, [&] { entries = size_t(QuantReplayPerformance::cash(record).size()); }),
          400);
    print("quantReplayLogs alone", samples(10, [&] { entries = quantReplayLogs(record).size(); }), 400);
    const qint64 before = heapBytes();
    const QuantReplayPerformance series = QuantReplayPerformance::cash(record);
    const qint64 after = heapBytes();
    std::printf("    series of %lld snapshots: %.1f bytes per bar\n", qlonglong(series.size()),
                double(after - before) / double(series.size()));

    std::vector<ReplayTerrainSample> window;
    for (const QuantReplaySnapshot &snapshot : series.window(kBars - 255, kBars))
        window.push_back({snapshot.barIndex, snapshot.values.value(u"equity").toString().toDouble()});
    size_t points = 0;
    print("replayTerrainResults of 256 bars", samples(100, [&] {
              points = replayTerrainResults(window, kBars, 100000.0).points().size();
          }),
          1);
    const OptimizationResults previous =
        replayTerrainResults(std::span<const ReplayTerrainSample>(window).first(window.size() - 1), kBars - 1, 100000.0);
    const auto target = std::make_shared<const OptimizationResults>(replayTerrainResults(window, kBars, 100000.0));
    const ReplayTerrainMorph morph(previous, target);
    print("a terrain morph frame", samples(100, [&] { points += morph.frame(0.5).points().size(); }), 1);
    print("a terrain morph's preparation", samples(100, [&] { points += ReplayTerrainMorph(previous, target).target()->points().size(); }), 1);
    print("window of 256 snapshots (the controller's terrain samples)",
          samples(100, [&] { points += series.window(kBars - 255, kBars).size(); }), 1);
    std::printf("    %zu entries, %zu points\n", entries, points);
    return 0;
}
