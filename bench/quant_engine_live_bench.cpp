// A live rule session of the bundled engine fed quotes, as a fed run calls
// it: one "signals.advance_multi" with one quote, decision true, through
// the engine's request and answer frames in this process. The model is the
// terminal's live model of a strategy on one-minute bars and the product's
// quotes: an EMA(20) of the bars' close, an EMA(20) of the quotes (its
// period counting quote samples), and an entry while the quote is above
// both. The session has already taken the given number of steps (quotes,
// with a bar closing every 60 of them).
//
// Counters: mean_us and p99_us (the worst 1% of 1,000 calls). A fed run
// at 1,000 quotes a second has 1 ms for each batch, the terminal's own
// work included, so the engine's answer must stay well under it however
// long the run has been going.
//
// Note (Release, shared 15-core machine, load average 9.6 to 11.8; three
// runs each, alternating with the code before): mean / worst 1% per call
// after 1,000, 10,000 and 100,000 steps
// - when every call computed each indicator again over the session's
//   history: 0.31-0.43 / 0.43-0.60 ms, 1.9-2.9 / 3.0-3.2 ms and 19-23 /
//   28-47 ms (a run at 1,000 quotes a second falls behind within seconds);
// - with the indicators kept running between calls: 24-37 / 43-70 us at
//   each length.

#include "app/quant/ziv/ziv_protocol.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_writer.h"
#include "quant_engine/protocol/quant_engine_server.h"

#include <QElapsedTimer>

#include <algorithm>
#include <numeric>
#include <vector>

#include "qt_benchmark_main.h"

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kStartNs = 1704067200LL * 1000000000LL;

JsonObject texts(std::initializer_list<std::pair<const char *, const char *>> members)
{
    JsonObject object;
    for (const auto &[key, value] : members)
        object.insert(QString::fromLatin1(key), QString::fromLatin1(value));
    return object;
}

JsonObject node(const char *id, const char *kind, const JsonObject &settings = {})
{
    return JsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"kind"_s, QString::fromLatin1(kind)},
                      {u"settings"_s, settings}, {u"literals"_s, JsonObject()}};
}

JsonObject wire(const char *from, const char *output, const char *to, const char *input)
{
    return JsonObject{{u"from"_s, QString::fromLatin1(from)}, {u"output"_s, QString::fromLatin1(output)},
                      {u"to"_s, QString::fromLatin1(to)}, {u"input"_s, QString::fromLatin1(input)}};
}

JsonObject liveModel()
{
    const JsonObject context = texts({{"capitalModel", "cash"}, {"leverage", "1"}, {"entryPercent", "10"},
                                      {"positionMode", "net"}, {"symbol", "BTCUSDT"}, {"timeframe", "1m"},
                                      {"initialCash", "100000"}, {"feeBps", "0"}, {"slippageBps", "0"},
                                      {"warmupBars", "0"}, {"dataset", "live"},
                                      {"indicatorProfile", "tavrin.indicators/4"}});
    const JsonArray nodes{
        node("bars", "bars", texts({{"symbol", "BTCUSDT"}, {"timeframe", "1m"}, {"dataset", "live.0"}})),
        node("quotes", "quotes", texts({{"symbol", "BTCUSDT"}, {"timeframe", "rt"}, {"dataset", "live.1"}})),
        node("trend", "MA", texts({{"type", "ema"}, {"length", "20"}})),
        node("quick", "ema", texts({{"period", "20"}})),
        node("aboveQuick", "compare", texts({{"type", "price"}, {"operator", "greater"}})),
        node("aboveTrend", "compare", texts({{"type", "price"}, {"operator", "greater"}})),
        node("both", "and"),
        node("entry", "entry", texts({{"symbol", "BTCUSDT"}, {"quantity", "1"}, {"cashCap", "100000"}})),
    };
    const JsonArray wires{wire("bars", "close", "trend", "price"),        wire("quotes", "close", "quick", "price"),
                          wire("quotes", "close", "aboveQuick", "a"),     wire("quick", "value", "aboveQuick", "b"),
                          wire("quotes", "close", "aboveTrend", "a"),     wire("trend", "value", "aboveTrend", "b"),
                          wire("aboveQuick", "result", "both", "a"),      wire("aboveTrend", "result", "both", "b"),
                          wire("both", "result", "entry", "condition")};
    return JsonObject{{u"format"_s, u"desk.strategy-composition"_s}, {u"version"_s, 3}, {u"context"_s, context},
                      {u"parameters"_s, JsonArray()}, {u"functions"_s, JsonArray()}, {u"nodes"_s, nodes},
                      {u"wires"_s, wires}};
}

class Session {
public:
    Session()
    {
        handle_ = call(u"signals.open"_s, JsonObject{{u"model"_s, liveModel()}}).value(u"handle");
    }
    ~Session() { call(u"signals.close"_s, JsonObject{{u"handle"_s, handle_}}); }

    // The next step's events: a quote, and every 60th step a bar closing
    // with it.
    JsonArray nextStep()
    {
        ++step_;
        const qint64 ns = kStartNs + step_ * 1000000000LL;
        const QString price = QString::number(100 + (step_ * 7) % 13) + u".5"_s;
        JsonArray events{JsonObject{{u"stream"_s, u"live.1"_s}, {u"sample_ns"_s, QString::number(ns)},
                                    {u"values"_s, JsonObject{{u"close"_s, price}}}}};
        if (step_ % 60 == 0)
            events.append(JsonObject{{u"stream"_s, u"live.0"_s}, {u"sample_ns"_s, QString::number(ns)},
                                     {u"values"_s, JsonObject{{u"open"_s, price}, {u"high"_s, price}, {u"low"_s, price},
                                                              {u"close"_s, price}, {u"volume"_s, u"3"_s}}}});
        return events;
    }
    JsonObject advance(bool decision, const JsonArray &events)
    {
        return call(u"signals.advance_multi"_s,
                    JsonObject{{u"handle"_s, handle_}, {u"decision"_s, decision},
                               {u"account"_s, texts({{"equity", "100000"}, {"cash", "100000"}})},
                               {u"positions"_s, JsonArray()}, {u"time_ns"_s, QString::number(kStartNs + ++request_)},
                               {u"events"_s, events}});
    }

private:
    JsonObject call(const QString &method, const JsonObject &params)
    {
        const QString id = QString::number(++id_);
        return decodeResponse(server_.respond(Json::compact(request(id, method, params))), id);
    }

    QuantEngineServer server_;
    JsonValue handle_;
    qint64 step_ = 0;
    qint64 request_ = 0;
    qint64 id_ = 0;
};

void BM_QuoteAfterSteps(benchmark::State &state)
{
    Session session;
    // The run so far, in warm-up batches of 10,000 steps.
    for (qint64 done = 0; done < state.range(0);) {
        JsonArray batch;
        for (int i = 0; i < 10000 && done < state.range(0); ++i, ++done) {
            for (const JsonValue &event : session.nextStep())
                batch.append(event);
        }
        session.advance(false, batch);
    }
    std::vector<qint64> ns;
    for (auto _ : state) {
        const JsonArray events = session.nextStep();
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(session.advance(true, events));
        ns.push_back(timer.nsecsElapsed());
    }
    std::sort(ns.begin(), ns.end());
    state.counters["mean_us"] = double(std::accumulate(ns.begin(), ns.end(), qint64(0))) / double(ns.size()) * 1e-3;
    state.counters["p99_us"] = double(ns[ns.size() * 99 / 100]) * 1e-3;
}
BENCHMARK(BM_QuoteAfterSteps)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrin

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(argc, argv);
}
