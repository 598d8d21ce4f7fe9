// Parse and write throughput of the JSON value type beside QJsonDocument and
// RapidJSON (a DOM parse with full-precision numbers), on a ~1 MB API answer
// and on ~200-byte quote frames. Every side gets the same bytes; MB/s count
// the input text for parse and write alike.

#include "app/utils/json/json_value.h"
#include "bench_goals.h"

#include <benchmark/benchmark.h>

#include <QJsonDocument>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace tavrin;

// A fixed sequence, so that every run measures the same text.
class Sequence {
public:
    // One step of a 64-bit linear congruential generator, wrapping modulo 2^64. The shift keeps
    // the top 31 bits, because the low bits of such a generator repeat after short periods. The
    // result lies in 0 to bound - 1, so bound must not be 0.
    quint32 next(quint32 bound)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return quint32(state_ >> 33) % bound;
    }
    // Digits are drawn one by one and trailing zeros stay: decimal(60000, 2) spans 0.00 to
    // 59999.99. It advances the sequence by places + 1 draws, so changing places at one call
    // shifts the values that follow it. With places at 0 the text would end in a bare point, which
    // JSON does not accept as a number.
    QByteArray decimal(int whole, int places)
    {
        QByteArray text = QByteArray::number(next(quint32(whole)));
        text += '.';
        for (int i = 0; i < places; ++i)
            text += char('0' + next(10));
        return text;
    }

private:
    quint64 state_ = 42;
};

// The builders index these three tables with literal bounds, next(8), next(6) and next(4). A
// changed entry count needs the matching bound changed too: too large a bound reads past the
// table, too small a one leaves entries out.
const char *const symbols[] = {"BTC-USDT", "ETH-USDT", "SOL-USDT", "AAPL", "TSLA", "0700.HK", "600519.SH", "EUR/USD"};
// Entries are pasted between quotes without escaping, so a quote mark, backslash or control
// character here would make the generated JSON invalid. Multi-byte UTF-8, plain ASCII and an empty
// string are mixed to vary the string work.
const char *const notes[] = {"止损单 – 自动", "grid bot #3", "Take profit über 5 %", "", "分批建仓", "client note"};
const char *const statuses[] = {"NEW", "PARTIALLY_FILLED", "FILLED", "CANCELED"};

// Builds one order object as text. Field values are independent draws, so filledQuantity can
// exceed quantity and priceText differs from price; the object is meant to be parsed, not to make
// sense as an order.
QByteArray order(Sequence &s, int i)
{
    QByteArray o = "{\"orderId\":\"" + QByteArray::number(8'000'000'000'000ll + i * 7919) + "\"";
    o += ",\"clientOrderId\":\"c-" + QByteArray::number(100000 + i) + "\"";
    o += ",\"symbol\":\"" + QByteArray(symbols[s.next(8)]) + "\"";
    o += s.next(2) ? ",\"side\":\"BUY\"" : ",\"side\":\"SELL\"";
    o += ",\"type\":\"LIMIT\",\"status\":\"" + QByteArray(statuses[s.next(4)]) + "\"";
    // Decimals appear both as bare numbers and as quoted strings, which take different paths
    // through a parser.
    o += ",\"price\":" + s.decimal(60000, 2) + ",\"priceText\":\"" + s.decimal(60000, 2) + "\"";
    o += ",\"quantity\":" + s.decimal(20, 4) + ",\"filledQuantity\":\"" + s.decimal(20, 4) + "\"";
    o += ",\"averagePrice\":" + s.decimal(60000, 3);
    o += ",\"fee\":{\"asset\":\"USDT\",\"amount\":\"" + s.decimal(10, 6) + "\",\"rate\":0.001}";
    // These integers do not fit in 32 bits. For i = 2 createdAt is 1700000002000 and updatedAt is
    // 500 more.
    o += ",\"createdAt\":" + QByteArray::number(1'700'000'000'000ll + i * 1000);
    o += ",\"updatedAt\":" + QByteArray::number(1'700'000'000'500ll + i * 1000);
    o += ",\"reduceOnly\":false,\"leverage\":" + QByteArray::number(s.next(20) + 1);
    o += ",\"note\":\"" + QByteArray(notes[s.next(6)]) + "\",\"tags\":[\"api\",\"v2\"],\"trigger\":null}";
    return o;
}

QByteArray quote(Sequence &s, int i)
{
    QByteArray q = "{\"symbol\":\"" + QByteArray(symbols[s.next(8)]) + "\"";
    q += ",\"bid\":\"" + s.decimal(60000, 2) + "\",\"ask\":\"" + s.decimal(60000, 2) + "\"";
    q += ",\"bidSize\":" + s.decimal(100, 3) + ",\"askSize\":" + s.decimal(100, 3);
    // The minus sign stands outside the drawn text, giving the parsers a negative number from
    // -0.00 to -9.99.
    q += ",\"last\":" + s.decimal(60000, 2) + ",\"change24h\":-" + s.decimal(10, 2);
    q += ",\"volume\":\"" + s.decimal(1000000, 3) + "\",\"high\":" + s.decimal(60000, 1);
    q += ",\"low\":" + s.decimal(60000, 1) + ",\"time\":" + QByteArray::number(1'700'000'000'000ll + i);
    q += ",\"exchange\":\"" + QByteArray(i % 3 ? "币安" : "NASDAQ") + "\"}";
    return q;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The benchmarks call it ahead of their timing loops, which keeps the building out of the measured
// time.
const QByteArray &apiAnswer()
{
    static const QByteArray text = [] {
        Sequence s;
        QByteArray items;
        int count = 0;
        // The size is tested before each append, so the last item carries the list past 1,000,000
        // bytes and the envelope adds a little more.
        while (items.size() < 1'000'000) {
            if (count)
                items += ',';
            // Two orders, then a quote: items 0 and 1 are orders, 2 is a quote, 3 and 4 are orders
            // again.
            items += count % 3 == 2 ? quote(s, count) : order(s, count);
            ++count;
        }
        return "{\"code\":0,\"message\":\"success\",\"requestId\":\"9f1c2e7a-4b1d-4e55-9a0c-2f3d4e5f6a7b\","
               "\"data\":{\"page\":1,\"pageSize\":" + QByteArray::number(count) + ",\"total\":"
               + QByteArray::number(count) + ",\"items\":[" + items + "]},\"serverTime\":1700000000000}";
    }();
    return text;
}

const std::vector<QByteArray> &frames()
{
    static const std::vector<QByteArray> texts = [] {
        // A fresh sequence from the same seed, so the frames do not depend on whether apiAnswer()
        // ran before.
        Sequence s;
        std::vector<QByteArray> all;
        for (int i = 0; i < 256; ++i) {
            all.push_back("{\"type\":\"quote\",\"seq\":" + QByteArray::number(5'000'000 + i) + ",\"symbol\":\""
                          + QByteArray(symbols[s.next(8)]) + "\",\"bid\":\"" + s.decimal(60000, 2) + "\",\"ask\":\""
                          + s.decimal(60000, 2) + "\",\"bidSize\":" + s.decimal(100, 3) + ",\"askSize\":"
                          + s.decimal(100, 3) + ",\"last\":" + s.decimal(60000, 2) + ",\"time\":"
                          + QByteArray::number(1'700'000'000'000ll + i) + ",\"src\":\"ws\"}");
        }
        return all;
    }();
    return texts;
}

qint64 frameBytes()
{
    qint64 total = 0;
    for (const QByteArray &frame : frames())
        total += frame.size();
    return total;
}

// Each parse's time (the document freed included), for the mean and the
// worst 1 % beside Google Benchmark's own figures.
class ParseTimes {
public:
    template <typename Parse>
    void time(Parse &&parse)
    {
        const auto start = std::chrono::steady_clock::now();
        parse();
        // The clock is read once parse() has returned and its locals are gone, but before
        // push_back stores the sample. Growth of the vector therefore stays out of these samples,
        // though it falls within Google Benchmark's own loop time.
        ns_.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    void report(benchmark::State &state)
    {
        // Without samples the mean would divide by zero and the percentile would index an empty
        // vector.
        if (ns_.empty())
            return;
        std::sort(ns_.begin(), ns_.end());
        double sum = 0;
        for (const double ns : ns_)
            sum += ns;
        state.counters["mean_ms"] = sum / double(ns_.size()) * 1e-6;
        // Needs the sorted order from above. The index stays below the size: 200 samples give
        // index 198, the second slowest, while 100 or fewer give the slowest one.
        state.counters["p99_ms"] = ns_[ns_.size() * 99 / 100] * 1e-6;
    }

private:
    std::vector<double> ns_;
};

void ApiParse_Tavrin(benchmark::State &state)
{
    const QByteArray &text = apiAnswer();
    ParseTimes times;
    for (auto _ : state)
        times.time([&] { benchmark::DoNotOptimize(Json::parse(QByteArrayView(text))); });
    times.report(state);
    state.SetBytesProcessed(state.iterations() * text.size());
}

// Takes no ParseTimes, so this benchmark reports no mean_ms or p99_ms counters.
void ApiParse_QJsonDocument(benchmark::State &state)
{
    const QByteArray &text = apiAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void ApiParse_RapidJson(benchmark::State &state)
{
    const QByteArray &text = apiAnswer();
    ParseTimes times;
    for (auto _ : state) {
        times.time([&] {
            // Declared inside the timed lambda so that building the document and freeing its
            // memory both count.
            rapidjson::Document document;
            document.Parse<rapidjson::kParseFullPrecisionFlag>(text.constData(), std::size_t(text.size()));
            if (document.HasParseError())
                state.SkipWithError("RapidJSON refused the answer");
            benchmark::DoNotOptimize(document);
        });
    }
    times.report(state);
    state.SetBytesProcessed(state.iterations() * text.size());
}

void ApiWrite_Tavrin(benchmark::State &state)
{
    const QByteArray &text = apiAnswer();
    // Parsed once before the loop, so the loop times the writing alone.
    const JsonValue value = Json::parse(QByteArrayView(text));
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::compact(value));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void ApiWrite_QJsonDocument(benchmark::State &state)
{
    const QByteArray &text = apiAnswer();
    const QJsonDocument document = QJsonDocument::fromJson(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toJson(QJsonDocument::Compact));
    state.SetBytesProcessed(state.iterations() * text.size());
}

// One iteration parses the whole set of 256 frames; divide the reported time by 256 for a single
// frame.
void FrameParse_Tavrin(benchmark::State &state)
{
    const std::vector<QByteArray> &texts = frames();
    for (auto _ : state) {
        for (const QByteArray &text : texts)
            benchmark::DoNotOptimize(Json::parse(QByteArrayView(text)));
    }
    state.SetBytesProcessed(state.iterations() * frameBytes());
}

void FrameParse_QJsonDocument(benchmark::State &state)
{
    const std::vector<QByteArray> &texts = frames();
    for (auto _ : state) {
        for (const QByteArray &text : texts)
            benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    }
    state.SetBytesProcessed(state.iterations() * frameBytes());
}

void FrameParse_RapidJson(benchmark::State &state)
{
    const std::vector<QByteArray> &texts = frames();
    for (auto _ : state) {
        for (const QByteArray &text : texts) {
            // A new document per frame, so its allocator's setup and release are paid 256 times
            // per iteration, as they would be for messages handled one at a time.
            rapidjson::Document document;
            document.Parse<rapidjson::kParseFullPrecisionFlag>(text.constData(), std::size_t(text.size()));
            benchmark::DoNotOptimize(document);
        }
    }
    state.SetBytesProcessed(state.iterations() * frameBytes());
}

void FrameWrite_Tavrin(benchmark::State &state)
{
    // The parsed values are held for the whole run, leaving neither parsing nor their destruction
    // in the timed loop.
    std::vector<JsonValue> values;
    for (const QByteArray &text : frames())
        values.push_back(Json::parse(QByteArrayView(text)));
    for (auto _ : state) {
        for (const JsonValue &value : values)
            benchmark::DoNotOptimize(Json::compact(value));
    }
    state.SetBytesProcessed(state.iterations() * frameBytes());
}

void FrameWrite_QJsonDocument(benchmark::State &state)
{
    std::vector<QJsonDocument> documents;
    for (const QByteArray &text : frames())
        documents.push_back(QJsonDocument::fromJson(text));
    for (auto _ : state) {
        for (const QJsonDocument &document : documents)
            benchmark::DoNotOptimize(document.toJson(QJsonDocument::Compact));
    }
    state.SetBytesProcessed(state.iterations() * frameBytes());
}

} // namespace

// The function name becomes the benchmark's name, which main() repeats as a string for the ratio
// goal. Renaming ApiParse_Tavrin or ApiParse_RapidJson means changing that string as well.
BENCHMARK(ApiParse_Tavrin)->Unit(benchmark::kMillisecond);
BENCHMARK(ApiParse_QJsonDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(ApiParse_RapidJson)->Unit(benchmark::kMillisecond);
BENCHMARK(ApiWrite_Tavrin)->Unit(benchmark::kMillisecond);
BENCHMARK(ApiWrite_QJsonDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameParse_Tavrin)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameParse_QJsonDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameParse_RapidJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWrite_Tavrin)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWrite_QJsonDocument)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Must come first: it removes the flags it knows from argv, and whatever is left is then
    // reported as unrecognized and ends the program with 1 before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tavrin::runBenchmarksWithGoals({.figures = {}, .ratios = {{"ApiParse_Tavrin", "ApiParse_RapidJson", ">= 1x RapidJSON",
                                                "0.57-0.68x"}}});
    benchmark::Shutdown();
    return 0;
}
