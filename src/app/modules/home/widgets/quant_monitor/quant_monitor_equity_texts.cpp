/*
 * Writes the equity panel's numbers and times as display texts. Fractions are scaled by 100 in
 * Decimal and fixed at two decimals, and an absent fraction becomes a dash or, for the loss
 * question, false. Times are turned to local time before they are formatted.
 */
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_texts.h"

#include "app/utils/format/decimal_text.h"
#include "app/utils/format/financial_money.h"
#include "candlegraph/utils/date_format.h"

namespace tavrin {

namespace {

const QString kNone = QStringLiteral("—");

} // namespace

QString QuantMonitorEquityTexts::percent(const std::optional<Decimal> &fraction)
{
    if (!fraction)
        return kNone;
    // The sign is taken before rounding, so a fraction of 0.00001 reads "+0.00%".
    const QString sign = *fraction > Decimal() ? QStringLiteral("+") : QString();
    return sign + decimalFixedText(*fraction * Decimal::fromInt64(100), 2) + QLatin1Char('%');
}

QString QuantMonitorEquityTexts::drawdown(const std::optional<Decimal> &fraction)
{
    if (!fraction)
        return kNone;
    return decimalFixedText(*fraction * Decimal::fromInt64(100), 2) + QLatin1Char('%');
}

bool QuantMonitorEquityTexts::drawdownIsLoss(const std::optional<Decimal> &fraction)
{
    if (!fraction)
        return false;
    // Rounds as the shown text does: 0.00001 gives 0.00 and no loss, 0.0001 gives 0.01 and a loss.
    return !decimalRounded(*fraction * Decimal::fromInt64(100), 2).isZero();
}

QString QuantMonitorEquityTexts::clock(const QDateTime &time, bool date)
{
    const QDateTime local = time.toLocalTime();
    const QString day = date ? local.toString(QStringLiteral("MM-dd ")) : QString();
    // The day brings its own trailing space, so the parts join directly.
    return day + dateFormat(local, clockTokens());
}

const QStringList &QuantMonitorEquityTexts::clockTokens()
{
    static const QStringList tokens{QStringLiteral("HH"), QStringLiteral(":"), QStringLiteral("nn"), QStringLiteral(":"),
                                    QStringLiteral("ss")};
    return tokens;
}

QString QuantMonitorEquityTexts::axisValue(double value, QuantEquityMetric metric)
{
    // Both metrics start from this two-decimal text, so money is parsed from an already rounded
    // value.
    const QString fixed = doubleFixedText(value, 2);
    if (metric == QuantEquityMetric::netValue)
        return formatFinancialMoney(Decimal::tryParse(fixed));
    return fixed + QLatin1Char('%');
}

QString QuantMonitorEquityTexts::startTime(const QDateTime &time)
{
    // QDateTime keeps milliseconds only: the microseconds are always 0.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace tavrin
