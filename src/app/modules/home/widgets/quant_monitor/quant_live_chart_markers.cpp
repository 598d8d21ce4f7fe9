/*
 * Places Python markers on the candle list by parsing each marker's time and price, dropping those
 * outside the drawn range and moving the rest to the opening time of their candle. The candles
 * must be in ascending time order, since the lookup is a binary search. Markers keep their input
 * order, and several may share one candle.
 */
#include "app/modules/home/widgets/quant_monitor/quant_live_chart_markers.h"

#include "app/utils/decimal/decimal.h"
#include "app/utils/format/decimal_text.h"
#include "theme/desktop_role_colors.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace tavrin {

namespace {

// Accepts an integer, a text of digits or an ISO text, tried in that order, so a text of digits
// alone is taken as milliseconds and never as a year. Empty or unreadable text gives no time.
std::optional<qint64> timeOf(const JsonValue &value)
{
    if (value.isInteger())
        return value.asNumber().toInt64();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool digits = false;
    const qint64 ms = text.toLongLong(&digits);
    if (digits)
        return ms;
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // Qt reads a text without a zone as local time. setTimeZone keeps the clock reading and
    // changes only the zone, so midnight stays midnight, now in UTC, whatever the machine's zone.
    if (time.timeSpec() == Qt::LocalTime && !text.endsWith(u'Z') && !text.contains(u'+'))
        time.setTimeZone(QTimeZone::utc());
    return time.toMSecsSinceEpoch();
}

} // namespace

QList<ChartTradeMarker> quantLivePythonMarkers(const JsonArray &markers, const KLineList &candles, qint64 visibleEndMs,
                                               bool dark)
{
    QList<ChartTradeMarker> made;
    if (candles.empty())
        return made;
    const qint64 first = qint64(candles.front()->time);
    for (const JsonValue &entry : markers) {
        const JsonObject marker = entry.toObject();
        const std::optional<qint64> at = timeOf(marker.value(u"timestamp"));
        const JsonValue priceValue = marker.value(u"price");
        // A numeric price is parsed from its own text, which avoids a detour through floating
        // point; a price sent as a string takes the same parser.
        const std::optional<Decimal> price =
            Decimal::tryParse(priceValue.isNumber() ? priceValue.asNumber().text() : priceValue.toString());
        // Both ends are inclusive. The lower bound also guards the step back below: with *at no
        // earlier than the first candle, upper_bound cannot return begin().
        if (!at || !price || *at < first || *at > visibleEndMs)
            continue;
        // The last candle that opened at or before the marker.
        const auto after = std::upper_bound(candles.begin(), candles.end(), *at,
                                            [](qint64 t, const std::shared_ptr<KLineEntity> &c) { return t < qint64(c->time); });
        // With candles at 1000, 2000 and 3000, a marker at 2500 finds 3000 and steps back to 2000.
        // A marker after the last opening but within the visible end lands on the last candle.
        const qint64 candleTime = qint64((*(after - 1))->time);
        ChartTradeMarker shown;
        shown.id = QStringLiteral("python:") + marker.value(u"marker_id").toString();
        shown.time = candleTime;
        shown.price = decimalToDouble(*price);
        shown.isBuy = false;
        shown.title = marker.value(u"label").toString();
        shown.detail = shown.title;
        shown.label = QStringLiteral("•");
        shown.color = desktopRoleColors(dark ? Brightness::dark : Brightness::light).accent;
        made << shown;
    }
    return made;
}

} // namespace tavrin
