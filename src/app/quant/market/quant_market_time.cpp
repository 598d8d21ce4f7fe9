#include "app/quant/market/quant_market_time.h"

#include "app/quant/contracts/quant_timestamp.h"

#include <QDateTime>
#include <QTimeZone>

namespace tavrin {

QString QuantMarketTime::normalised(qint64 micros)
{
    qint64 millis = micros / 1000;
    qint64 rest = micros % 1000;
    if (rest < 0) {
        rest += 1000;
        --millis;
    }
    // Bar times are written once per bar and column: the years of the
    // contract are written by hand, the rest by the calendar.
    char16_t units[27];
    if (QuantTimestamp::writeUtcSeconds(micros, units)) {
        qsizetype size = 19;
        const auto put = [&units, &size](qint64 value) {
            units[size++] = char16_t(u'0' + value / 100);
            units[size++] = char16_t(u'0' + value / 10 % 10);
            units[size++] = char16_t(u'0' + value % 10);
        };
        units[size++] = u'.';
        put(((millis % 1000) + 1000) % 1000);
        if (rest != 0)
            put(rest);
        units[size++] = u'Z';
        return QString(reinterpret_cast<const QChar *>(units), size);
    }
    QString text = QDateTime::fromMSecsSinceEpoch(millis, QTimeZone::utc())
                       .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (rest != 0)
        text += QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
    return text + QLatin1Char('Z');
}

std::optional<qint64> QuantMarketTime::instant(QStringView text)
{
    return QuantTimestamp::instant(text);
}

} // namespace tavrin
