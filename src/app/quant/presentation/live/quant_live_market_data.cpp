/*
 * Turns closed bars and live quotes into timed events for a model. bind names the model's data
 * sources and writes their ids into its nodes; warmup reads the history of the bar sources, poll
 * then picks up each next closed bar, and listen passes quotes to callbacks as they arrive. They
 * share one State, whose lastTimes keeps each source moving forward in time. With bar sources,
 * poll needs a finished warmup. Gaps, late bars and silent quotes make poll throw; nothing is
 * filled in afterwards.
 */
#include "app/quant/presentation/live/quant_live_market_data.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/market_registry/market_subscription_registry.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/dataSdk/ws/sender/market_data_sender.h"
#include "app/events/market_events.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/event_bus/event_bus.h"
#include "app/utils/reactive/subscription.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <map>

namespace tavrin {

namespace {

constexpr qint64 kMinuteMs = 60'000;
constexpr qint64 kTenMinutesMs = 600'000;
// Serves two checks: handleQuote refuses a quote further than this from the clock in either
// direction, and poll throws when a quote source has been silent for longer.
constexpr qint64 kQuoteSkewMs = 10'000;
constexpr qint64 kFreshSeconds = 20;
// Counts requested bars. A ten-minute source requests one-minute bars, so 1000 of them make at
// most 100 events.
constexpr qint64 kWarmupCount = 1000;

// Gives each feed of the process its own number, so that unregistering by owner id does not touch
// the tickers of another feed.
std::atomic<quint64> nextOwner{0};

bool isTenMinutes(const QuantLiveSource &source)
{
    return source.timeframe == u"10m";
}

qint64 now()
{
    return Clock::current().nowMs();
}

QString streamName(const QuantLiveSource &source)
{
    return source.symbol + QStringLiteral(" / ") + source.timeframe;
}

JsonObject barValues(const Decimal &open, const Decimal &high, const Decimal &low, const Decimal &close,
                     const Decimal &volume)
{
    JsonObject values;
    values.append(QStringLiteral("open"), open.toString());
    values.append(QStringLiteral("high"), high.toString());
    values.append(QStringLiteral("low"), low.toString());
    values.append(QStringLiteral("close"), close.toString());
    values.append(QStringLiteral("volume"), volume.toString());
    return values;
}

} // namespace

// Held by shared pointer because warmup and poll keep a reference across their waits, so a feed
// destroyed meanwhile does not pull the data from under them.
struct QuantLiveMarketData::State {
    QuantKlineFetch fetch;
    qint64 market = 0;
    QList<QuantLiveSource> sources;
    QHash<QString, qint64> lastTimes; // dataset id -> time of the last accepted event
    QString ownerId;
    QHash<QString, QList<qsizetype>> quoteSourcesBySymbol;
    Subscription subscription;
    // Set only while tickers are registered, which is how dispose knows there is something to
    // undo.
    std::optional<MarketType> channel;
    // Stands in for the last time of a quote source until its first quote is accepted. Before
    // listen it is empty, and poll skips the silence check for such a source.
    std::optional<qint64> listenTime;
    OnEvents onEvents;
    OnError onError;
};

// Gives each distinct pair of symbol and timeframe one id and writes it into the settings of the
// nodes that use it. Two bars nodes on the same symbol and timeframe followed by a quotes node on
// that symbol yield live.0, live.0 and live.1. Empty settings fall back to the context; quotes
// nodes use the fixed timeframe rt.
QList<QuantLiveSource> QuantLiveMarketData::bind(JsonObject &model)
{
    const JsonValue context = model.value(u"context");
    if (!context.isObject())
        throw FormatException(QStringLiteral("实时模型缺少上下文"));
    const QString contextSymbol = context.asObject().value(u"symbol").toString().trimmed();
    const QString contextTimeframe = context.asObject().value(u"timeframe").toString();
    QList<QuantLiveSource> sources;
    QHash<QString, QString> byKey;
    JsonArray nodes = model.value(u"nodes").toArray();
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        JsonObject node = nodes.at(i).toObject();
        const QString kind = node.value(u"kind").toString();
        if (kind != u"bars" && kind != u"quotes")
            continue;
        JsonObject settings = node.value(u"settings").toObject();
        QString symbol = settings.value(u"symbol").toString().trimmed();
        if (symbol.isEmpty())
            symbol = contextSymbol;
        QString timeframe = QStringLiteral("rt");
        if (kind == u"bars") {
            timeframe = settings.value(u"timeframe").toString();
            if (timeframe.isEmpty())
                timeframe = contextTimeframe;
        }
        const QString key = symbol + u'/' + timeframe;
        auto found = byKey.constFind(key);
        if (found == byKey.cend()) {
            const QString id = QStringLiteral("live.") + QString::number(sources.size());
            sources.append(QuantLiveSource{id, symbol, timeframe});
            found = byKey.insert(key, id);
        }
        settings.insert(QStringLiteral("dataset"), *found);
        node.insert(QStringLiteral("settings"), settings);
        nodes.replace(i, node);
    }
    // Checked before the edited nodes are put back, so a model with no source or more than 16 is
    // left unchanged.
    if (sources.isEmpty() || sources.size() > 16)
        throw StateError(QStringLiteral("模型需要 1 至 16 个行情数据源"));
    model.insert(QStringLiteral("nodes"), nodes);
    return sources;
}

QuantKlineFetch QuantLiveMarketData::apiFetch(std::shared_ptr<ApiProvider> api)
{
    return [api = std::move(api)](KlineRequestDTO request) -> QCoro::Task<QuantKlineAnswer> {
        // The action carries its own copies of the provider and the request, so both last as long
        // as the call it makes.
        auto action = [api, request]() -> QCoro::Task<QuantKlineAnswer> {
            auto call = api->marketGetKlineList(request);
            co_return co_await std::move(call);
        };
        auto silent = HttpUtil::runWithSilentErrors(std::move(action));
        co_return co_await std::move(silent);
    };
}

QuantLiveMarketData::QuantLiveMarketData(QuantKlineFetch fetch, qint64 market, QList<QuantLiveSource> sources)
    : state_(std::make_shared<State>())
{
    state_->fetch = std::move(fetch);
    state_->market = market;
    state_->sources = std::move(sources);
    state_->ownerId = QStringLiteral("quant-model-") + QString::number(nextOwner.fetch_add(1));
    for (qsizetype i = 0; i < state_->sources.size(); ++i) {
        // Stores positions in the source list, so that list must not be reordered or shortened
        // after construction.
        if (state_->sources.at(i).quote())
            state_->quoteSourcesBySymbol[state_->sources.at(i).symbol].append(i);
    }
}

QuantLiveMarketData::~QuantLiveMarketData()
{
    dispose();
}

const QString &QuantLiveMarketData::ownerId() const
{
    return state_->ownerId;
}

const QList<QuantLiveSource> &QuantLiveMarketData::sources() const
{
    return state_->sources;
}

namespace {

// The closed bars of one source as events, oldest first.
QCoro::Task<QList<QuantLiveMarketEvent>> readBars(QuantKlineFetch fetch, qint64 market, QuantLiveSource source,
                                                   qint64 count)
{
    const bool tenMinutes = isTenMinutes(source);
    const qint64 period = source.durationMs();
    // A ten-minute source is built from one-minute bars, so a raw bar counts as closed after
    // 60,000 ms and not after the source's own period.
    const qint64 barLength = tenMinutes ? kMinuteMs : period;
    KlineRequestDTO request;
    request.market = WireEnum<MarketTypeEnum>(market);
    request.ticker = source.symbol;
    request.interval = tenMinutes ? QStringLiteral("1m") : source.timeframe;
    request.startTime = QString::number(now());
    request.limit = count;
    const QuantKlineAnswer answer = co_await fetch(std::move(request));
    if (answer.code != 0)
        throw StateError(answer.msg);
    // The clock is read again after the wait, so a bar that ended during the request counts as
    // closed.
    const qint64 at = now();
    // Ordered by open time; of two bars with the same open time the later in the answer wins. The
    // pointers lead into answer, which lives until this coroutine ends.
    std::map<qint64, const KlineResponseDTO *> closed;
    for (const KlineResponseDTO &bar : answer.data) {
        // One incomplete or foreign bar rejects the whole answer, even if that bar is still open.
        // A bar that names no ticker is accepted.
        if (!bar.openTimeMs || (bar.ticker && *bar.ticker != source.symbol) || !bar.open || !bar.high || !bar.low
            || !bar.close || !bar.volume)
            throw StateError(QStringLiteral("行情字段不完整或产品不匹配"));
        if (at >= *bar.openTimeMs + barLength)
            closed[*bar.openTimeMs] = &bar;
    }
    QList<QuantLiveMarketEvent> events;
    if (!tenMinutes) {
        // An event carries the time its bar closes: with a period of 300,000 ms, a bar opened at
        // 600,000 gives an event at 900,000.
        for (const auto &[openTime, bar] : closed)
            events.append({source.datasetId, openTime + period,
                           barValues(*bar->open, *bar->high, *bar->low, *bar->close, *bar->volume)});
        co_return events;
    }
    // Ten-minute bars only from complete, finished buckets of ten minutes.
    std::map<qint64, QList<const KlineResponseDTO *>> buckets;
    // Rounds down to the bucket's start: 1,260,000 leaves 60,000 and lands in 1,200,000. The
    // second remainder keeps this rounding down for negative times too.
    for (const auto &[openTime, bar] : closed)
        buckets[openTime - (((openTime % kTenMinutesMs) + kTenMinutesMs) % kTenMinutesMs)].append(bar);
    for (const auto &[start, bars] : buckets) {
        if (bars.size() != 10 || at < start + kTenMinutesMs)
            continue;
        bool complete = true;
        // A count of ten is not enough, since open times could lie off the minute; each bar must
        // sit exactly at its place in the bucket.
        for (qsizetype i = 0; i < 10 && complete; ++i)
            complete = *bars.at(i)->openTimeMs == start + i * kMinuteMs;
        if (!complete)
            continue;
        // Open comes from the first bar and close from the last, which relies on the map having
        // filled the bucket in ascending time.
        Decimal high = *bars.first()->high;
        Decimal low = *bars.first()->low;
        Decimal volume;
        for (const KlineResponseDTO *bar : bars) {
            high = std::max(high, *bar->high);
            low = std::min(low, *bar->low);
            volume = volume + *bar->volume;
        }
        events.append({source.datasetId, start + kTenMinutesMs,
                       barValues(*bars.first()->open, high, low, *bars.last()->close, volume)});
    }
    co_return events;
}

} // namespace

QCoro::Task<QuantLiveEventGroups> QuantLiveMarketData::warmup()
{
    // The state lives as long as the work, whatever happens to the feed.
    const std::shared_ptr<State> state = state_;
    QList<QuantLiveMarketEvent> all;
    for (const QuantLiveSource &source : state->sources) {
        if (source.quote())
            continue;
        QList<QuantLiveMarketEvent> events = co_await readBars(state->fetch, state->market, source, kWarmupCount);
        if (events.isEmpty())
            throw StateError(streamName(source) + QStringLiteral(" 没有可用已收盘行情"));
        // Events come oldest first, so this is the newest closed bar, the point from which poll
        // has to continue.
        state->lastTimes.insert(source.datasetId, events.last().timeMs);
        all.append(std::move(events));
    }
    co_return group(std::move(all));
}

// Checks the quote sources for silence before any request, then reads the newest bars of each bar
// source. A source yields either nothing yet or exactly one new event.
QCoro::Task<QuantLiveEventGroups> QuantLiveMarketData::poll()
{
    const std::shared_ptr<State> state = state_;
    for (const QuantLiveSource &source : state->sources) {
        if (!source.quote())
            continue;
        const auto last = state->lastTimes.constFind(source.datasetId);
        const std::optional<qint64> reference =
            last != state->lastTimes.cend() ? std::optional<qint64>(*last) : state->listenTime;
        if (reference && now() - *reference > kQuoteSkewMs)
            throw StateError(source.symbol + QStringLiteral(" 实时报价中断，策略已停止"));
    }
    QList<QuantLiveMarketEvent> accepted;
    for (const QuantLiveSource &source : state->sources) {
        if (source.quote())
            continue;
        // One ten-minute event needs a whole bucket, and 30 consecutive one-minute bars span at
        // least two whole buckets wherever they start.
        const QList<QuantLiveMarketEvent> events =
            co_await readBars(state->fetch, state->market, source, isTenMinutes(source) ? 30 : 3);
        const auto last = state->lastTimes.constFind(source.datasetId);
        if (last == state->lastTimes.cend())
            throw StateError(QStringLiteral("行情未完成预热"));
        const qint64 lastTime = *last;
        const qint64 period = source.durationMs();
        QList<QuantLiveMarketEvent> fresh;
        for (const QuantLiveMarketEvent &event : events) {
            if (event.timeMs > lastTime)
                fresh.append(event);
        }
        const qint64 at = now();
        if (fresh.isEmpty()) {
            // No new bar is normal until the next one is overdue: with a last time of 600,000 and
            // a period of 60,000, this throws once the clock passes 680,000.
            if (at - lastTime > period + kFreshSeconds * 1000)
                throw StateError(streamName(source) + QStringLiteral(" 行情中断，未补下历史订单"));
            continue;
        }
        // Only the directly following bar is accepted, and only while fresh. After 600,000 with a
        // period of 60,000 it must be 660,000, seen before 681,000 because the division drops part
        // seconds. Two new bars at once mean one was missed, so they throw as well.
        if (fresh.size() != 1 || fresh.first().timeMs != lastTime + period
            || (at - fresh.first().timeMs) / 1000 > kFreshSeconds)
            throw StateError(streamName(source) + QStringLiteral(" 行情中断或过期，未补下历史订单"));
        state->lastTimes.insert(source.datasetId, fresh.first().timeMs);
        accepted.append(fresh.first());
    }
    co_return group(std::move(accepted));
}

// Does nothing for a model without quote sources, so the callbacks are not even stored then. An
// unsupported market throws before anything is registered.
void QuantLiveMarketData::listen(OnEvents onEvents, OnError onError)
{
    QStringList symbols;
    for (const QuantLiveSource &source : state_->sources) {
        if (source.quote() && !symbols.contains(source.symbol))
            symbols.append(source.symbol);
    }
    if (symbols.isEmpty())
        return;
    std::optional<MarketType> channel;
    for (const MarketType member : enumMembers<MarketType>()) {
        const std::optional<MarketTypeEnum> code = marketTypeEnum(member);
        if (code && qint64(value(*code)) == state_->market) {
            channel = member;
            break;
        }
    }
    if (!channel)
        throw StateError(QStringLiteral("行情市场不支持实时报价订阅"));
    MarketSubscriptionRegistry::instance().registerTickers(state_->ownerId, *channel, symbols);
    MarketDataSender::instance().syncSubscriptions();
    state_->channel = channel;
    state_->listenTime = now();
    // The callbacks and the listen time are in place before subscribing, so the first quote
    // already finds them.
    state_->onEvents = std::move(onEvents);
    state_->onError = std::move(onError);
    // The State owns the subscription, so a strong pointer in the handler would let the State keep
    // itself alive.
    const std::weak_ptr<State> weak = state_;
    state_->subscription = eventBus().subscribe<MarketQuoteEvent>([this, weak](const MarketQuoteEvent &event) {
        // The subscription ends with the feed, so `this` is alive here.
        if (weak.lock())
            handleQuote(event.data);
    });
}

void QuantLiveMarketData::handleQuote(const MarketQuoteItem &item)
{
    State &state = *state_;
    if (item.marketType != state.market)
        return;
    const auto sources = state.quoteSourcesBySymbol.constFind(item.ticker);
    if (sources == state.quoteSourcesBySymbol.cend())
        return;
    const qint64 at = now();
    const auto report = [&](const QString &text) {
        if (state.onError)
            state.onError(std::make_exception_ptr(StateError(item.ticker + text)));
    };
    // Refused quotes leave lastTimes alone, so a stream of bad quotes still counts as silence and
    // makes poll throw in the end.
    if (item.time - at > kQuoteSkewMs || at - item.time > kQuoteSkewMs)
        return report(QStringLiteral(" 实时报价已过期"));
    if (item.close.sign() <= 0 || item.bid.sign() <= 0 || item.ask < item.bid)
        return report(QStringLiteral(" 实时报价字段无效"));
    QList<QuantLiveMarketEvent> events;
    for (const qsizetype index : *sources) {
        const QString &id = state.sources.at(index).datasetId;
        const auto last = state.lastTimes.constFind(id);
        // Quotes no newer than the last accepted one are dropped without an error; a repeated time
        // is dropped too.
        if (last != state.lastTimes.cend() && *last >= item.time)
            continue;
        state.lastTimes.insert(id, item.time);
        const QString ask = item.ask.toString();
        JsonObject values;
        // The model sees the ask as its close. The quote's own close is only checked for being
        // positive and is not passed on.
        values.append(QStringLiteral("close"), ask);
        values.append(QStringLiteral("ask"), ask);
        values.append(QStringLiteral("bid"), item.bid.toString());
        events.append({id, item.time, std::move(values)});
    }
    if (!events.isEmpty() && state.onEvents)
        state.onEvents(events);
}

// Ends the quote delivery first, then gives the tickers back and syncs so the change takes effect.
// Resetting the channel lets the destructor call this again after an explicit dispose without
// unregistering twice.
void QuantLiveMarketData::dispose()
{
    state_->subscription.cancel();
    if (state_->channel) {
        MarketSubscriptionRegistry::instance().unregister(state_->ownerId, *state_->channel);
        MarketDataSender::instance().syncSubscriptions();
        state_->channel.reset();
    }
}

// Puts events of equal time into one group, groups in ascending time. A at 60 and 120 with B at
// 120 gives [A60] and [A120, B120]; the stable sort keeps A before B, in source order.
QuantLiveEventGroups QuantLiveMarketData::group(QList<QuantLiveMarketEvent> events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const QuantLiveMarketEvent &a, const QuantLiveMarketEvent &b) { return a.timeMs < b.timeMs; });
    QuantLiveEventGroups groups;
    for (QuantLiveMarketEvent &event : events) {
        if (groups.isEmpty() || groups.last().first().timeMs != event.timeMs)
            groups.append(QList<QuantLiveMarketEvent>{});
        groups.last().append(std::move(event));
    }
    return groups;
}

// Reads bars without a feed: it touches no State, so it needs no warmup and does not move any last
// time. The limit counts one-minute bars for a ten-minute source.
QCoro::Task<QList<QuantLiveMarketEvent>> QuantLiveMarketData::closedBars(QuantKlineFetch fetch, qint64 market,
                                                                        QuantLiveSource source, qint64 limit)
{
    auto reading = readBars(std::move(fetch), market, std::move(source), limit);
    co_return co_await std::move(reading);
}

} // namespace tavrin
