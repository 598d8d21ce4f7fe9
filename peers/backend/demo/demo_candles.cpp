#include "backend/demo/demo_candles.h"

#include "backend/demo/demo_instrument.h"

#include <algorithm>
#include <array>

namespace tavrin {

namespace {

constexpr qint64 minuteMs = 60 * 1000;
constexpr qint64 dayMs = 24 * 60 * minuteMs;

// Steps of ten ticks away from the bid that the closes wander through.
constexpr std::array<int, 16> wave{0, 3, -2, 5, 1, -4, 2, -1, 6, -3, 4, 0, -5, 2, -2, 1};

Decimal closeAt(const DemoInstrument &instrument, qint64 period, qint64 currentPeriod)
{
    if (period == currentPeriod)
        return instrument.bid;
    const Decimal step = instrument.tickSize() * Decimal::fromInt64(10);
    const qint64 index = ((period % qint64(wave.size())) + qint64(wave.size())) % qint64(wave.size());
    return instrument.bid + step * Decimal::fromInt64(wave[std::size_t(index)]);
}

JsonObject candle(const DemoInstrument &instrument, qint64 openMs, const Decimal &open, const Decimal &close)
{
    const Decimal step = instrument.tickSize() * Decimal::fromInt64(10);
    const Decimal volume = Decimal::fromInt64(1250);
    JsonObject item;
    item.append(QStringLiteral("ticker"), instrument.ticker);
    item.append(QStringLiteral("high"), (std::max(open, close) + step).toString());
    item.append(QStringLiteral("low"), (std::min(open, close) - step).toString());
    item.append(QStringLiteral("open"), open.toString());
    item.append(QStringLiteral("close"), close.toString());
    item.append(QStringLiteral("volume"), volume.toString());
    item.append(QStringLiteral("quoteVolume"), (volume * close).toString());
    item.append(QStringLiteral("quote"), close.toString());
    item.append(QStringLiteral("time"), openMs);
    return item;
}

} // namespace

std::optional<qint64> DemoCandles::periodMs(const QString &interval)
{
    static const QList<std::pair<QString, qint64>> periods{
        {QStringLiteral("rt"), minuteMs},       {QStringLiteral("1m"), minuteMs},
        {QStringLiteral("5m"), 5 * minuteMs},   {QStringLiteral("15m"), 15 * minuteMs},
        {QStringLiteral("30m"), 30 * minuteMs}, {QStringLiteral("1h"), 60 * minuteMs},
        {QStringLiteral("2h"), 120 * minuteMs}, {QStringLiteral("4h"), 240 * minuteMs},
        {QStringLiteral("1d"), dayMs},          {QStringLiteral("1w"), 7 * dayMs},
        {QStringLiteral("1mo"), 30 * dayMs},    {QStringLiteral("1y"), 365 * dayMs},
    };
    for (const auto &[name, ms] : periods) {
        if (name == interval)
            return ms;
    }
    return std::nullopt;
}

JsonArray DemoCandles::candles(const DemoInstrument &instrument, qint64 periodMs, qint64 untilMs, qint64 nowMs,
                               qint64 limit)
{
    const qint64 currentPeriod = nowMs / periodMs;
    const qint64 last = std::min(untilMs / periodMs, currentPeriod);
    JsonArray items;
    for (qint64 period = last - limit + 1; period <= last; ++period) {
        const Decimal open = closeAt(instrument, period - 1, currentPeriod);
        items.append(candle(instrument, period * periodMs, open, closeAt(instrument, period, currentPeriod)));
    }
    return items;
}

} // namespace tavrin
