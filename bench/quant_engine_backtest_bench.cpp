// Strategy backtests in the bundled engine.
//
// 1. In the engine: the example strategy (EMA 20/60 crossings of the close
//    entering and leaving a long position) with an RSI(14) guard on the
//    entry (RSI below 70), over 5,000,000 one-minute bars, keeping the
//    metrics only (as a trial does; a report of every bar of five million
//    would pass the report bound). Goal: under 10 s.
// 2. The peer: the Python decimal reference evaluator of the tests
//    (tests/peers/quant_engine/reference/backtest_reference.py, the same
//    rules) on the EMA crossings alone over 100,000 bars, per bar, in the
//    same run. Goal: the engine at least 50 times faster per bar.
// 3. A dataset's largest run, 200,000 bars, through the engine's methods as
//    the client calls them: open, the CSV in 1 MiB pieces, start, polls, the
//    report's pages and its parsing, in the process (the figure of earlier
//    notes, measured as before).
// 4. The same run as the terminal starts it: the terminal's engine service
//    with a host folder, the bundle's engine peer through its pipe
//    (already connected), from the call that starts the run to its report
//    stored (the record's request and input written, the report, its
//    frames and logs, each flushed, and the final index row). Goal: under
//    2 s. The time until the report's tables are expanded for the views,
//    which follows, is printed beside it.
//
// Samples: 3 of the first, 1 of the second, 5 of the third and the
// fourth; the mean and
// the worst (with this few samples the worst 1% is the worst sample).
//
// "--engine BARS", "--service BARS" and "--stored BARS" run one sample of
// the first, the third or the fourth measurement alone (for callgrind's
// instruction counts).
//
// Note (Release, a shared 8-core machine at load 46 to 66 from other
// builds, the code before this change built from its commit and run right
// after in the same session):
//   - 5,000,000 bars, example + RSI: mean 7.73 s, worst 8.20 s (before:
//     23.74 s, 26.09 s); callgrind: 3,524 instructions a bar over 100,000
//     bars (before: 5,880);
//   - 1.55 us a bar against the reference's 131.7 us: 85.2 times (before:
//     28.0 times, 4.75 us against 132.8 us);
//   - 200,000 bars, open to parsed report: mean 2.04 s, worst 3.14 s
//     (before: 14.27 s, 20.42 s); the report is 22,968,096 bytes with 123
//     account frames (before: 102,671,657 bytes, a frame per bar);
//     callgrind: 3.61 G instructions for the whole path, 2.19 G of them the
//     calls and the parse on this side, 1.42 G the run's own thread
//     (before, over 50,000 bars, this side alone: 0.93 G, now 0.52 G).
// Note (Release, the same machine at load 11.7 to 11.9, after the run's
// record came to be stored):
//   - 5,000,000 bars: mean 6.69 s, worst 7.23 s; 85.0 times the reference;
//   - 200,000 bars, open to parsed report in process: mean 1.08 s, worst
//     1.59 s;
//   - 200,000 bars, start to stored report through the service and the
//     engine peer: mean 1.39 s, worst 1.86 s (the report expanded for the
//     views 1.2 to 3.1 s after the start). Run alone ("--stored 200000")
//     in a fresh process the same measurement takes 3.8 to 4.7 s: the
//     client's first run pays for growing its heap (a fifth of the time in
//     the allocator's page requests); the bench's runs come after the
//     measurements above have grown it, as a long-running terminal has.
//     Of a fresh run: 1.0 s sending the CSV, 0.6 s the engine's run, 0.55
//     s the pages, 0.8 s reading the report strictly, 1.3 s expanding it.
// Note (Release, 15 cores shared with other builds, load 2.4 to 12.9,
// run alternately with a second build of the same run path):
//   - alone in a fresh process ("--stored 200000"): mean 0.72 s, worst
//     0.80 s over 8 runs; the first runs of the session, at load 11.5,
//     took 1.9 and 2.5 s. Of a run at load 5: 0.12 s sending the CSV
//     (the engine 2 ms a piece), 0.24 s the engine (0.05 s reading the
//     CSV, 0.17 s the run and its report text, the rest the poll
//     interval), 0.15 s the 22 pages (the engine 1.8 ms a page, the
//     client's decoding 1.7 ms), 0.02 s the report to UTF-16, 0.03 s its
//     size and nesting checks, 0.115 s its strict decoding; the report's
//     part is written and flushed meanwhile (its flush 20 to 50 ms);
//   - 5,000,000 bars: mean 2.02 to 2.15 s, worst 2.25 s; 60 to 75 times
//     the reference; 200,000 bars in process 0.43 to 0.46 s, start to
//     stored through the service 0.60 to 0.65 s (load 22 to 25).
//   Tried without a measurable change, so not kept: up to 4 CSV pieces in
//   flight at once, and 1 MiB pipes (a quarter of the context switches,
//   the same processor time and wall time).
// What is left: the JSON writer and reader of the envelopes (every piece
// of CSV and every page is a 1 MiB text), the CSV reader (3,100
// instructions a bar) and the run's writing of its decimals.

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/protocol/quant_engine_server.h"
#include "quant_engine/strategy/backtest_run.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/strategy_model.h"

#include "quant_engine_bench_bars.h"

#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_manifest.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <thread>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

using bench::cents;
using bench::priceCents;

FrozenBars bars(qint64 count)
{
    return bench::frozenBars(count);
}

QString csv(qint64 count)
{
    QString text = u"instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"_s;
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1704067200000LL, QTimeZone::utc());
    for (qint64 i = 0; i < count; ++i) {
        const QString price = cents(priceCents(i));
        const QString open = start.addSecs(i * 60).toString(u"yyyy-MM-ddTHH:mm:ssZ"_s);
        const QString close = start.addSecs(i * 60 + 60).toString(u"yyyy-MM-ddTHH:mm:ssZ"_s);
        text += u"BTCUSDT,1m,"_s + open + u',' + close + u',' + price + u',' + price + u',' + price + u',' + price
                + u",10,true\n"_s;
    }
    return text;
}

JsonObject node(const char *id, const char *kind, JsonObject settings = {}, JsonObject literals = {})
{
    return JsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"kind"_s, QString::fromLatin1(kind)},
                      {u"settings"_s, settings}, {u"literals"_s, literals}};
}

JsonObject wire(const char *from, const char *output, const char *to, const char *input)
{
    return JsonObject{{u"from"_s, QString::fromLatin1(from)}, {u"output"_s, QString::fromLatin1(output)},
                      {u"to"_s, QString::fromLatin1(to)}, {u"input"_s, QString::fromLatin1(input)}};
}

JsonObject request(bool withRsi)
{
    JsonArray nodes{node("bars", "bars"), node("fast", "ema", JsonObject{{u"period"_s, u"20"_s}}),
                    node("slow", "ema", JsonObject{{u"period"_s, u"60"_s}}), node("up", "crossUp"),
                    node("down", "crossDown"), node("entry", "entry"), node("exit", "exit")};
    JsonArray wires{wire("bars", "close", "fast", "price"), wire("bars", "close", "slow", "price"),
                    wire("fast", "value", "up", "a"),       wire("slow", "value", "up", "b"),
                    wire("fast", "value", "down", "a"),     wire("slow", "value", "down", "b"),
                    wire("down", "result", "exit", "condition")};
    if (withRsi) {
        nodes.append(node("rsi", "rsi", JsonObject{{u"period"_s, u"14"_s}}));
        nodes.append(node("calm", "compare", JsonObject{{u"type"_s, u"ratio"_s}, {u"operator"_s, u"less"_s}},
                          JsonObject{{u"b"_s, u"70"_s}}));
        nodes.append(node("both", "and"));
        wires.append(wire("bars", "close", "rsi", "price"));
        wires.append(wire("rsi", "value", "calm", "a"));
        wires.append(wire("up", "result", "both", "a"));
        wires.append(wire("calm", "result", "both", "b"));
        wires.append(wire("both", "result", "entry", "condition"));
    } else {
        wires.append(wire("up", "result", "entry", "condition"));
    }
    const JsonObject context{{u"capitalModel"_s, u"linear_margin"_s}, {u"leverage"_s, u"1"_s},
                             {u"entryPercent"_s, u"50"_s}, {u"initialCash"_s, u"100000"_s},
                             {u"feeBps"_s, u"10"_s}, {u"slippageBps"_s, u"5"_s}};
    const JsonObject strategy{{u"context"_s, context}, {u"parameters"_s, JsonArray()}, {u"nodes"_s, nodes},
                              {u"wires"_s, wires}};
    return JsonObject{{u"format"_s, u"desk.strategy-run-request"_s},
                      {u"strategy"_s, strategy},
                      {u"policies"_s, JsonArray{u"entry"_s, u"exit"_s}},
                      {u"requiredCapabilities"_s, JsonArray{u"desk.order-trigger/1"_s, u"desk.linear-margin/1"_s}}};
}

struct Figures {
    double mean = 0;
    double worst = 0;
};

Figures figures(std::vector<double> samples)
{
    return {std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size()),
            *std::max_element(samples.begin(), samples.end())};
}

double engineSeconds(const StrategyModel &model, const FrozenBars &frozen)
{
    QElapsedTimer timer;
    timer.start();
    const BacktestRun run(model, frozen, u"request"_s);
    BacktestRun::Progress progress;
    const JsonObject report = run.run(progress, BacktestRun::Detail::Metrics);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("    trades %s, final equity %s\n", qPrintable(report.value(u"metrics").toObject().value(u"trade_count").asNumber().text()),
                qPrintable(report.value(u"metrics").toObject().value(u"final_equity").toString()));
    return seconds;
}

double pythonSecondsPerBar(qint64 count)
{
    JsonArray rows;
    for (qint64 i = 0; i < count; ++i) {
        const QString price = cents(priceCents(i));
        rows.append(JsonArray{qint64(i), qint64(i), price, price, price, price});
    }
    const JsonObject strategy{{u"kind"_s, u"ema_cross"_s}, {u"fast"_s, 20}, {u"slow"_s, 60}, {u"cash"_s, u"100000"_s},
                              {u"fee_bps"_s, u"10"_s}, {u"slippage_bps"_s, u"5"_s}, {u"leverage"_s, u"1"_s},
                              {u"linear_margin"_s, true}, {u"entry_percent"_s, u"50"_s}};
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {QStringLiteral(TAVRIN_BENCH_REFERENCE)});
    if (!python.waitForStarted())
        return 0;
    python.write(Json::compact(JsonObject{{u"bars"_s, rows}, {u"strategy"_s, strategy}}));
    python.closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    python.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e9 / double(count);
}

// As the client sends the CSV and reads the pages (its line breaks and
// the report's quotes exchanged, so that neither is escaped on the wire).
void exchange(QString &text, char16_t a, char16_t b)
{
    char16_t *c = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        c[i] = c[i] == a ? b : c[i] == b ? a : c[i];
}

JsonObject call(const QuantEngineServer &server, const QString &method, const JsonObject &params)
{
    const JsonObject envelope{{u"format"_s, u"ziv.desktop-request"_s}, {u"schema_version"_s, 1}, {u"id"_s, u"b.1"_s},
                              {u"method"_s, method}, {u"params"_s, params}};
    return Json::parse(server.respond(Json::compact(envelope))).asObject().value(u"body").toObject();
}

double serviceSeconds(const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    const QuantEngineServer server;
    JsonObject full = request(false);
    const JsonValue run = call(server, u"backtest.open"_s, JsonObject{{u"request"_s, full}}).value(u"run");
    QString swapped = text;
    exchange(swapped, u'\n', u'|');
    for (qsizetype offset = 0; offset < swapped.size(); offset += 1048576)
        call(server, u"backtest.append"_s,
             JsonObject{{u"run"_s, run}, {u"csv_swapped"_s, swapped.mid(offset, 1048576)}});
    call(server, u"backtest.start"_s, JsonObject{{u"run"_s, run}});
    while (call(server, u"backtest.poll"_s, JsonObject{{u"run"_s, run}}).value(u"state") == JsonValue(u"running"_s))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QByteArray report;
    for (JsonValue offset(u"0"_s); !offset.isNull();) {
        const JsonObject page = call(server, u"backtest.page"_s,
                                     JsonObject{{u"run"_s, run}, {u"offset"_s, offset}, {u"encoding"_s, u"swapped"_s}});
        QString part = page.value(u"text").toString();
        exchange(part, u'"', u'\'');
        report += part.toUtf8();
        offset = page.value(u"next_offset");
    }
    call(server, u"backtest.close"_s, JsonObject{{u"run"_s, run}});
    const JsonValue parsed = Json::parse(report);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("    report %lld bytes, %lld frames\n", qint64(report.size()),
                qint64(parsed.asObject().value(u"frames").toArray().size()));
    return seconds;
}

double storedSeconds(const QString &text)
{
    QTemporaryDir host;
    const ZivBundleLayout layout = ZivBundleLayout::forRoot(QStringLiteral(TAVRIN_BENCH_BUNDLE));
    const auto service = ZivApplicationService::create(layout, ZivBundleManifest::read(layout.manifestPath),
                                                       ZivRunStorage{host.path(), nullptr});
    QCoro::waitFor(service->connect());
    const JsonObject input = zivRunInput(JsonObject{{u"id"_s, u"main"_s}, {u"csv"_s, text}});
    QElapsedTimer timer;
    double seconds = 0;
    // Stored: the first change that tells of the run's end, which the
    // service makes once the record is written and indexed.
    const QObject listener;
    QObject::connect(service.get(), &ZivApplicationService::changed, &listener, [&] {
        if (seconds == 0 && service->liveRun() && service->liveRun()->value(u"phase") == JsonValue(u"completed"_s))
            seconds = double(timer.nsecsElapsed()) / 1e9;
    });
    timer.start();
    const JsonObject report = QCoro::waitFor(service->runBacktest(request(false), input, JsonObject()));
    std::printf("    the report readable for the views after %.3f s\n", double(timer.nsecsElapsed()) / 1e9);
    const ZivRunListing listed = QCoro::waitFor(service->runRows());
    std::printf("    %s, %lld equity points, stored and verified: %s\n", qPrintable(report.value(u"status").toString()),
                qint64(report.value(u"equity_curve").toArray().size()),
                listed.rows.size() == 1 && !listed.rows.front().contains(u"unindexed") ? "yes" : "NO");
    QCoro::waitFor(service->shutdown());
    return seconds;
}

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace tavrin;
    // "--engine BARS" / "--service BARS" / "--stored BARS": one run of the
    // first, third or fourth measurement alone, for callgrind.
    if (argc == 3) {
        const qint64 count = QByteArray(argv[2]).toLongLong();
        if (QByteArray(argv[1]) == "--engine") {
            const FrozenBars frozen = bars(count);
            const StrategyModel withRsi = StrategyModel::read(request(true), u"request"_s);
            std::printf("engine, %lld bars: %.3f s\n", count, engineSeconds(withRsi, frozen));
        } else if (QByteArray(argv[1]) == "--stored") {
            std::printf("stored, %lld bars: %.3f s\n", count, storedSeconds(csv(count)));
        } else {
            std::printf("service, %lld bars: %.3f s\n", count, serviceSeconds(csv(count)));
        }
        return 0;
    }
    const qint64 big = 5000000;
    std::printf("building %lld bars\n", big);
    const FrozenBars frozen = bars(big);
    const StrategyModel withRsi = StrategyModel::read(request(true), u"request"_s);
    std::vector<double> engine;
    for (int i = 0; i < 3; ++i)
        engine.push_back(engineSeconds(withRsi, frozen));
    const Figures e = figures(engine);
    std::printf("engine, example + RSI, 5,000,000 bars: mean %.3f s, worst %.3f s (goal under 10 s)\n", e.mean, e.worst);

    const StrategyModel example = StrategyModel::read(request(false), u"request"_s);
    const double examplePerBar = engineSeconds(example, frozen) / double(big);
    const double python = pythonSecondsPerBar(100000);
    std::printf("per bar: engine (example + RSI) %.3f us, engine (example) %.3f us, Python reference (example) %.3f us\n",
                e.mean / double(big) * 1e6, examplePerBar * 1e6, python * 1e6);
    std::printf("engine with RSI against the reference without: %.1f times faster (goal 50)\n",
                python / (e.mean / double(big)));

    const QString text = csv(200000);
    std::vector<double> service;
    for (int i = 0; i < 5; ++i)
        service.push_back(serviceSeconds(text));
    const Figures s = figures(service);
    std::printf("200,000 bars, open to parsed report (in process): mean %.3f s, worst %.3f s\n", s.mean, s.worst);
    std::vector<double> stored;
    for (int i = 0; i < 5; ++i)
        stored.push_back(storedSeconds(text));
    const Figures t = figures(stored);
    std::printf("200,000 bars, start to stored report (service, engine peer): mean %.3f s, worst %.3f s (goal under 2 s)\n",
                t.mean, t.worst);
    return 0;
}
