// Inbound throughput of live quotes: 1,000,000 quote frames (action 3,
// msgType 0, as the server sends them) go the way a received binary
// WebSocket message goes in the client: the action table's shortcut for
// plain quote frames (the quote read straight from the bytes; a frame it
// does not take would be parsed, its action normalised and handed to the
// market-data handler), MarketQuoteEvent fired, and the event bus, which
// delivers each event to one listener in a later turn of the event loop.
// The loop turns after every `deliverEvery` frames (1: one turn per frame,
// the slowest case; 64: a burst of messages read from one socket read).
// With `shortcut` 0 the table has no shortcut and parses every frame.
// frames_per_second counts frames that reached the listener; the socket
// itself (Qt WebSockets framing, the kernel) is not part of it. Frames go
// through the connection service's own receive step; only its session-stamp
// check, which needs a signed-in service, is left out. Each case runs three
// times (three passes each); the goal is read on the median of the three.

#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/utils/event_bus/event_bus.h"

#include "bench_allocation_count.h"
#include "qt_benchmark_main.h"

#include <QCoreApplication>
#include <QList>

#include <map>

#include <benchmark/benchmark.h>


namespace {

using namespace tavrin;

constexpr qint64 frameCount = 1000000;

// A thousand distinct quote frames over twenty instruments, prices and
// times moving, cycled through so the parser does not see one text only.
QList<QByteArray> quoteFrames()
{
    static const char *const tickers[] = {"EURUSD", "GBPUSD", "USDJPY", "AUDUSD", "XAUUSD", "XAGUSD", "BTCUSDT",
                                          "ETHUSDT", "SOLUSDT", "XRPUSDT", "AAPL",   "MSFT",   "NVDA",    "TSLA",
                                          "AMZN",    "SPY",     "QQQ",     "VFIAX",  "SPX",    "NDX"};
    static const int markets[] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 5, 6, 6};
    QList<QByteArray> frames;
    for (int i = 0; i < 1000; ++i) {
        const int instrument = i % 20;
        const QByteArray time = QByteArray::number(qint64(1704067200000) + i * 137);
        const QByteArray cents = QByteArray::number(i % 100).rightJustified(2, '0');
        const QByteArray bid = QByteArray::number(43000 + i % 500) + '.' + cents;
        const QByteArray ask = QByteArray::number(43000 + i % 500) + '.' + cents + '5';
        frames.append(R"({"action":3,"fromUserId":null,"targetUserId":null,"timestamp":")" + time +
                      R"(","msgType":0,"msgId":")" + time + R"(","content":{"marketType":)" +
                      QByteArray::number(markets[instrument]) + R"(,"ticker":")" + tickers[instrument] +
                      R"(","time":")" + time + R"(","change":"850.5","percent":"2.02","high":"43500.00",)" +
                      R"("low":"41950.00","ask":")" + ask + R"(","bid":")" + bid + R"(","open":"42150.00",)" +
                      R"("close":")" + bid + R"(","volume":"2840","quoteVolume":"122121420.00","number":)" +
                      QByteArray::number(2840 + i) + "}}");
    }
    return frames;
}

void BM_QuoteFramesThroughBus(benchmark::State &state)
{
    const qint64 deliverEvery = state.range(0);
    const QList<QByteArray> frames = quoteFrames();
    // The entries of the service's table that quote frames can reach.
    std::map<qint64, WsDispatchTable::FrameShortcut> shortcuts;
    if (state.range(1) != 0)
        shortcuts.emplace(3, &takePlainMarketFrame);
    const WsDispatchTable table({{3, &marketDataHandle}}, shortcuts);

    qint64 received = 0;
    qint64 tickerChars = 0;
    const Subscription listener = eventBus().subscribe<MarketQuoteEvent>([&](const MarketQuoteEvent &event) {
        ++received;
        tickerChars += event.data.ticker.size();
    });

    const long long allocationsBefore = benchAllocationCount();
    for (auto _ : state) {
        for (qint64 i = 0; i < frameCount; ++i) {
            // A binary message, read from its UTF-8 bytes as the service does.
            table.dispatchUtf8(frames[i % frames.size()]);
            if ((i + 1) % deliverEvery == 0)
                QCoreApplication::sendPostedEvents();
        }
        QCoreApplication::sendPostedEvents();
    }

    if (received != frameCount * qint64(state.iterations()))
        state.SkipWithError("not every frame reached the listener");
    benchmark::DoNotOptimize(tickerChars);
    state.SetItemsProcessed(received);
    state.counters["frames_per_second"] =
        benchmark::Counter(double(received), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] = double(benchAllocationCount() - allocationsBefore) / double(received);
}

BENCHMARK(BM_QuoteFramesThroughBus)
    ->ArgNames({"deliverEvery", "shortcut"})
    ->Args({1, 1})
    ->Args({64, 1})
    ->Args({1, 0})
    ->Args({64, 0})
    ->Iterations(3)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();


// Order-book frames (action 3, msgType 2, five levels a side, as the chart
// bench sends them) received as text messages, through the same table and
// bus to one listener, the loop turning every 64 frames: the decode side
// of the depth rows, with its allocations a frame.
void BM_DepthFramesThroughBus(benchmark::State &state)
{
    QList<QString> frames;
    for (int i = 0; i < 1000; ++i) {
        QByteArray asks;
        QByteArray bids;
        for (int level = 0; level < 5; ++level) {
            const QByteArray volume = QByteArray::number(10 * (level + 1) + (i + level) % 17);
            asks += (level ? "," : "") + QByteArray(R"({"price":"1.0)") + QByteArray::number(8500 + i % 97) +
                    QByteArray::number(level) + R"(","volume":")" + volume + R"("})";
            bids += (level ? "," : "") + QByteArray(R"({"price":"1.0)") + QByteArray::number(8480 + i % 97) +
                    QByteArray::number(9 - level) + R"(","volume":")" + volume + R"("})";
        }
        const QByteArray stamp = QByteArray::number(qint64(1704067200000) + i * 1000);
        frames.append(QString::fromUtf8(R"({"action":3,"fromUserId":null,"targetUserId":null,"timestamp":")" + stamp +
                                        R"(","msgType":2,"msgId":")" + stamp +
                                        R"(","content":{"marketType":0,"ticker":"EURUSD","ask":[)" + asks +
                                        "],\"bid\":[" + bids + R"(],"time":")" + stamp + R"("}})"));
    }
    const WsDispatchTable table({{3, &marketDataHandle}}, {{3, &takePlainMarketFrame}});
    qint64 received = 0;
    qint64 levels = 0;
    const Subscription listener = eventBus().subscribe<MarketQuoteDepthEvent>([&](const MarketQuoteDepthEvent &event) {
        ++received;
        levels += event.data.asks.size() + event.data.bids.size();
    });
    constexpr qint64 depthCount = 200000;
    const long long allocationsBefore = benchAllocationCount();
    for (auto _ : state) {
        for (qint64 i = 0; i < depthCount; ++i) {
            table.dispatch(frames[i % frames.size()]);
            if ((i + 1) % 64 == 0)
                QCoreApplication::sendPostedEvents();
        }
        QCoreApplication::sendPostedEvents();
    }
    if (received != depthCount * qint64(state.iterations()) || levels != received * 10)
        state.SkipWithError("not every book reached the listener");
    state.SetItemsProcessed(received);
    state.counters["frames_per_second"] = benchmark::Counter(double(received), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] = double(benchAllocationCount() - allocationsBefore) / double(received);
}

BENCHMARK(BM_DepthFramesThroughBus)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(
        argc, argv,
        {.figures = {{"BM_QuoteFramesThroughBus/deliverEvery:1/shortcut:1/", "frames_per_second",
                      ">= 500,000 a second, the median of three runs", "337,000-547,000 a second"}}, .ratios = {}});
}
