/*
 * Checks a fee rate given in basis points by parsing it as a decimal, then testing its range, both
 * ends included, and then its precision.
 */
#include "app/modules/home/workbench/strategy/quant_rules/quant_backtest_fee.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

// One basis point is 0.01 %, so 12 places here equal the 14 places of a percentage that the
// message names.
constexpr std::int64_t kMinExponent = -12;

} // namespace

std::optional<QString> QuantBacktestFee::bpsError(const QString &bps)
{
    static const QuantDecimal maximum = QuantDecimal::parse(u"10000");
    const QString range = QStringLiteral("手续费率：请输入 0～100 之间的百分比，可填小数");
    QuantDecimal rate;
    try {
        rate = QuantDecimal::parse(bps);
    } catch (const FormatException &) {
        return range;
    }
    if (rate < QuantDecimal::zero || rate > maximum)
        return range;
    // Values are normalised, so the exponent counts the significant places.
    if (rate.exponent() < kMinExponent)
        return QStringLiteral("手续费率：百分比最多支持 14 位有效小数");
    return std::nullopt;
}

} // namespace tavrin
