// A project's engine playback over a 200,000-bar run of the bundled engine
// (the example EMA cross on minute bars of two waves):
//   select a run   a new playback over the results controller that shows
//                  the run: the report projected (fromReport) and loaded
//                  into the replay (loadNativeReplay), the stored record
//                  already read
//   live advance   one bar of a played run stepped on the engine service:
//                  its change, the playback's sync and the replay's
//                  progress, as a live play at any speed goes through it
// Goals: a selection under 500 ms, an advance under 2 ms. Run from
// `make bench`: build-bench/bench/playback_bench.

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/quant/ziv/ziv_playback_data.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "replay_bench_samples.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>
#include <cstdio>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Shared by the CSV rows, the reserved size and the run's end, so the three stay in step. 200,000
// minutes from 2024-01-01 00:00 UTC end at 2024-05-18 21:20.
constexpr int kBars = 200000;

JsonObject wavesInput()
{
    QString csv = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    // A row takes at most 89 characters (two 20-character stamps, four prices of up to 6), so 96 a
    // row also covers the header and the string never regrows.
    csv.reserve(kBars * 96);
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The Z is a quoted literal, true only because start is in UTC.
    const auto stamp = [&](int minute) { return start.addSecs(qint64(minute) * 60).toString(u"yyyy-MM-ddTHH:mm:ss'Z'"_s); };
    for (int i = 0; i < kBars; ++i) {
        // The price stays within 87 and 113. The waves repeat about every 57 and 195 bars, so the
        // averages have turns to cross on all through the run.
        const double price = 100 + 8 * std::sin(i / 9.0) + 5 * std::sin(i / 31.0);
        const QString text = QString::number(std::round(price * 100) / 100, 'f', 2);
        csv += u"BTCUSDT,1m,"_s + stamp(i) + u',' + stamp(i + 1);
        // Open, high, low and close are the same text, so each bar is flat and its high is never
        // under its low.
        for (int n = 0; n < 4; ++n)
            csv += u',' + text;
        csv += u",10,true\n"_s;
    }
    // Nanoseconds are made by appending nine zeros to the seconds and kept as text, since a JSON
    // double cannot hold every integer of that size. The end, 1716067200 s, is the last bar's
    // close time.
    return zivRunInput(JsonObject{{u"id"_s, u"main"_s},
                                  {u"csv"_s, csv},
                                  {u"start_ns"_s, QString::number(start.toSecsSinceEpoch()) + u"000000000"_s},
                                  {u"end_ns"_s, QString::number(start.toSecsSinceEpoch() + qint64(kBars) * 60) + u"000000000"_s},
                                  {u"warmup_bars"_s, u"0"_s}});
}

// Gives an empty object when the example cannot be opened.
JsonObject exampleRequest()
{
    QFile file(QStringLiteral(TAVRIN_BENCH_STRATEGY_EXAMPLE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    JsonObject drawn = Json::parse(QByteArrayView(file.readAll())).toObject();
    // The context is a copy, so it has to be inserted back. Its symbol and timeframe must match
    // those written in the CSV rows.
    JsonObject context = drawn.value(u"context"_s).toObject();
    context.insert(u"symbol"_s, u"BTCUSDT"_s);
    context.insert(u"timeframe"_s, u"1m"_s);
    drawn.insert(u"context"_s, context);
    return CompositionRunCompiler::freeze(StrategyComposition::restore(drawn));
}

JsonObject record(const QString &project)
{
    return JsonObject{{u"project"_s, JsonObject{{u"project_id"_s, project}}}, {u"name"_s, u"EMA"_s}};
}

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    using namespace tavrin;
    // Must precede the application object, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Declared before the service, so the run storage is deleted only after main's own handle to
    // the service is gone.
    QTemporaryDir host;
    // Found from the executable, not the working directory: build-bench/bench leads to
    // build-bench/bundle.
    const ZivBundleLayout layout = ZivBundleLayout::forRoot(QCoreApplication::applicationDirPath() + u"/../bundle"_s);
    const std::shared_ptr<ZivApplicationService> service =
        ZivApplicationService::create(layout, ZivBundleManifest::read(layout.manifestPath), ZivRunStorage{host.path(), {}});
    JsonObject request = exampleRequest();
    const JsonObject input = wavesInput();
    const QString finished = u"bench_finished"_s;
    request.insert(u"projectId"_s, finished);
    std::printf("playback_bench: %d bars\n", kBars);
    QCoro::waitFor(service->runBacktest(request, input, record(finished)));
    const QString runId = service->liveRun()->value(u"id").toString();

    ZivProjectResultsController results(finished, service);
    QCoro::waitFor(results.refresh(true));
    // The run is selected after the refresh and before any sample, so reading the record stays out
    // of the figures.
    QCoro::waitFor(results.selectRun(runId));
    const ZivResultReport &shown = *results.report();
    replaybench::print("  of which fromReport", replaybench::samples(3, [&] { (void)ZivPlaybackData::fromReport(shown); }), 500);
    int candles = 0;
    const std::vector<double> selections = replaybench::samples(5, [&] {
        // Built anew for each sample; its destruction falls within the sampled call too.
        ZivProjectPlayback playback(results);
        candles = playback.replayController().candleCount();
    });
    std::printf("  candles loaded: %d\n", candles);
    replaybench::print("select a run (fromReport and loadNativeReplay)", selections, 500);

    const QString played = u"bench_played"_s;
    // A second project id keeps the live run apart from the finished one.
    request.insert(u"projectId"_s, played);
    ZivProjectResultsController live(played, service);
    ZivProjectPlayback playback(live);
    QCoro::Task<JsonObject> playing = service->playBacktest(request, input, record(played));
    // Paused first, so the bars sampled below are advanced by the explicit steps.
    playback.replayController().pause();
    const std::vector<double> advances = replaybench::samples(3000, [&] { service->stepLive(); });
    std::printf("  bars advanced: %d of %d\n", playback.replayController().executionBars(),
                playback.replayController().executionTotalBars());
    replaybench::print("live advance of one bar", advances, 2);
    // Only 3,000 steps of 200,000 bars are asked for, so the run is stopped before its task is
    // awaited; the service shuts down last.
    QCoro::waitFor(service->stop());
    QCoro::waitFor(std::move(playing));
    QCoro::waitFor(service->shutdown());
    return 0;
}
