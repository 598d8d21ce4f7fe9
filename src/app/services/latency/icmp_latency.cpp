#include "app/services/latency/icmp_latency.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace tavrin {

namespace {

const QRegularExpression &englishTime()
{
    static const QRegularExpression expression(QStringLiteral("\\btime\\s*([=<])\\s*(\\d+(?:[.,]\\d+)?)\\s*ms\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    return expression;
}

const QRegularExpression &ttlMark()
{
    static const QRegularExpression expression(QStringLiteral("\\bTTL\\s*="), QRegularExpression::CaseInsensitiveOption);
    return expression;
}

const QRegularExpression &localisedTime()
{
    static const QRegularExpression expression(QStringLiteral("([=<])\\s*(\\d+(?:[.,]\\d+)?)\\s*ms\\b"));
    return expression;
}

std::optional<IcmpLatency> fromMatch(const QRegularExpressionMatch &match)
{
    bool ok = false;
    const double value = match.captured(2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return IcmpLatency(value, match.captured(1) == QLatin1String("<"));
}

} // namespace

QString IcmpLatency::label() const
{
    // std::round rounds halves away from zero, as the label wants; the
    // rounded value is whole, so the fixed form prints it exactly.
    const QString rounded = QString::number(std::round(milliseconds_), 'f', 0);
    return below_ ? QStringLiteral("<%1 ms").arg(rounded) : QStringLiteral("%1 ms").arg(rounded);
}

std::optional<IcmpLatency> IcmpLatency::fromOutput(const QString &output)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString &line : output.split(lineBreak)) {
        QRegularExpressionMatch match = englishTime().match(line);
        if (!match.hasMatch() && ttlMark().match(line).hasMatch())
            match = localisedTime().match(line);
        if (!match.hasMatch())
            continue;
        if (const std::optional<IcmpLatency> latency = fromMatch(match))
            return latency;
    }
    return std::nullopt;
}

} // namespace tavrin
