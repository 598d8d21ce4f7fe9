/*
 * Turns order fills into markers placed on the candles of a chart. marketChartOrderMarkers takes
 * the time window from the first candle and from chartBarEnd of the last, drops fills outside it,
 * and finds each remaining fill's candle by binary search. The candles must therefore be sorted by
 * time.
 */
#include "app/modules/market/widgets/kline/controllers/chart_order_markers.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/format/decimal_text.h"
#include "app/modules/market/widgets/kline/controllers/kline_vwap_history.h"
#include "theme/desktop_role_colors.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace tavrin {

namespace {

constexpr qint64 dayMs = 86'400'000;

qint64 utcMs(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

// Quantity, price and order id on the first line, the fill's own time to the millisecond on the
// second. The time is shown in the local zone, while bar limits are reckoned in UTC.
QString detailText(const QuantMonitorFill &fill)
{
    const QString when = QDateTime::fromMSecsSinceEpoch(fill.time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return fill.quantity.toString() + QStringLiteral(" @ ") + fill.price.toString() + QStringLiteral(" · ")
        + fullDesktopText(QStringLiteral("订单")) + u' ' + fill.orderId.text() + u'\n' + when;
}

} // namespace

qint64 chartBarEnd(qint64 barStart, KlineTypeEnum period)
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(barStart, QTimeZone::utc()).date();
    switch (period) {
    case KlineTypeEnum::realTime: return barStart + 500;
    case KlineTypeEnum::oneDay: return barStart + dayMs;
    case KlineTypeEnum::oneWeek: return barStart + 7 * dayMs;
    // Months and years differ in length, so the end is the next calendar start: a bar opening on
    // 2024-02-01 ends at 2024-03-01 00:00 UTC, and December rolls over into January.
    case KlineTypeEnum::oneMonth: return utcMs(QDate(date.year(), date.month(), 1).addMonths(1));
    case KlineTypeEnum::oneYear: return utcMs(QDate(date.year() + 1, 1, 1));
    // A period without a known length gives barStart itself, an empty bar.
    default: return barStart + qint64(chartBarSeconds(period).value_or(0)) * 1000;
    }
}

QList<ChartTradeMarker> marketChartOrderMarkers(const KLineList &candles, const std::vector<QuantMonitorFill> &fills,
                                                KlineTypeEnum period, qint64 nowMs, bool dark)
{
    QList<ChartTradeMarker> markers;
    if (candles.empty())
        return markers;
    const qint64 windowStart = candles.front()->time;
    const qint64 windowEnd = chartBarEnd(candles.back()->time, period);
    for (const QuantMonitorFill &fill : fills) {
        if (fill.time < windowStart || fill.time >= windowEnd || fill.time > nowMs)
            continue;
        // The last candle that opened at or before the fill.
        const auto after = std::upper_bound(candles.begin(), candles.end(), fill.time,
                                            [](qint64 time, const auto &candle) { return time < candle->time; });
        // The window check above ensures that one candle opened at or before the fill, so stepping
        // back is valid. With candles at 0, 60000 and 120000 a fill at 119999 lands on 60000.
        const auto &candle = *std::prev(after);
        ChartTradeMarker marker;
        marker.id = fill.id;
        // The marker takes the candle's time; the exact fill time survives in the detail text.
        marker.time = candle->time;
        marker.price = decimalToDouble(fill.price);
        marker.isBuy = fill.isBuy;
        marker.title = fullDesktopText(fill.isBuy ? QStringLiteral("买入") : QStringLiteral("卖出"));
        const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
        marker.color = fill.isBuy ? roles.gain : roles.loss;
        marker.detail = detailText(fill);
        marker.reveal = 1.0;
        markers.append(marker);
    }
    return markers;
}

} // namespace tavrin
