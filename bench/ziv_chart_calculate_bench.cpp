// One "chart.calculate" for 10,000 candles with MA, BOLL and MACD: the cost
// of a chart update through the quant engine, in its stages.
//   ClientEncode    the backend's parameters: the bars as one JSON text
//   EngineServe     the engine's work on one request frame, in-process
//                   (read the envelope and the bars, compute, write the reply)
//   RoundTrip       the whole call over the pipes of a running engine peer
//                   (encode, write, engine, read, decode the reply)
//   ReplyDecode     reading the reply frame on the client side
// Goal: RoundTrip under 5 ms in a Release build, so a tick shows within a
// frame. Run from `make bench`: build-bench/bench/ziv_chart_calculate_bench.

#include "app/quant/ziv/pipe_client.h"
#include "app/quant/ziv/ziv_protocol.h"
#include "app/utils/json/json_value.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>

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

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
