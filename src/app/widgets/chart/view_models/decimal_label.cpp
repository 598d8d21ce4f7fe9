/*
 * Takes a formatted number apart into an exact integer and its surrounding form, and writes other
 * integers back in that form. One anchored pattern does the splitting in parse, and format
 * reverses it with zero padding and optional grouping.
 */
#include "app/widgets/chart/view_models/decimal_label.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

// The prefix may hold no sign and the suffix no digit, so "1-2" and "12,34" do not match. The
// pattern is built once, on first use.
const QRegularExpression &numberPattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(([^0-9+\-]*)([+\-]?)([0-9]+(?:,[0-9]{3})*)(?:\.([0-9]+))?([^0-9]*))")));
    return pattern;
}

QString groupThousands(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: in "1234567" a comma goes in before index 1 (6 left)
        // and index 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

std::optional<DecimalLabel> DecimalLabel::parse(const QString &text)
{
    if (text.size() > maxLength)
        return std::nullopt;
    const QRegularExpressionMatch match = numberPattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    DecimalLabel label;
    label.prefix = match.captured(1);
    const QString sign = match.captured(2);
    const QString integer = match.captured(3);
    const QString fraction = match.captured(4);
    label.suffix = match.captured(5);
    QString digits = integer;
    digits.remove(QLatin1Char(','));
    digits += fraction;
    // The base is given so that leading zeros are not taken as an octal mark.
    label.units = mpz_class(digits.toStdString(), 10);
    if (sign == QLatin1String("-"))
        label.units = -label.units;
    label.scale = int(fraction.size());
    label.grouped = integer.contains(QLatin1Char(','));
    label.explicitPlus = sign == QLatin1String("+");
    return label;
}

QString DecimalLabel::format(const mpz_class &value) const
{
    const mpz_class magnitude = abs(value);
    QString digits = QString::fromStdString(magnitude.get_str(10));
    // Keeps at least one digit before the point: 5 at scale 2 becomes "005" and then "0.05".
    if (digits.size() < scale + 1)
        digits = QString(scale + 1 - digits.size(), QLatin1Char('0')) + digits;
    QString integer = digits.left(digits.size() - scale);
    if (grouped)
        integer = groupThousands(integer);
    const QString fraction = scale > 0 ? QLatin1Char('.') + digits.right(scale) : QString();
    const QString sign = value < 0 ? QStringLiteral("-") : explicitPlus ? QStringLiteral("+") : QString();
    return prefix + sign + integer + fraction + suffix;
}

bool DecimalLabel::compatible(const DecimalLabel &other) const
{
    // Units at different scales cannot be counted between: "1.5" is 15 and "1.50" is 150. Grouping
    // may differ, so "999.50" can count to "1,000.50".
    return scale == other.scale && prefix == other.prefix && suffix == other.suffix;
}

} // namespace tavrin
