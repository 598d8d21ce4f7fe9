// The engine's chart replies and the market events come from outside the
// program. For any batches of them, the live chart either refuses a batch
// with one of the system's failures or takes it; its readers then give
// candles and values that keep its limits, and nothing crashes.

#include "app/quant/presentation/live/quant_live_chart.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <algorithm>
#include <cstdint>

namespace {

using namespace tavrin;
using namespace Qt::StringLiterals;

JsonObject node(const char *id, const char *kind, const char *dataset = nullptr)
{
    JsonObject settings;
    if (dataset)
        settings.insert(u"dataset"_s, QString::fromUtf8(dataset));
    return JsonObject{{u"id"_s, QString::fromUtf8(id)}, {u"kind"_s, QString::fromUtf8(kind)}, {u"settings"_s, settings}};
}

JsonObject wire(const char *from, const char *to)
{
    return JsonObject{{u"from"_s, QString::fromUtf8(from)}, {u"to"_s, QString::fromUtf8(to)}};
}

// Two bars sources and a quotes source, with studies of each kind the chart
// projects, one fed by two sources and a cycle.
JsonObject model()
{
    return JsonObject{{u"nodes"_s, JsonArray{node("b0", "bars", "live.0"), node("q1", "quotes", "live.1"),
                                             node("b2", "bars", "live.2"), node("s", "sma"), node("r", "rsi"),
                                             node("m", "macd"), node("b", "boll"), node("k", "kdj"), node("x", "sma"),
                                             node("c1", "ema"), node("c2", "sma")}},
                      {u"wires"_s, JsonArray{wire("b0", "s"), wire("b0", "r"), wire("b0", "m"), wire("b0", "b"),
                                             wire("b0", "k"), wire("b0", "x"), wire("b2", "x"), wire("c1", "c2"),
                                             wire("c2", "c1"), wire("q1", "c1")}}};
}

const QList<QuantLiveSource> kSources{
    {u"live.0"_s, u"A"_s, u"1m"_s}, {u"live.1"_s, u"A"_s, u"rt"_s}, {u"live.2"_s, u"B"_s, u"1h"_s}};

// Times far from the epoch are no instant the feed gives.
constexpr qint64 kTimeLimit = qint64(1) << 50;

QList<QuantLiveMarketEvent> eventsOf(const JsonValue &list)
{
    QList<QuantLiveMarketEvent> events;
    for (const JsonValue &entry : list.toArray()) {
        const JsonObject event = entry.toObject();
        const qint64 time = event.value(u"time").isInteger() ? event.value(u"time").asNumber().toInt64().value_or(0) : 0;
        events.append({event.value(u"stream").toString(), std::clamp(time, -kTimeLimit, kTimeLimit),
                       event.value(u"values").toObject()});
    }
    return events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    JsonValue batches;
    try {
        batches = Json::parse(bytes);
    } catch (const TavrinException &) {
        return 0;
    }
    QuantLiveChart chart;
    chart.reset(std::make_shared<const JsonObject>(model()), kSources);
    for (const JsonValue &batch : batches.toArray()) {
        try {
            chart.accept(eventsOf(batch.toObject().value(u"events")), batch.toObject().value(u"reply").toObject());
        } catch (const TavrinException &) {
        }
    }
    const QuantLiveChart frozen = chart.snapshot();
    for (const QuantLiveSource &source : kSources) {
        for (const QuantLiveChart *reader : std::initializer_list<const QuantLiveChart *>{&chart, &frozen}) {
            const std::optional<KLineList> candles = reader->candles(source.symbol, source.timeframe, {});
            if (candles && qsizetype(candles->size()) > QuantLiveChart::maximumCandles)
                __builtin_trap();
            (void)reader->maPeriods(source.symbol, source.timeframe);
            if (candles)
                reader->project(*candles, source.symbol, source.timeframe);
        }
    }
    return 0;
}
