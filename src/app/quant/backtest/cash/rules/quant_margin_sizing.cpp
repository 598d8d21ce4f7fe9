/*
 * Validates leverage and entry percent once, in the constructor, then derives from an equity text
 * what one entry may commit. With equity 1000, 25 per cent and leverage 3, budget() gives 250 and
 * maximumNotional() 750.
 */
#include "app/quant/backtest/cash/rules/quant_margin_sizing.h"

#include "app/utils/errors/exceptions.h"

#include <exception>

namespace tavrin {

namespace {

const QuantDecimal kHundred = QuantDecimal::parse(u"100");
constexpr qlonglong kMaxLeverage = 1000;

} // namespace

QuantMarginSizing::QuantMarginSizing(const QString &leverage, const QString &entryPercent)
    : leverage_(leverage), entryPercentText_(entryPercent)
{
    bool ok = false;
    const qlonglong value = leverage.toLongLong(&ok);
    // Converting back refuses texts that are numbers but not canonical: "007" reads as 7, which
    // prints as "7".
    if (!ok || value < 1 || value > kMaxLeverage || QString::number(value) != leverage)
        throw FormatException(QStringLiteral("杠杆倍数请输入 1–1000 的整数"));
    entryPercent_ = QuantDecimal::parse(entryPercent);
    if (entryPercent_ <= QuantDecimal::zero || entryPercent_ > kHundred)
        throw FormatException(QStringLiteral("单次资金比例须大于 0 且不超过 100%"));
}

std::optional<QString> QuantMarginSizing::error(const QString &leverage, const QString &entryPercent)
{
    try {
        // Built only for its checks. The constructor does not trim, so " 5" passes here but must
        // be trimmed before it is used to construct.
        QuantMarginSizing(leverage.trimmed(), entryPercent.trimmed());
        return std::nullopt;
    } catch (const FormatException &e) {
        return e.message();
    } catch (const std::exception &) {
        return QStringLiteral("请输入有效杠杆和资金比例");
    }
}

QuantDecimal QuantMarginSizing::budget(const QString &equityText) const
{
    QuantDecimal equity = QuantDecimal::parse(equityText);
    // A negative equity gives a zero budget, and so a zero notional, instead of a negative one.
    if (equity < QuantDecimal::zero)
        equity = QuantDecimal::zero;
    return equity * entryPercent_ / kHundred;
}

QuantDecimal QuantMarginSizing::maximumNotional(const QString &equity) const
{
    // The constructor admitted only canonical integers, so this parse cannot fail.
    return budget(equity) * QuantDecimal::parse(leverage_);
}

} // namespace tavrin
