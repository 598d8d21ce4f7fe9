// One "chart.calculate" for 10,000 candles with MA, BOLL and MACD: the cost
// of a chart update through the quant engine, in its stages.
//   ClientEncode    the backend's parameters: the bars as one JSON text
//   EngineServe     the engine's work on one request frame, in-process
//                   (read the envelope and the bars, compute, write the reply)
//   RoundTrip       the whole call over the pipes of a running engine peer
//                   (encode, write, engine, read, decode the reply)
//   ReplyDecode     reading the reply frame on the client side
//   ChartTick/full     a live tick through the chart backend as the Parts
//                      have it: every bar sent, every row back
//   ChartTick/session  the same tick through the engine's chart session:
//                      the changed bar sent, the changed row back, decoded
//                      into typed columns
//   ChartTick/chart    the same tick as a chart has it: the live candle's
//                      close moves in a list of 10,000 candles, the chart
//                      asks for its studies (DataUtil) and waits until the
//                      values are in the candles, through the engine's
//                      chart session
//   ChartTick/chart-every  the same with a study of every kind: MA, BOLL,
//                      volume, MACD, RSI, KDJ, Williams %R, CCI, ATR, ADX
//                      and VWAP
// Each ChartTick reports mean_ms and p99_ms (the worst 1% of ticks).
// Goal: a session tick under 2 ms end to end in a Release build (client,
// pipes, engine). Run from `make bench`:
// build-bench/bench/ziv_chart_calculate_bench.

#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/pipe_client.h"
#include "app/quant/ziv/ziv_chart_backend.h"
#include "app/quant/ziv/ziv_protocol.h"
#include "app/utils/json/json_value.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/data_util.h"
#include "quant_engine/protocol/quant_engine_server.h"
#include "bench_goals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tavrin {
namespace {

constexpr int kCandles = 10000;

JsonArray candles()
{
    JsonArray bars;
    bars.reserve(kCandles);
    // A deterministic walk with prices of the usual shape ("27123.45").
    qint64 cents = 2712345;
    for (int i = 0; i < kCandles; ++i) {
        const qint64 open = cents;
        cents += ((i * 7919) % 201) - 100;
        const qint64 close = cents;
        const auto price = [](qint64 value) {
            return QString::number(value / 100) + QLatin1Char('.') +
                   QString::number(value % 100).rightJustified(2, QLatin1Char('0'));
        };
        bars.append(JsonObject{{QStringLiteral("time"), QString::number(1704067200000LL + qint64(i) * 60000)},
                               {QStringLiteral("open"), price(open)},
                               {QStringLiteral("high"), price(std::max(open, close) + 35)},
                               {QStringLiteral("low"), price(std::min(open, close) - 40)},
                               {QStringLiteral("close"), price(close)},
                               {QStringLiteral("volume"), QString::number(1 + (i % 97)) + QStringLiteral(".25")}});
    }
    return bars;
}

JsonArray studies()
{
    const auto study = [](const char *id, const char *kind) {
        return JsonObject{{QStringLiteral("id"), QString::fromLatin1(id)},
                          {QStringLiteral("kind"), QString::fromLatin1(kind)},
                          {QStringLiteral("parameters"), JsonObject{}}};
    };
    return {study("ma20", "MA"), study("boll", "BOLL"), study("macd", "macd")};
}

JsonArray everyKind()
{
    JsonArray every = studies();
    for (const char *kind : {"volume", "rsi", "kdj", "WILLR", "cci", "ATR", "ADX", "VWAP"})
        every.append(JsonObject{{QStringLiteral("id"), QString::fromLatin1(kind).toLower()},
                                {QStringLiteral("kind"), QString::fromLatin1(kind)},
                                {QStringLiteral("parameters"), JsonObject{}}});
    return every;
}

JsonObject params(const JsonArray &bars)
{
    JsonObject params;
    params.append(QStringLiteral("profile"), QStringLiteral("tavrin.indicators/4"));
    params.append(QStringLiteral("bars"), QString::fromUtf8(Json::compact(JsonValue(bars))));
    params.append(QStringLiteral("studies"), studies());
    return params;
}

QByteArray requestFrameBody(const JsonArray &bars)
{
    return Json::compact(request(QStringLiteral("desk.1"), QStringLiteral("chart.calculate"), params(bars)));
}

void ClientEncode(benchmark::State &state)
{
    const JsonArray bars = candles();
    for (auto _ : state)
        benchmark::DoNotOptimize(requestFrameBody(bars));
    state.counters["request_bytes"] = double(requestFrameBody(bars).size());
}
BENCHMARK(ClientEncode)->Unit(benchmark::kMillisecond);

void EngineServe(benchmark::State &state)
{
    const QByteArray body = requestFrameBody(candles());
    const QuantEngineServer server;
    for (auto _ : state)
        benchmark::DoNotOptimize(server.respond(body));
    state.counters["reply_bytes"] = double(server.respond(body).size());
}
BENCHMARK(EngineServe)->Unit(benchmark::kMillisecond);

void ReplyDecode(benchmark::State &state)
{
    const QByteArray reply = QuantEngineServer().respond(requestFrameBody(candles()));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeResponse(reply, u"desk.1"));
}
BENCHMARK(ReplyDecode)->Unit(benchmark::kMillisecond);

void RoundTrip(benchmark::State &state)
{
    const std::shared_ptr<PipeClient> client = QCoro::waitFor(PipeClient::start(QStringLiteral(TAVRIN_BENCH_ENGINE)));
    const JsonObject sent = params(candles());
    for (auto _ : state) {
        const JsonObject reply = QCoro::waitFor(client->call(QStringLiteral("chart.calculate"), sent));
        benchmark::DoNotOptimize(reply);
    }
    QCoro::waitFor(client->close());
}
BENCHMARK(RoundTrip)->Unit(benchmark::kMillisecond);

// A bundle around the built engine in a temporary folder, as the
// application ships it.
struct Bundle {
    QTemporaryDir dir;
    ZivBundleLayout layout = ZivBundleLayout::forRoot(dir.path());
    JsonObject manifest;

    Bundle()
    {
        QDir().mkpath(QFileInfo(layout.peerPath).absolutePath());
        QFile::copy(QStringLiteral(TAVRIN_BENCH_ENGINE), layout.peerPath);
        QFile(layout.peerPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile engine(layout.peerPath);
        engine.open(QIODevice::ReadOnly);
        manifest = {{QStringLiteral("format"), QStringLiteral("tavrin-desk.ziv-bundle/1")},
                    {QStringLiteral("executable_sha256"), quantSha256(engine.readAll())},
                    {QStringLiteral("bridge_id"), QStringLiteral(TAVRIN_ZIV_BRIDGE_ID)}};
    }
};

// The live candle's close moves by a cent each tick.
void moveLiveBar(JsonArray &bars, int tick)
{
    JsonObject last = bars.at(bars.size() - 1).asObject();
    last.insert(QStringLiteral("close"), QStringLiteral("27100.") + QString::number(10 + tick % 80));
    bars.replace(bars.size() - 1, last);
}

void reportTicks(benchmark::State &state, std::vector<double> &ms)
{
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (const double value : ms)
        sum += value;
    state.counters["mean_ms"] = sum / double(ms.size());
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, std::size_t(double(ms.size()) * 0.99))];
}

// The bars of candles() as the chart holds them.
KLineListPtr candleList()
{
    auto list = std::make_shared<KLineList>();
    for (const JsonValue &bar : candles()) {
        const JsonObject &record = bar.asObject();
        const auto number = [&](const char16_t *key) { return record.value(key).asString().toDouble(); };
        list->push_back(std::make_shared<KLineEntity>(KLineEntity::fromCustom(
            record.value(u"time").asString().toLongLong(), number(u"open"), number(u"high"), number(u"low"),
            number(u"close"), number(u"volume"))));
    }
    return list;
}

void chartTicks(benchmark::State &state, const std::shared_ptr<ZivChartBackend> &backend, const JsonArray &asked)
{
    const ChartStudyCalculator previous = ChartStudyCalculator::current();
    ChartStudyCalculator::install(
        [backend](JsonArray bars, JsonArray studies, std::optional<QString> profile) {
            return backend->calculate(std::move(bars), std::move(studies), std::move(profile));
        },
        [backend](ChartStudyCalculator::Request request) { return backend->calculateColumns(std::move(request)); });
    const KLineListPtr list = candleList();
    DataUtil::calculateStudies(list, asked);
    QCoro::waitFor(DataUtil::settled(list));
    std::vector<double> ms;
    int tick = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        list->back()->close = 27100.10 + double(++tick % 80) / 100;
        DataUtil::calculateStudies(list, asked);
        QCoro::waitFor(DataUtil::settled(list));
        benchmark::DoNotOptimize(list->back()->macdLine);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (DataUtil::failureFor(list))
        state.SkipWithError(DataUtil::failureFor(list)->toStdString().c_str());
    ChartStudyCalculator::restore(previous);
    QCoro::waitFor(backend->close());
    reportTicks(state, ms);
}

void ChartTick(benchmark::State &state)
{
    const bool session = state.range(0) == 1;
    Bundle bundle;
    const std::shared_ptr<ZivChartBackend> backend = ZivChartBackend::create(bundle.layout, bundle.manifest);
    if (state.range(0) >= 2) {
        chartTicks(state, backend, state.range(0) == 2 ? studies() : everyKind());
        return;
    }
    JsonArray bars = candles();
    const ChartStudyCalculator::Request first{1, bars, studies(), 0, 0, {}};
    // The first answer opens the session (and starts the engine).
    QCoro::waitFor(backend->calculateColumns(first));
    std::vector<double> ms;
    int tick = 0;
    for (auto _ : state) {
        moveLiveBar(bars, ++tick);
        QElapsedTimer timer;
        timer.start();
        if (session) {
            const ChartStudyColumns answer =
                QCoro::waitFor(backend->calculateColumns({1, bars, studies(), bars.size() - 1, 0, {}}));
            benchmark::DoNotOptimize(answer);
        } else {
            const JsonObject answer = QCoro::waitFor(backend->calculate(bars, studies()));
            benchmark::DoNotOptimize(answer);
        }
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    QCoro::waitFor(backend->close());
    reportTicks(state, ms);
}
BENCHMARK(ChartTick)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgName("session")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tavrin::runBenchmarksWithGoals(
        {.figures = {{"ChartTick/session:1", "mean_ms", "< 2 ms end to end (< 5 ms the round trip)",
                      "36-64 ms, every tick a full calculation"},
                     {"ChartTick/session:1", "p99_ms", "(the worst 1%)", "-"},
                     {"ChartTick/session:2", "mean_ms", "< 2 ms, as a chart has it", "-"},
                     {"ChartTick/session:0", "mean_ms", "(the full calculation, the fall-back)", "36-64 ms"}}, .ratios = {}});
    benchmark::Shutdown();
    return 0;
}
