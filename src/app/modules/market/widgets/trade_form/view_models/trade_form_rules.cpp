/*
 * Computes the order form's price bounds, decimals, steps, error amounts and slider conversions
 * from the arguments alone, keeping no state between calls. The stop rules share one distance,
 * tradeFormMinUnit() of the reference price, applied through tradeFormMinAmount() and
 * tradeFormMaxAmount(). Changing that unit therefore shifts the field bounds, checkIsActive() and
 * the quoted minimums together.
 */
#include "app/modules/market/widgets/trade_form/view_models/trade_form_rules.h"

#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/num_util.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kFallbackDecimals = 6;
constexpr int kMaxDecimals = 20;
const Decimal kFallbackMinAmount = Decimal::fromInt64(100);

bool outside(const Price &value, const Price &lowest, const Price &highest)
{
    return value < lowest || value > highest;
}

// One unit of the last of `decimals` places: 0.000001 for 6.
Price placeUnit(int decimals)
{
    return Price(Decimal::fromScaled(1, decimals));
}

} // namespace

Price tradeFormMinUnit(const Price &price)
{
    return Price(minUnit(price.decimal()));
}

Price tradeFormMinAmount(const Price &price)
{
    return price + tradeFormMinUnit(price);
}

Price tradeFormMaxAmount(const Price &price)
{
    // At 105.5 the unit is 1, so the result is 104.5. At a price of 0 the subtraction would go
    // negative, hence the separate case.
    return price.sign() > 0 ? price - tradeFormMinUnit(price) : Price();
}

int tradeFormPriceDecimals(const MarketDetailItem &detail)
{
    // Clamping happens in qint64 before the cast, so a huge precision becomes 20 instead of being
    // mangled by int, and a negative one becomes 0.
    if (detail.pricePrecision)
        return int(std::clamp<qint64>(*detail.pricePrecision, 0, kMaxDecimals));
    return limitPriceFieldDecimals(detail.tickSize);
}

Price tradeFormPriceStep(const MarketDetailItem &detail, int decimals)
{
    if (detail.tickSize)
        return Price(*detail.tickSize);
    return decimals > 0 ? placeUnit(decimals) : Price(Decimal::fromInt64(1));
}

Price tradeFormNormalizePrice(const Price &price, int decimals)
{
    return Price(decimalRounded(price.decimal(), std::clamp(decimals, 0, kMaxDecimals)));
}

TradeFormFieldBounds limitPriceFieldBounds(bool isBuy, const Price &nowPrice)
{
    if (isBuy)
        return {Price(), nowPrice};
    return {nowPrice, std::nullopt};
}

int limitPriceFieldDecimals(const std::optional<Decimal> &tickSize)
{
    if (!tickSize)
        return kFallbackDecimals;
    return std::min(getCompactLength(tickSize->toString()), kMaxDecimals);
}

Price limitPriceFieldStep(const std::optional<Decimal> &tickSize)
{
    return tickSize ? Price(*tickSize) : placeUnit(kFallbackDecimals);
}

TradeFormFieldBounds takeProfitFieldBounds(bool isBuy, const Price &price)
{
    // A buy's minimum stays 0 and not one unit above the price, so the bounds admit a value that
    // is too low; takeProfitMinErrorAmount() then quotes the minimum and checkIsActive() refuses
    // the order.
    if (isBuy)
        return {Price(), std::nullopt};
    return {Price(), tradeFormMaxAmount(price)};
}

TradeFormFieldBounds stopLossFieldBounds(bool isBuy, const Price &price)
{
    if (isBuy)
        return {Price(), tradeFormMaxAmount(price)};
    return {Price(), std::nullopt};
}

bool checkIsActive(const TradeFormCheck &check)
{
    if (check.takeProfitStopLossEnabled) {
        const Price beyond = tradeFormMinAmount(check.price);
        const Price below = tradeFormMaxAmount(check.price);
        // The stop that must lie beyond the price, and the one that must lie below it.
        const Price &far = check.isBuy ? check.takeProfitPrice : check.stopLossPrice;
        const Price &near = check.isBuy ? check.stopLossPrice : check.takeProfitPrice;
        if (!far.isZero() && far < beyond)
            return false;
        if (!near.isZero() && outside(near, Price(), below))
            return false;
    }
    if (check.isLimitOrder) {
        // Both sides compare strictly, so a limit price equal to the current price is not active.
        if (!check.isBuy)
            return check.price > check.nowPrice;
        return check.price.sign() > 0 && check.price < check.nowPrice;
    }
    return true;
}

std::optional<QString> amountErrorAmount(const Decimal &amount, const std::optional<Decimal> &minAmount)
{
    const Decimal minimum = minAmount.value_or(kFallbackMinAmount);
    // An amount of 0 gives no text, so a form without a quantity shows no error, and an amount
    // equal to the minimum is accepted.
    if (amount.sign() <= 0 || amount >= minimum)
        return std::nullopt;
    return QStringLiteral("$") + decimalFixedText(minimum, 2);
}

namespace {

std::optional<QString> minErrorAmount(bool applies, const Price &value, const Price &price)
{
    const Price beyond = tradeFormMinAmount(price);
    if (!applies || value.sign() <= 0 || value >= beyond)
        return std::nullopt;
    return beyond.toString();
}

} // namespace

std::optional<QString> takeProfitMinErrorAmount(const TradeFormCheck &check)
{
    return minErrorAmount(check.isBuy, check.takeProfitPrice, check.price);
}

std::optional<QString> stopLossMinErrorAmount(const TradeFormCheck &check)
{
    return minErrorAmount(!check.isBuy, check.stopLossPrice, check.price);
}

Decimal quantityAtSliderPercent(const Decimal &maxQuantity, qint64 percent, const QuantityStep &step)
{
    static const Decimal hundredth = Decimal::fromScaled(1, 2);
    // With a maximum of 2.5, 50 percent is 1.25 before the step cuts it to the grid.
    return step.floor(maxQuantity * Decimal::fromInt64(percent) * hundredth);
}

std::optional<Decimal> sliderPercentOfQuantity(const Decimal &typed, const Decimal &maxQuantity)
{
    if (typed.sign() <= 0 || maxQuantity.sign() <= 0)
        return std::nullopt;
    // Multiplying first spends all ten places on the percent itself: 1 of 4 gives 25, 1 of 3 gives
    // 33.3333333333.
    return (typed * Decimal::fromInt64(100)).divide(maxQuantity, 10);
}

} // namespace tavrin
