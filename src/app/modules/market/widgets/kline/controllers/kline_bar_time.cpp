/*
 * Rounds an epoch time down to the opening of its candle, and decides whether a tick starts a new
 * one. Both functions ask chartBarSeconds first: a period with a fixed bar length is handled by
 * integer division, longer ones by UTC calendar dates, and any other keeps its time and never
 * starts a candle.
 */
#include "app/modules/market/widgets/kline/controllers/kline_bar_time.h"

#include "app/modules/market/widgets/kline/controllers/kline_vwap_history.h"

#include <QDateTime>
#include <QTimeZone>

namespace tavrin {

namespace {

QDate utcDate(qint64 time)
{
    return QDateTime::fromMSecsSinceEpoch(time, QTimeZone::utc()).date();
}

qint64 midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

// Floor division, so that times before the epoch align too.
qint64 alignDown(qint64 time, qint64 length)
{
    const qint64 quotient = time / length;
    // Integer division truncates toward zero: -1 ms with a length of 60000 gives quotient 0 and
    // remainder -1, so one is taken off and the result is -60000 instead of 0.
    return (time % length < 0 ? quotient - 1 : quotient) * length;
}

} // namespace

qint64 klineBarStart(qint64 time, KlineTypeEnum period)
{
    if (const auto seconds = chartBarSeconds(period))
        return alignDown(time, qint64(*seconds) * 1000);
    const QDate date = utcDate(time);
    switch (period) {
    case KlineTypeEnum::oneDay: return midnight(date);
    // Qt counts Monday as 1, so a Wednesday (3) moves back two days and a Monday stays.
    case KlineTypeEnum::oneWeek: return midnight(date.addDays(1 - date.dayOfWeek()));
    case KlineTypeEnum::oneMonth: return midnight(QDate(date.year(), date.month(), 1));
    case KlineTypeEnum::oneYear: return midnight(QDate(date.year(), 1, 1));
    default: return time;
    }
}

bool isDifferentCandle(qint64 lastTime, qint64 tickTime, KlineTypeEnum period)
{
    // Both times are aligned before comparing, so a late tick from an older bar does not open a
    // candle.
    if (chartBarSeconds(period))
        return klineBarStart(tickTime, period) > klineBarStart(lastTime, period);
    const QDate last = utcDate(lastTime);
    const QDate tick = utcDate(tickTime);
    switch (period) {
    case KlineTypeEnum::oneDay:
    case KlineTypeEnum::oneWeek: return last.daysTo(tick) >= unitCount(period);
    // The year counts too, or May 2024 and May 2025 would pass as one candle.
    case KlineTypeEnum::oneMonth: return tick.year() != last.year() || tick.month() != last.month();
    case KlineTypeEnum::oneYear: return tick.year() != last.year();
    default: return false;
    }
}

} // namespace tavrin
