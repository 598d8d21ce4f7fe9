// Live chart updates per second: received quote and depth frames (action
// 3, as the server sends them) go the way the client takes them: UTF-8
// decode, JSON parse, the action table, the market-data handler and the
// event bus; then the candle controller of the instrument moves its last
// candle (or opens the next one, every sixtieth frame), and a depth
// listener turns the order book into the depth table's rows. No painting,
// no study engine (the controller's study request is a no-op here).
// updates_per_second counts quote frames applied to the candle, with
// (withDepth 1) or without (0) a depth frame turned into rows beside each.
// A second benchmark times the candle step alone, from decoded quotes.

#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/ws/ws_dispatch_table.h"
#include "app/dataSdk/ws/wsHandle/market_data_handle.h"
#include "app/events/market_events.h"
#include "app/modules/market/view_models/depth_table_rows.h"
#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/event_bus/event_bus.h"

#include "bench_allocation_count.h"
#include "qt_benchmark_main.h"

#include <QCoreApplication>
#include <QList>

#include <benchmark/benchmark.h>

namespace {

using namespace tavrin;

constexpr qint64 updateCount = 300000;
constexpr qint64 startMs = 1704067200000;

QByteArray envelope(int msgType, qint64 time, const QByteArray &content)
{
    const QByteArray stamp = QByteArray::number(time);
    return R"({"action":3,"fromUserId":null,"targetUserId":null,"timestamp":")" + stamp + R"(","msgType":)" +
           QByteArray::number(msgType) + R"(,"msgId":")" + stamp + R"(","content":)" + content + "}";
}

// Frame i: a EURUSD quote one second after frame i - 1 and its book.
std::pair<QByteArray, QByteArray> framesAt(qint64 i)
{
    const qint64 time = startMs + i * 1000;
    const QByteArray ask = "1.0" + QByteArray::number(8500 + i % 97);
    const QByteArray bid = "1.0" + QByteArray::number(8480 + i % 97);
    const QByteArray quote = envelope(0, time,
                                      R"({"marketType":0,"ticker":"EURUSD","time":")" + QByteArray::number(time) +
                                          R"(","change":"0.0015","percent":"0.14","high":"1.0871","low":"1.0829",)" +
                                          R"("ask":")" + ask + R"(","bid":")" + bid + R"(","open":"1.0835",)" +
                                          R"("close":")" + bid + R"(","volume":"91520","number":1})");
    QByteArray asks = "[";
    QByteArray bids = "[";
    for (int level = 0; level < 5; ++level) {
        const QByteArray volume = QByteArray::number(10 * (level + 1) + (i + level) % 17);
        asks += (level ? "," : "") + QByteArray(R"({"price":")") + ask + QByteArray::number(level) +
                R"(","volume":")" + volume + R"("})";
        bids += (level ? "," : "") + QByteArray(R"({"price":")") + bid + QByteArray::number(9 - level) +
                R"(","volume":")" + volume + R"("})";
    }
    const QByteArray depth = envelope(2, time,
                                      R"({"marketType":0,"ticker":"EURUSD","ask":)" + asks + "]," +
                                          R"("bid":)" + bids + R"(],"time":")" + QByteArray::number(time) + R"("})");
    return {quote, depth};
}

// The candle controller of EURUSD on one minute, its history ending one
// bar before the first frame; volume re-reads of closed candles find
// nothing. No study engine.
struct CandleChart {
    MarketSubscriptionRegistry registry;
    DependencyContainer container;
    std::shared_ptr<KLineLogic> logic;

    CandleChart()
    {
        KLineLogic::Services services;
        services.requestPage = [](KlineRequestDTO request) -> QCoro::Task<QList<KlineResponseDTO>> {
            QList<KlineResponseDTO> items;
            if (request.limit > 1) {
                KlineResponseDTO item;
                item.openTimeMs = startMs - 60000;
                item.open = item.high = item.low = item.close = Decimal::parse(u"1.085");
                item.volume = Decimal::parse(u"10");
                items.append(item);
            }
            co_return items;
        };
        services.requestStudies = [](const KLineListPtr &, const std::vector<int> &) {};
        services.registry = &registry;
        services.syncSubscriptions = [] {};
        logic = container.put(std::make_shared<KLineLogic>(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")},
                                                           KLineLogicOptions{KlineTypeEnum::oneMinute}, services));
        QCoreApplication::sendPostedEvents();
    }

    // One candle for the history and one for every sixty quotes.
    bool tookEvery(qint64 quotes) const { return logic->candles().value()->size() == std::size_t(1 + (quotes + 59) / 60); }
};

void BM_QuoteFramesToCandleAndDepthRows(benchmark::State &state)
{
    const bool withDepth = state.range(0) != 0;
    // Frames are made in chunks outside the timing, each chunk going on in
    // time from the last: every quote is later than the candle it meets.
    constexpr qint64 chunk = 6000;
    QList<std::pair<QByteArray, QByteArray>> frames;
    const auto makeChunk = [&frames](qint64 first) {
        frames.clear();
        for (qint64 i = first; i < first + chunk; ++i)
            frames.append(framesAt(i));
    };
    const WsDispatchTable table({{3, &marketDataHandle}}, {{3, &takePlainMarketFrame}});
    CandleChart chart;

    qint64 depthRows = 0;
    const Subscription depth = eventBus().subscribe<MarketQuoteDepthEvent>([&](const MarketQuoteDepthEvent &event) {
        depthRows += depthSideRows(event.data.bids, true).size() + depthSideRows(event.data.asks, false).size();
    });

    qint64 updates = 0;
    qint64 next = 0;
    // The allocations of the timed work (the frames' making left out).
    long long allocations = 0;
    long long since = benchAllocationCount();
    for (auto _ : state) {
        for (qint64 i = 0; i < updateCount; ++i) {
            if (i % chunk == 0) {
                allocations += benchAllocationCount() - since;
                state.PauseTiming();
                makeChunk(next);
                next += chunk;
                state.ResumeTiming();
                since = benchAllocationCount();
            }
            const auto &[quote, book] = frames[i % chunk];
            table.dispatch(QString::fromUtf8(quote));
            if (withDepth)
                table.dispatch(QString::fromUtf8(book));
            if ((i + 1) % 64 == 0)
                QCoreApplication::sendPostedEvents();
        }
        QCoreApplication::sendPostedEvents();
        updates += updateCount;
    }
    allocations += benchAllocationCount() - since;
    if (!chart.tookEvery(next) || depthRows != (withDepth ? updates * 10 : 0))
        state.SkipWithError("the frames did not reach the candle and the depth rows");
    state.SetItemsProcessed(updates);
    state.counters["updates_per_second"] = benchmark::Counter(double(updates), benchmark::Counter::kIsRate);
    state.counters["allocations_per_update"] = double(allocations) / double(updates);
}

// The candle step alone: decoded quotes (their time an instant, as the
// decoder gives it) handed to the controller through the event bus.
void BM_DecodedQuotesToCandle(benchmark::State &state)
{
    constexpr qint64 count = 300000;
    QList<MarketQuoteItem> quotes;
    quotes.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        MarketQuoteItem quote;
        quote.marketType = MarketTypeEnum::forex;
        quote.ticker = QStringLiteral("EURUSD");
        quote.time = startMs + i * 1000;
        quote.ask = Decimal::parse(QByteArrayView("1.0" + QByteArray::number(8500 + i % 97)));
        quotes.append(std::move(quote));
    }
    CandleChart chart;
    qint64 updates = 0;
    for (auto _ : state) {
        for (qint64 i = 0; i < count; ++i) {
            eventBus().fire(MarketQuoteEvent(quotes[i]));
            if ((i + 1) % 64 == 0)
                QCoreApplication::sendPostedEvents();
        }
        QCoreApplication::sendPostedEvents();
        updates += count;
    }
    if (!chart.tookEvery(count))
        state.SkipWithError("the quotes did not reach the candle");
    state.SetItemsProcessed(updates);
    state.counters["updates_per_second"] = benchmark::Counter(double(updates), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_QuoteFramesToCandleAndDepthRows)
    ->ArgName("withDepth")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodedQuotesToCandle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return tavrin::runQtBenchmarks<QCoreApplication>(
        argc, argv,
        {.figures = {{"BM_QuoteFramesToCandleAndDepthRows/withDepth:1", "updates_per_second", ">= 200,000 a second",
                      "47,000-67,000 a second"}}, .ratios = {}});
}
