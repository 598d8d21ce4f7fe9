#include "app/quant/presentation/replay/replay_instant.h"

#include "app/quant/contracts/quant_timestamp.h"
#include "app/utils/errors/exceptions.h"

#include <limits>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// Whether a date-time text ends in a zone designator ("Z" or an offset
// after the time of day).
bool hasZone(QStringView text)
{
    if (text.endsWith(u'Z') || text.endsWith(u'z'))
        return true;
    const qsizetype time = text.indexOf(u'T') >= 0 ? text.indexOf(u'T') : text.indexOf(u't') >= 0 ? text.indexOf(u't') : text.indexOf(u' ');
    if (time < 0)
        return false;
    const QStringView clock = text.mid(time + 1);
    return clock.contains(u'+') || clock.contains(u'-');
}

} // namespace

std::optional<qint64> replayInstantMicros(QStringView text)
{
    if (const std::optional<qint64> instant = QuantTimestamp::instant(text))
        return instant;
    if (hasZone(text))
        return std::nullopt;
    return QuantTimestamp::instant(text.toString() + u'Z');
}

QString replayInstantNanosText(QStringView text)
{
    const std::optional<qint64> micros = replayInstantMicros(text);
    if (!micros)
        throw FormatException(u"Invalid date format: "_s + text.toString());
    return replayNanosText(*micros);
}

QString replayNanosText(qint64 micros)
{
    return micros == 0 ? u"0"_s : QString::number(micros) + u"000"_s;
}

std::optional<qint64> replayMicrosOfNanosText(QStringView text)
{
    if (text == u"0")
        return 0;
    const bool negative = text.startsWith(u'-');
    const QStringView digits = text.mid(negative ? 1 : 0);
    if (digits.size() < 4 || !digits.endsWith(u"000") || digits.front() < u'1' || digits.front() > u'9')
        return std::nullopt;
    // Read digit by digit: every bar's key passes here, and the locale's
    // integer reader costs more than the rest of the look-up.
    qint64 value = 0;
    for (const QChar c : digits.chopped(3)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace tavrin
