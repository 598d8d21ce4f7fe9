/*
 * Decides whether the texts and values of an indicator configuration are acceptable. Number texts
 * are matched against a strict pattern first and converted afterwards, so the conversion sees only
 * forms the pattern allows. number does this for decimals, finiteNumber adds the check for
 * infinities, and numberWithin adds a range on top of that.
 */
#include "candlegraph/entity/configuration_checks.h"

#include <QRegularExpression>

#include <cmath>

namespace tavrin {

std::optional<qint64> ConfigurationChecks::integerParameter(QStringView text, qint64 maximum)
{
    // Six digits at most: enough for every bound, and no overflow below.
    static const QRegularExpression canonical(QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,5}")));
    // With the default maximum "10000" is accepted, while "0", "007", "+5" and "12 " fail the
    // pattern.
    if (!canonical.match(text).hasMatch())
        return std::nullopt;
    const qint64 value = text.toLongLong();
    // The pattern lets through values up to 999999, so the bound still has to be checked: "10001"
    // matches but is refused here by default.
    if (value > maximum)
        return std::nullopt;
    return value;
}

QString ConfigurationChecks::integerMessage(const QString &key, qint64 maximum)
{
    return key + QStringLiteral(": enter a positive integer (1–") + QString::number(maximum) + QStringLiteral(").");
}

std::optional<double> ConfigurationChecks::number(QStringView text)
{
    static const QRegularExpression literal(QRegularExpression::anchoredPattern(
        QStringLiteral("[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?")));
    const QStringView trimmed = text.trimmed();
    if (!literal.match(trimmed).hasMatch())
        return std::nullopt;
    // Read in the C locale: an overflow gives an infinity and an underflow
    // zero, both reported as failures, which for a checked literal they
    // are not.
    return trimmed.toDouble();
}

std::optional<double> ConfigurationChecks::finiteNumber(QStringView text)
{
    const std::optional<double> value = number(text);
    // "1e999" reads as an infinity and stops here; "1e-999" reads as zero and passes.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

bool ConfigurationChecks::numberWithin(QStringView text, double low, double high)
{
    const std::optional<double> value = finiteNumber(text);
    return value && *value >= low && *value <= high;
}

std::optional<QString> ConfigurationChecks::lineWidthError(double lineWidth)
{
    // Both ends count as valid: 0.5 and 4 pass, 0.4 and 4.1 do not.
    if (std::isfinite(lineWidth) && lineWidth >= 0.5 && lineWidth <= 4)
        return std::nullopt;
    return QStringLiteral("Line Width must be 0.5–4.");
}

bool ConfigurationChecks::shownAt(const QStringList &timeframes, QStringView timeframe)
{
    return timeframes.isEmpty() || timeframes.contains(timeframe);
}

const QStringList &ConfigurationChecks::priceSources()
{
    static const QStringList sources{QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"),
                                     QStringLiteral("close"), QStringLiteral("hl2"), QStringLiteral("hlc3"),
                                     QStringLiteral("ohlc4")};
    return sources;
}

} // namespace tavrin
