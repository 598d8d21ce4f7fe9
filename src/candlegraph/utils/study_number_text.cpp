/*
 * Checks the whole trimmed text against a pattern first and converts it only then, so trailing
 * characters are refused rather than ignored. Doubles are rewritten for the JSON number reader,
 * while integers go straight to Qt's conversion.
 */
#include "candlegraph/utils/study_number_text.h"

#include "app/utils/json/json_value.h"

#include <QRegularExpression>

#include <limits>

namespace tavrin {

namespace {

// Each thread has its own patterns: bar records are made on several at
// once.
const QRegularExpression &doubleSyntax()
{
    // The groups are read by number below: sign, NaN, Infinity, integral digits, fraction,
    // exponent. Both digit groups may be empty, so the caller must refuse a text without digits.
    static thread_local const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("([+-]?)(?:(NaN)|(Infinity)|(\\d*)(?:\\.(\\d*))?((?:[eE][+-]?\\d+)?))")));
    return pattern;
}

const QRegularExpression &integerSyntax()
{
    static thread_local const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?\\d+")));
    return pattern;
}

} // namespace

std::optional<double> readStudyDouble(QStringView text)
{
    const QRegularExpressionMatch match = doubleSyntax().match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const bool negative = match.capturedView(1) == u"-";
    // The sign is dropped here: "-NaN" reads as plain NaN.
    if (match.hasCaptured(2))
        return std::numeric_limits<double>::quiet_NaN();
    if (match.hasCaptured(3))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    QStringView integral = match.capturedView(4);
    const QStringView fraction = match.capturedView(5);
    if (integral.isEmpty() && fraction.isEmpty())
        return std::nullopt; // a sign, a point or an exponent alone
    // Rewritten in JSON's number grammar, whose reader rounds correctly and
    // saturates out-of-range values.
    while (integral.size() > 1 && integral.front() == u'0')
        integral = integral.sliced(1);
    // JSON allows no plus sign, leading zeros, missing integral part or bare point: "-.5e-3"
    // becomes "-0.5e-3", and "+007." becomes "7".
    QString json = negative ? QStringLiteral("-") : QString();
    json += integral.isEmpty() ? QStringLiteral("0") : integral.toString();
    if (!fraction.isEmpty())
        json += u'.' + fraction.toString();
    json += match.capturedView(6);
    const std::optional<JsonNumber> number = JsonNumber::fromText(json);
    if (!number)
        return std::nullopt;
    return number->toDouble();
}

std::optional<qint64> readStudyInteger(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (!integerSyntax().match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // The pattern sets no limit on the digits, so values beyond 64 bits are caught here.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace tavrin
