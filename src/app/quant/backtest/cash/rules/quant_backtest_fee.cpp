/*
 * Converts a fee rate between the percentage a user types and the basis points that are stored.
 * percentToBps() tidies the typed text into a form QuantDecimal::parse() accepts, multiplies by
 * 100 and lets bpsError() judge the result, so typed and stored rates meet the same limits.
 */
#include "app/quant/backtest/cash/rules/quant_backtest_fee.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

const QString kRange = QStringLiteral("手续费率：请输入 0～100 之间的百分比，可填小数");
const QString kPlaces = QStringLiteral("手续费率：百分比最多支持 14 位有效小数");
const QuantDecimal kHundred = QuantDecimal::parse(u"100");
const QuantDecimal kMaxBps = QuantDecimal::parse(u"10000");
constexpr qsizetype kMaxPercentLength = 64;
// A percentage with 14 decimal places has exponent -14, and times 100 gives -12, the lowest
// allowed; a 15th significant place gives -13. Trailing zeros do not count, as QuantDecimal drops
// them.
constexpr std::int64_t kMinBpsExponent = -12;

} // namespace

QString QuantBacktestFee::percentToBps(const QString &typed)
{
    static const QRegularExpression syntax(
        QRegularExpression::anchoredPattern(QStringLiteral("(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)")));
    static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=[0-9])"));
    QString percent = typed.trimmed();
    if (percent.size() > kMaxPercentLength || !syntax.match(percent).hasMatch())
        throw FormatException(kRange);
    if (percent.startsWith(u'.'))
        percent.prepend(u'0');
    // "5." becomes "5".
    if (percent.endsWith(u'.'))
        percent.chop(1);
    // The lookahead keeps one digit: "00.5" becomes "0.5" and "0" stays.
    percent.remove(leadingZeros);
    QString bps;
    try {
        bps = (QuantDecimal::parse(percent) * kHundred).toString();
    } catch (const FormatException &) {
        throw FormatException(kRange);
    }
    if (const std::optional<QString> error = bpsError(bps))
        throw FormatException(*error);
    return bps;
}

QString QuantBacktestFee::bpsToPercent(const QString &bps)
{
    return (QuantDecimal::parse(bps) / kHundred).toString();
}

std::optional<QString> QuantBacktestFee::bpsError(const QString &bps)
{
    QuantDecimal rate;
    try {
        rate = QuantDecimal::parse(bps);
    } catch (const FormatException &) {
        return kRange;
    }
    // parse() accepts a sign, so "-1" is refused here and not as a syntax error.
    if (rate < QuantDecimal::zero || rate > kMaxBps)
        return kRange;
    if (rate.exponent() < kMinBpsExponent)
        return kPlaces;
    return std::nullopt;
}

} // namespace tavrin
