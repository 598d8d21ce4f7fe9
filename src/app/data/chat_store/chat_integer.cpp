/*
 * Reads a signed 64-bit whole number by stripping the sign and prefix, checking each character,
 * then range-checking the magnitude.
 */
#include "app/data/chat_store/chat_integer.h"

#include <limits>

namespace tavrin {

std::optional<qint64> parseChatInteger(QStringView text)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-'))) {
        negative = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }
    int base = 10;
    // A bare "0x" is too short to count as a prefix and fails below on the "x".
    if (t.size() > 2 && t[0] == QLatin1Char('0') && (t[1] == QLatin1Char('x') || t[1] == QLatin1Char('X'))) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty())
        return std::nullopt;
    // Checked by hand so that a second sign, as in "+-5", is not left to toULongLong.
    for (const QChar c : t) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool hex = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!digit && !(base == 16 && hex))
            return std::nullopt;
    }
    bool ok = false;
    // The magnitude is read unsigned so that the smallest value still reads.
    const quint64 magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (negative) {
        if (magnitude > quint64(1) << 63)
            return std::nullopt;
        // Unsigned wrap-around gives the negative value: for 2^63 the result is the smallest
        // qint64, which negating a qint64 could not reach.
        return qint64(0 - magnitude);
    }
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(magnitude);
}

} // namespace tavrin
