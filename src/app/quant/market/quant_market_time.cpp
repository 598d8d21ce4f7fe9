/*
 * Converts between microsecond instants and the text form of bar times. write() fills a caller's
 * buffer; normalised() tries it first and falls back to QDateTime for the instants it declines, so
 * both paths have to keep to the same form. Reading is passed straight on to QuantTimestamp.
 */
#include "app/quant/market/quant_market_time.h"

#include "app/quant/contracts/quant_timestamp.h"

#include <QDateTime>
#include <QTimeZone>

namespace tavrin {

qsizetype QuantMarketTime::write(qint64 micros, char *out)
{
    qint64 millis = micros / 1000;
    qint64 rest = micros % 1000;
    // Rounds the split down, so that the fraction counts forward from the earlier second also
    // before 1970: micros = -1 gives rest 999 and millis -1, written as .999999.
    if (rest < 0) {
        rest += 1000;
        --millis;
    }
    // Bar times are written twice per bar: the years of the contract are
    // written by hand, the rest by the calendar.
    char16_t seconds[19];
    if (!QuantTimestamp::writeUtcSeconds(micros, seconds))
        return 0;
    for (int i = 0; i < 19; ++i)
        out[i] = char(seconds[i]);
    qsizetype size = 19;
    const auto put = [out, &size](qint64 value) {
        out[size++] = char('0' + value / 100);
        out[size++] = char('0' + value / 10 % 10);
        out[size++] = char('0' + value % 10);
    };
    out[size++] = '.';
    put(((millis % 1000) + 1000) % 1000);
    if (rest != 0)
        put(rest);
    out[size++] = 'Z';
    return size;
}

QString QuantMarketTime::normalised(qint64 micros)
{
    char units[kMaxWrittenSize];
    // write() adds no terminator, so the size has to be passed along.
    if (const qsizetype size = write(micros, units))
        return QString::fromLatin1(units, size);
    const qint64 millis = micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
    const qint64 rest = micros - millis * 1000;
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
