/*
 * Computes candles on request instead of storing them. A wire interval becomes a period, which
 * finds where bars open and steps back from one to the next; each opening time is then hashed to a
 * close near the instrument's bid. A bar opens at the close of the one before it, so the series
 * joins up without any state kept between calls.
 */
#include "backend/demo/demo_candles.h"

#include "backend/demo/demo_instrument.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace tavrin {

namespace {

constexpr qint64 minuteMs = 60 * 1000;
constexpr qint64 dayMs = 24 * 60 * minuteMs;

// Steps of ten ticks away from the bid that the closes wander through.
constexpr std::array<int, 16> wave{0, 3, -2, 5, 1, -4, 2, -1, 6, -3, 4, 0, -5, 2, -2, 1};

// The close of the bar that opens at start; the current bar's is the bid.
Decimal closeAt(const DemoInstrument &instrument, qint64 start, qint64 currentStart)
{
    if (start == currentStart)
        return instrument.bid;
    const Decimal step = instrument.tickSize() * Decimal::fromInt64(10);
    // The bar's minute number mixed, so that bars of every length (weeks
    // are a multiple of the wave's length in minutes) wander.
    const quint64 mixed = quint64(start / minuteMs) * 0x9E3779B97F4A7C15ull;
    // The top four bits give 0 to 15, one value for each entry of wave. For a bar opening at
    // minute 1 after the epoch the index is 9, so the close lies 3 steps below the bid: 1.08470
    // for a bid of 1.08500 with five decimals.
    const qint64 index = qint64(mixed >> 60);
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

// Names are matched exactly, case included. A week has a fixed length and differs only in its
// origin; months and years vary in length, so they carry no length and are worked out from
// calendar dates.
std::optional<DemoBarPeriod> DemoBarPeriod::of(const QString &interval)
{
    // 1970-01-05, the first Monday after the epoch.
    constexpr qint64 firstMonday = 4 * dayMs;
    static const QList<std::pair<QString, qint64>> fixed{
        {QStringLiteral("rt"), minuteMs},       {QStringLiteral("1m"), minuteMs},
        {QStringLiteral("5m"), 5 * minuteMs},   {QStringLiteral("15m"), 15 * minuteMs},
        {QStringLiteral("30m"), 30 * minuteMs}, {QStringLiteral("1h"), 60 * minuteMs},
        {QStringLiteral("2h"), 120 * minuteMs}, {QStringLiteral("4h"), 240 * minuteMs},
        {QStringLiteral("1d"), dayMs},
    };
    for (const auto &[name, ms] : fixed) {
        if (name == interval)
            return DemoBarPeriod(Unit::fixed, ms, 0);
    }
    if (interval == u"1w")
        return DemoBarPeriod(Unit::fixed, 7 * dayMs, firstMonday);
    if (interval == u"1mo")
        return DemoBarPeriod(Unit::month, 0, 0);
    if (interval == u"1y")
        return DemoBarPeriod(Unit::year, 0, 0);
    return std::nullopt;
}

qint64 DemoBarPeriod::startOf(qint64 time) const
{
    if (unit_ == Unit::fixed) {
        const qint64 since = time - originMs_;
        // Division rounds towards zero, so a time before the origin needs one bar less. For weeks,
        // time 0 is 4 days before the origin: 0 whole bars and a negative remainder give bar -1,
        // which opens on Monday 29 December 1969.
        const qint64 bars = since / lengthMs_ - (since % lengthMs_ < 0 ? 1 : 0);
        return originMs_ + bars * lengthMs_;
    }
    const QDate date = QDateTime::fromMSecsSinceEpoch(time, QTimeZone::utc()).date();
    const QDate first(date.year(), unit_ == Unit::month ? date.month() : 1, 1);
    return QDateTime(first, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

// Expects a start that came from startOf(). For months and years the step keeps the day of the
// month, so only a first day leads to another first day.
qint64 DemoBarPeriod::previous(qint64 start) const
{
    if (unit_ == Unit::fixed)
        return start - lengthMs_;
    const QDate date = QDateTime::fromMSecsSinceEpoch(start, QTimeZone::utc()).date();
    const QDate earlier = unit_ == Unit::month ? date.addMonths(-1) : date.addYears(-1);
    return QDateTime(earlier, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

JsonArray DemoCandles::candles(const DemoInstrument &instrument, const DemoBarPeriod &period, qint64 untilMs,
                               qint64 nowMs, qint64 limit)
{
    const qint64 current = period.startOf(nowMs);
    QList<qint64> starts;
    // Walks back from the newest bar and prepends, which leaves the list oldest first; a limit of
    // 0 or less gives no bars.
    for (qint64 start = period.startOf(std::min(untilMs, nowMs)); starts.size() < limit; start = period.previous(start))
        starts.prepend(start);
    JsonArray items;
    for (const qint64 start : std::as_const(starts)) {
        // The oldest candle also opens at its predecessor's close, although that bar is not in the
        // list, so a page fetched further back joins on.
        const Decimal open = closeAt(instrument, period.previous(start), current);
        items.append(candle(instrument, start, open, closeAt(instrument, start, current)));
    }
    return items;
}

} // namespace tavrin
