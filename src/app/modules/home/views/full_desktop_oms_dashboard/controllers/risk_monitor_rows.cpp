/*
 * Turns a wallet balance into finished display text for the risk panel: amounts with their
 * currency, the share of net value used as margin, and the floating profit with its tone. It keeps
 * no state, so a changed balance needs a new call. Amounts and rates are formatted from decimals;
 * the usage share alone goes through doubles.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/risk_monitor_rows.h"

#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

// Enough places that rounding the quotient to 2 decimals is exact.
constexpr qint64 kRatePlaces = 12;

// Expects a rate already in percent, since nothing multiplies by 100: 305/2 becomes 152.50%. The
// fraction is divided as decimals, without passing through a double.
QString percentOf(const mpq_class &rate)
{
    const Decimal numerator = Decimal::fromScaled(rate.get_num(), 0);
    const Decimal denominator = Decimal::fromScaled(rate.get_den(), 0);
    return decimalFixedText(numerator.divide(denominator, kRatePlaces), 2) + u'%';
}

} // namespace

RiskMonitorRows RiskMonitorRows::of(const WalletBalance &balance, const QString &currency)
{
    const auto amount = [&currency](const Money &value) { return formatAmount(value.amount()) + u' ' + currency; };
    RiskMonitorRows rows;
    const Money net = balance.netAmount();
    const Money used = balance.usedMarginAmount();
    rows.upper = {
        {QStringLiteral("账户净值"), amount(net)},
        {QStringLiteral("账户余额"), amount(balance.amount())},
        {QStringLiteral("可用余额"), amount(balance.feeMarginAmount())},
        {QStringLiteral("已用保证金"), amount(used)},
        {QStringLiteral("冻结金额"), amount(balance.freezeAmount())},
    };
    // A net value of zero or less gives 0 and skips the division. Otherwise 250 used of 1000 net
    // gives 0.25, shown as 25.0%, and 1200 of 1000 is capped at 1.
    rows.usage =
        net.sign() <= 0 ? 0 : std::clamp(decimalToDouble(used.amount()) / decimalToDouble(net.amount()), 0.0, 1.0);
    rows.usageText = doubleFixedText(rows.usage * 100, 1) + u'%';
    const Money profit = balance.profitFloatAmount();
    // Zero profit counts as a gain, so it gets the plus sign and the gain tone.
    const bool up = profit.sign() >= 0;
    // The margin ratio is a dash while no margin is used, and marginRate() is not called then.
    rows.lower = {
        {QStringLiteral("浮动盈亏"), (up ? QStringLiteral("+") : QString()) + amount(profit),
         u'(' + decimalFixedText(balance.profitFloatRate(), 2) + QStringLiteral("%)"),
         up ? RiskLineRow::Tone::gain : RiskLineRow::Tone::loss},
        {QStringLiteral("保证金比例"), used.sign() <= 0 ? QStringLiteral("\u2014") : percentOf(balance.marginRate())},
    };
    return rows;
}

} // namespace tavrin
