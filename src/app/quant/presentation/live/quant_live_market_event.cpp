/*
 * Converts a timeframe text into a length in milliseconds, and a market sample into the JSON form
 * that carries its time in nanoseconds.
 */
#include "app/quant/presentation/live/quant_live_market_event.h"

#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {

qint64 QuantLiveSource::durationMs() const
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"(\\d+)([mhdw])"));
    const QRegularExpressionMatch match = pattern.match(timeframe);
    bool ok = false;
    // toLongLong also leaves ok false when the digits overflow, so an oversized count throws like
    // a malformed text. "rt" does not match either and throws; "15m" gives 15 * 60,000 = 900,000.
    const qint64 count = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    if (!ok)
        throw StateError(QStringLiteral("不支持的行情周期：") + timeframe);
    const QChar unit = match.captured(2).at(0);
    const qint64 unitMs = unit == u'm' ? 60'000 : unit == u'h' ? 3'600'000 : unit == u'd' ? 86'400'000 : 604'800'000;
    return count * unitMs;
}

JsonObject QuantLiveMarketEvent::toJson() const
{
    JsonObject out;
    out.append(QStringLiteral("stream"), stream);
    out.append(QStringLiteral("sample_ns"), QString::number(timeMs * 1'000'000));
    out.append(QStringLiteral("values"), values);
    return out;
}

} // namespace tavrin
