/*
 * Reads numbers out of setting texts by matching the whole trimmed text against an integer pattern
 * and then a floating-point one. read turns decimal digits straight into a double but sends
 * hexadecimal through readInteger, and readFinite only filters what read returns. readInteger
 * tries a path without the pattern first and falls back to the pattern when that path gives no
 * verdict. The patterns split off the sign, which is applied separately in each conversion.
 */
#include "app/modules/home/workbench/strategy/graph/composition_number.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <charconv>
#include <cmath>
#include <limits>

namespace tavrin {
namespace {

const QRegularExpression &integerPattern()
{
    // Built once and shared by later calls. Group 1 is the sign; on a match just one of group 2
    // (decimal digits) and group 3 (hexadecimal digits without their 0x) is filled, and callers
    // tell the two apart by the length of group 2.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("([+-]?)(?:([0-9]+)|0[xX]([0-9A-Fa-f]+))")));
    return pattern;
}

const QRegularExpression &floatPattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("([+-]?)(NaN|Infinity|(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)")));
    return pattern;
}

// Whether a decimal literal that a double cannot hold is too large (rather
// than too small): its leading digit sits above the units place.
bool overflows(const QString &literal)
{
    const qsizetype e = literal.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    const QString mantissa = e < 0 ? literal : literal.left(e);
    // Kept as a double so that an exponent with very many digits cannot wrap around as an integer
    // would.
    const double exponent = e < 0 ? 0 : literal.mid(e + 1).toDouble();
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? mantissa : mantissa.left(point);
    const QString fraction = point < 0 ? QString() : mantissa.mid(point + 1);
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == QLatin1Char('0'))
        ++lead;
    // The sum is the power of ten of the leading digit: 12e400 gives 400 + 1 = 401, too large,
    // while 12e-400 gives -399, too small.
    if (lead < whole.size())
        return exponent + double(whole.size() - lead - 1) >= 0;
    qsizetype zeros = 0;
    while (zeros < fraction.size() && fraction[zeros] == QLatin1Char('0'))
        ++zeros;
    // With no whole digits the lead sits behind the point: 0.001e400 has two zeros, so 400 - 3 =
    // 397 and the value is too large.
    return exponent - double(zeros + 1) >= 0;
}

double readDecimal(const QString &literal, bool negative)
{
    const QByteArray bytes = literal.toLatin1();
    double value = 0;
    const auto result = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    // On this error from_chars leaves value untouched, so the literal itself has to decide between
    // infinity and zero.
    if (result.ec == std::errc::result_out_of_range)
        value = overflows(literal) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

} // namespace

std::optional<double> CompositionNumber::read(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    const QRegularExpressionMatch integer = integerPattern().match(trimmed);
    if (integer.hasMatch()) {
        const bool negative = integer.captured(1) == u"-";
        if (integer.capturedLength(2) > 0)
            return readDecimal(integer.captured(2), negative);
        // Hexadecimal is limited to 64 signed bits here, so 0xFFFFFFFFFFFFFFFF has no value,
        // whereas a decimal of any length still reads as a double.
        const std::optional<qint64> hex = readInteger(trimmed);
        if (!hex)
            return std::nullopt;
        return double(*hex);
    }
    const QRegularExpressionMatch floating = floatPattern().match(trimmed);
    if (!floating.hasMatch())
        return std::nullopt;
    const bool negative = floating.captured(1) == u"-";
    const QString body = floating.captured(2);
    if (body == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (body == u"Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return readDecimal(body, negative);
}

std::optional<double> CompositionNumber::readFinite(QStringView text)
{
    const std::optional<double> value = read(text);
    // Also refuses literals that overflowed, such as 1e400, since read returns those as an
    // infinity.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

namespace {

// A plain decimal ("12", "-3", "+7"), the usual stored form, read without
// the pattern; anything else is left to the pattern.
std::optional<std::optional<qint64>> readPlainDecimal(QStringView text)
{
    // The outer optional says whether this path decided at all, the inner one holds the verdict:
    // an empty outer sends the caller to the pattern, an empty inner means a plain decimal beyond
    // 64 bits.
    const QStringView trimmed = text.trimmed();
    const qsizetype sign = !trimmed.isEmpty() && (trimmed[0] == u'-' || trimmed[0] == u'+') ? 1 : 0;
    // An empty text leaves here too, before trimmed[0] is read below. The cap of 40 characters
    // keeps the copy inside digits.
    if (trimmed.size() == sign || trimmed.size() > 40)
        return std::nullopt;
    char digits[41];
    qsizetype length = 0;
    // Only a minus is copied, because from_chars accepts no leading plus.
    if (trimmed[0] == u'-')
        digits[length++] = '-';
    for (qsizetype i = sign; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        digits[length++] = char(c);
    }
    qint64 value = 0;
    const auto result = std::from_chars(digits, digits + length, value, 10);
    if (result.ec != std::errc() || result.ptr != digits + length)
        return std::optional<qint64>();
    return std::optional<qint64>(value);
}

} // namespace

std::optional<qint64> CompositionNumber::readInteger(QStringView text)
{
    if (const std::optional<std::optional<qint64>> plain = readPlainDecimal(text))
        return *plain;
    const QString trimmed = text.trimmed().toString();
    const QRegularExpressionMatch match = integerPattern().match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const bool negative = match.captured(1) == u"-";
    const bool decimal = match.capturedLength(2) > 0;
    // The minus goes back in front of the digits before conversion, so -0x10 becomes "-10" in base
    // 16, which is -16, and the lowest 64-bit value can be read although its positive counterpart
    // does not fit.
    const QByteArray digits = (QStringLiteral("-").repeated(negative ? 1 : 0)
                               + (decimal ? match.captured(2) : match.captured(3)))
                                  .toLatin1();
    qint64 value = 0;
    const auto result =
        std::from_chars(digits.constData(), digits.constData() + digits.size(), value, decimal ? 10 : 16);
    if (result.ec != std::errc() || result.ptr != digits.constData() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace tavrin
