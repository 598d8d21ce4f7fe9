// Playing an engine run back, and the results list of a project.
//
// 1. ZivPlaybackData::fromReport with both joins (positions and profit),
//    the performance series and the journal, over the report the bundled
//    engine writes for a 200,000-bar run that fills every 50 bars on
//    average (a MACD crossing enters, a fall below a level leaves), read
//    as the terminal reads a stored record. Goal: under 300 ms, so that
//    picking a run plays at once.
// 2. ZivChartTrace: load of that run's trace (the MACD's five ports and
//    the crossing: 6 columns) and its projection onto 200,000 candles.
//    Goal: under 150 ms.
// 3. A project results controller's refresh over an index of 1,000 stored
//    runs: the UI thread's CPU time from the call to the listing taken over
//    (the records' digests are checked on a worker). Goal: under 30 ms.
//
// 10 samples of each; the mean and the worst (with this few samples the
// worst 1% is the worst sample). "--playback" and "--trace" run one sample
// of the first or the second alone (for callgrind's instruction counts).

#include "quant_engine/strategy/backtest_run.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/strategy_model.h"

#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_chart_trace.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/quant/ziv/ziv_playback_data.h"
#include "app/quant/ziv/ziv_project_results_controller.h"
#include "app/quant/ziv/ziv_report_tables.h"
#include "app/quant/ziv/ziv_run_store.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <vector>

using namespace tavrin;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kBars = 200000;

JsonObject node(const char *id, const char *kind, JsonObject settings = {})
{
    return JsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"kind"_s, QString::fromLatin1(kind)},
                      {u"label"_s, QString::fromLatin1(id)}, {u"settings"_s, settings}, {u"literals"_s, JsonObject()}};
}

JsonObject wire(const char *from, const char *output, const char *to, const char *input)
{
    return JsonObject{{u"from"_s, QString::fromLatin1(from)}, {u"output"_s, QString::fromLatin1(output)},
                      {u"to"_s, QString::fromLatin1(to)}, {u"input"_s, QString::fromLatin1(input)}};
}

JsonObject request()
{
    const JsonArray nodes{node("bars", "bars"), node("m1", "macd", JsonObject{{u"fast"_s, u"5"_s}, {u"slow"_s, u"13"_s}, {u"signal"_s, u"4"_s}}),
                          node("up", "crossUp"), node("level", "constant", JsonObject{{u"type"_s, u"price"_s}, {u"value"_s, u"1050"_s}}),
                          node("below", "compare", JsonObject{{u"type"_s, u"price"_s}, {u"operator"_s, u"less"_s}}),
                          node("entry", "entry", JsonObject{{u"quantity"_s, u"1"_s}, {u"cashCap"_s, u"100000"_s}}),
                          node("exit", "exit")};
    const JsonArray wires{wire("bars", "close", "m1", "price"),      wire("m1", "macd_line", "up", "a"),
                          wire("m1", "signal_line", "up", "b"),      wire("bars", "close", "below", "a"),
                          wire("level", "value", "below", "b"),      wire("up", "result", "entry", "condition"),
                          wire("below", "result", "exit", "condition")};
    const JsonObject context{{u"capitalModel"_s, u"cash"_s}, {u"initialCash"_s, u"100000"_s}, {u"feeBps"_s, u"10"_s},
                             {u"slippageBps"_s, u"0"_s}};
    const JsonObject strategy{{u"context"_s, context}, {u"parameters"_s, JsonArray()}, {u"nodes"_s, nodes},
                              {u"wires"_s, wires}, {u"functions"_s, JsonArray()}};
    return JsonObject{{u"format"_s, u"desk.strategy-run-request"_s}, {u"version"_s, 2}, {u"projectId"_s, u"bench"_s},
                      {u"revision"_s, 1}, {u"strategy"_s, strategy}, {u"compiledFunctions"_s, JsonObject()},
                      {u"policies"_s, JsonArray{u"entry"_s, u"exit"_s}},
                      {u"requiredCapabilities"_s, JsonArray{u"desk.order-trigger/1"_s}}};
}

// A triangle wave of 100 bars between 1000 and 1100.
QString csv()
{
    QString out = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    out.reserve(int(kBars) * 100);
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
    const auto utc = [&](qint64 minute) { return start.addSecs(minute * 60).toString(u"yyyy-MM-ddTHH:mm:ss"_s) + u'Z'; };
    for (qint64 i = 0; i < kBars; ++i) {
        const qint64 phase = i % 100;
        const QString price = QString::number(1000 + (phase < 50 ? phase : 100 - phase) * 2);
        out += u"BTCUSDT,1m,"_s + utc(i) + u',' + utc(i + 1) + u',' + price + u',' + price + u',' + price + u',' + price
               + u",10,true\n"_s;
    }
    return out;
}

ZivResultReport engineReport()
{
    const QString bars = csv();
    const StrategyModel model = StrategyModel::read(request(), u"request"_s);
    const FrozenBars frozen = FrozenBars::read(bars, u"csv"_s);
    const BacktestRun run(model, frozen, u"request"_s);
    BacktestRun::Progress progress;
    // Written out and read back, as the client reads the engine's pages.
    const JsonObject written = run.run(progress);
    const JsonObject report = zivReadableReport(Json::parse(Json::compact(written)).asObject());
    std::printf("    engine report: %lld fills, %lld equity points, %lld trace columns\n",
                qlonglong(report.value(u"fills").toArray().size()), qlonglong(report.value(u"equity_curve").toArray().size()),
                qlonglong(report.value(u"chart_trace").toObject().value(u"columns").toArray().size()));
    const JsonObject input = zivRunInput(JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, bars}});
    return ZivResultReport(ZivNativeReplay(u"bench"_s, resultText(report.value(u"status")), report.value(u"frames").toArray()),
                           report, JsonObject(), input, JsonArray(), JsonObject(), u"run:1:1:engine"_s, u"created"_s,
                           u"bench"_s);
}

void print(const char *what, std::vector<double> ms, double goal)
{
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    const double worst = *std::max_element(ms.begin(), ms.end());
    std::printf("%s: mean %.1f ms, worst %.1f ms (goal under %.0f ms)\n", what, mean, worst, goal);
}

std::vector<double> samples(int count, const std::function<void()> &work)
{
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        out.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return out;
}

void playback(const ZivResultReport &report, int count)
{
    print("fromReport, 200,000 bars", samples(count, [&] {
              const ZivPlaybackData data = ZivPlaybackData::fromReport(report);
              if (data.bars().size() != size_t(kBars) || !data.performance())
                  std::abort();
          }),
          300);
}

void trace(const ZivResultReport &report, int count)
{
    const ZivPlaybackData data = ZivPlaybackData::fromReport(report);
    KLineList candles;
    for (size_t i = 0; i < data.bars().size(); ++i)
        candles.push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(qint64(i), 1, 1, 1, 1, 1)));
    const JsonValue table = report.report().value(u"chart_trace");
    print("ZivChartTrace load and project, 200,000 candles", samples(count, [&] {
              ZivChartTrace chart;
              chart.load(table);
              chart.project(candles, data.bars());
              if (chart.nodes().size() != 6 || candles.back()->strategyIndicatorValues->size() != 3)
                  std::abort();
          }),
          150);
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void refresh(int count)
{
    QTemporaryDir host;
    const QString runs = host.path() + u"/engine-runs"_s;
    {
        ZivRunStore store(runs);
        const JsonObject part{{u"bench"_s, true}};
        for (int i = 0; i < 1000; ++i) {
            const QString id = u"run:"_s + QString::number(1000000 + i) + u":1:engine"_s;
            const JsonObject files = ZivRunStore::writeParts(
                runs, id,
                {{u"request"_s, Json::compact(part)}, {u"input"_s, Json::compact(part)}, {u"report"_s, Json::compact(part)},
                 {u"frames"_s, Json::compact(part)}, {u"logs"_s, Json::compact(part)}},
                kZivJsonMaxBytes);
            store.commit(JsonObject{{u"id"_s, id}, {u"project_id"_s, i % 2 ? u"bench"_s : u"other"_s},
                                    {u"created"_s, QString::number(i)}, {u"revision"_s, u"1"_s}, {u"name"_s, u"run"_s},
                                    {u"phase"_s, u"completed"_s}, {u"optimized"_s, false},
                                    {u"metrics"_s, JsonObject{{u"total_return"_s, u"0.01"_s}}}, {u"error"_s, JsonValue()},
                                    {u"has_report"_s, true}, {u"files"_s, files}});
        }
    }
    const auto service = ZivApplicationService::create(ZivBundleLayout::forRoot(host.path()), JsonObject(),
                                                       ZivRunStorage{host.path(), {}, kZivJsonMaxBytes});
    ZivProjectResultsController controller(u"bench"_s, service);
    std::vector<double> cpu;
    for (int i = 0; i < count + 1; ++i) {
        const double before = threadCpuMs();
        QCoro::waitFor(controller.refresh());
        if (i > 0) // the first pays for the controller's own first load
            cpu.push_back(threadCpuMs() - before);
        if (controller.runs().size() != 500)
            std::abort();
    }
    print("controller refresh over 1,000 runs, UI thread CPU", cpu, 30);
    QCoro::waitFor(service->shutdown());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const ZivResultReport report = engineReport();
    if (arguments.contains(u"--playback"_s)) {
        playback(report, 1);
        return 0;
    }
    if (arguments.contains(u"--trace"_s)) {
        trace(report, 1);
        return 0;
    }
    playback(report, 10);
    trace(report, 10);
    refresh(10);
    return 0;
}
