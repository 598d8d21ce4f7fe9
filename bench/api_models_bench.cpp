// Read throughput of the two models on the hot path of live market data:
// the quote frame (MarketQuoteItem, ~200 bytes) and the order-book frame
// (MarketQuoteDepth, 20 levels a side). Each is measured from the frame's
// text (parse and read, what the WebSocket client does per frame) and from
// an already parsed object (the reader alone); the quote also as a whole
// message of the link (envelope and content), read the general way and by
// the shortcut for plain quote frames. items_per_second counts frames;
// "allocs" is the number of heap allocations per frame.

#include "app/data/model/market/market_quote_depth.h"
#include "app/data/model/market/market_quote_item.h"
#include "app/dataSdk/ws/model/ws_base_model.h"
#include "app/dataSdk/ws/wsHandle/plain_quote_frame_reader.h"
#include "app/utils/json/json_value.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<long> allocations{0};
}

// Every heap allocation of the process goes through malloc, Qt's containers
// and GMP's numbers included: count them here (glibc).
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);

void *malloc(size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void *realloc(void *pointer, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}

namespace {

using namespace tavrin;

const QByteArray quoteFrame = R"({"marketType":2,"ticker":"BTC","time":1700000000,"change":"12.4","percent":"0.19",)"
                              R"("volume":"1234","number":32,"high":"65000","low":"64000","ask":"64900.1",)"
                              R"("bid":"64899.9","close":"64900","open":"64100"})";

const QByteArray quoteMessage = R"({"action":3,"fromUserId":null,"targetUserId":null,"timestamp":"1700000000000",)"
                                R"("msgType":0,"msgId":"1700000000000","content":)" + quoteFrame + "}";

QByteArray depthFrame()
{
    QByteArray asks;
    QByteArray bids;
    for (int level = 0; level < 20; ++level) {
        if (level) {
            asks += ',';
            bids += ',';
        }
        asks += "{\"price\":\"64900." + QByteArray::number(10 + level) + "\",\"volume\":\"" +
                QByteArray::number(level + 1) + ".125\"}";
        bids += "{\"price\":\"64899." + QByteArray::number(89 - level) + "\",\"volume\":\"" +
                QByteArray::number(level + 2) + ".5\"}";
    }
    return R"({"marketType":2,"ticker":"BTCUSDT","ask":[)" + asks + R"(],"bid":[)" + bids +
           R"(],"time":"1700000000123"})";
}

template <typename Step>
void run(benchmark::State &state, qsizetype frameBytes, Step step)
{
    const long before = allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        step();
    const long counted = allocations.load(std::memory_order_relaxed) - before;
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * frameBytes);
    state.counters["allocs"] = double(counted) / double(state.iterations());
    state.counters["bytes"] = double(frameBytes);
}

void BM_QuoteFrameParseAndRead(benchmark::State &state)
{
    run(state, quoteFrame.size(), [] {
        benchmark::DoNotOptimize(MarketQuoteItem::fromJson(Json::parse(QByteArrayView(quoteFrame)).asObject()));
    });
}

void BM_QuoteRead(benchmark::State &state)
{
    const JsonObject object = Json::parse(QByteArrayView(quoteFrame)).asObject();
    run(state, quoteFrame.size(), [&object] { benchmark::DoNotOptimize(MarketQuoteItem::fromJson(object)); });
}

void BM_QuoteMessageParseAndRead(benchmark::State &state)
{
    run(state, quoteMessage.size(), [] {
        benchmark::DoNotOptimize(WsBaseModel<MarketQuoteItem>::contentFromJson(
            Json::parse(QByteArrayView(quoteMessage)).asObject(),
            [](const JsonObject &content) { return MarketQuoteItem::fromJson(content); }));
    });
}

void BM_QuoteMessagePlainRead(benchmark::State &state)
{
    run(state, quoteMessage.size(), [] {
        std::optional<MarketQuoteItem> quote = readPlainQuoteFrame(quoteMessage);
        if (!quote)
            std::abort();
        benchmark::DoNotOptimize(quote);
    });
}

void BM_DepthFrameParseAndRead(benchmark::State &state)
{
    const QByteArray frame = depthFrame();
    run(state, frame.size(), [&frame] {
        benchmark::DoNotOptimize(MarketQuoteDepth::fromJson(Json::parse(QByteArrayView(frame)).asObject()));
    });
}

void BM_DepthRead(benchmark::State &state)
{
    const QByteArray frame = depthFrame();
    const JsonObject object = Json::parse(QByteArrayView(frame)).asObject();
    run(state, frame.size(), [&object] { benchmark::DoNotOptimize(MarketQuoteDepth::fromJson(object)); });
}

BENCHMARK(BM_QuoteFrameParseAndRead);
BENCHMARK(BM_QuoteRead);
BENCHMARK(BM_QuoteMessageParseAndRead);
BENCHMARK(BM_QuoteMessagePlainRead);
BENCHMARK(BM_DepthFrameParseAndRead);
BENCHMARK(BM_DepthRead);

} // namespace

BENCHMARK_MAIN();
