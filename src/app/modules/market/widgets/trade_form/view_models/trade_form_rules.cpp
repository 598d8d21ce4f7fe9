#include "app/modules/market/widgets/trade_form/view_models/trade_form_rules.h"

#include "app/modules/market/list/detail/controllers/detail_order_texts.h"

#include "app/utils/format/amount_format.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/format/num_util.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr int kFallbackDecimals = 6;
constexpr int kMaxDecimals = 20;
const Decimal kFallbackMinAmount = Decimal::fromInt64(100);

// One unit beyond the price, exactly: the figure the minimum texts quote.
QString exactMinAmountText(double price)
{
    const Decimal exact = decimalOfShortestText(price);
    return (exact + minUnit(exact)).toString();
}

bool outside(double value, double lowest, double highest)
{
    return value < lowest || value > highest;
}

} // namespace

double tradeFormMinUnit(double price)
{
    return decimalToDouble(minUnit(decimalOfShortestText(price)));
}

double tradeFormMinAmount(double price)
{
    return price + tradeFormMinUnit(price);
}

double tradeFormMaxAmount(double price)
{
    return price > 0 ? price - tradeFormMinUnit(price) : 0;
}

int tradeFormPriceDecimals(const MarketDetailItem &detail)
{
    if (detail.pricePrecision)
        return int(std::clamp<qint64>(*detail.pricePrecision, 0, kMaxDecimals));
    return limitPriceFieldDecimals(detail.tickSize);
}

double tradeFormPriceStep(const MarketDetailItem &detail, int decimals)
{
    if (detail.tickSize)
        return decimalToDouble(*detail.tickSize);
    return decimals > 0 ? std::pow(10.0, -decimals) : 1.0;
}

double tradeFormNormalizePrice(double price, int decimals)
{
    return doubleFixedText(price, std::clamp(decimals, 0, kMaxDecimals)).toDouble();
}

TradeFormFieldBounds limitPriceFieldBounds(bool isBuy, double nowPrice)
{
    if (isBuy)
        return {0, nowPrice};
    return {nowPrice, std::nullopt};
}

int limitPriceFieldDecimals(const std::optional<Decimal> &tickSize)
{
    if (!tickSize)
        return kFallbackDecimals;
    return std::min(getCompactLength(tickSize->toString()), kMaxDecimals);
}

double limitPriceFieldStep(const std::optional<Decimal> &tickSize)
{
    return tickSize ? decimalToDouble(*tickSize) : 0.000001;
}

TradeFormFieldBounds takeProfitFieldBounds(bool isBuy, double price)
{
    if (isBuy)
        return {0, std::nullopt};
    return {0, tradeFormMaxAmount(price)};
}

TradeFormFieldBounds stopLossFieldBounds(bool isBuy, double price)
{
    if (isBuy)
        return {0, tradeFormMaxAmount(price)};
    return {0, std::nullopt};
}

bool checkIsActive(const TradeFormCheck &check)
{
    if (check.takeProfitStopLossEnabled) {
        const double beyond = tradeFormMinAmount(check.price);
        const double below = tradeFormMaxAmount(check.price);
        // The stop that must lie beyond the price, and the one that must lie below it.
        const double far = check.isBuy ? check.takeProfitPrice : check.stopLossPrice;
        const double near = check.isBuy ? check.stopLossPrice : check.takeProfitPrice;
        if (far != 0 && far < beyond)
            return false;
        if (near != 0 && outside(near, 0, below))
            return false;
    }
    if (check.isLimitOrder) {
        if (!check.isBuy)
            return check.price > check.nowPrice;
        return check.price > 0 && check.price < check.nowPrice;
    }
    return true;
}

std::optional<QString> amountErrorAmount(const Decimal &amount, const std::optional<Decimal> &minAmount)
{
    const Decimal minimum = minAmount.value_or(kFallbackMinAmount);
    if (amount.sign() <= 0 || amount >= minimum)
        return std::nullopt;
    return QStringLiteral("$") + decimalFixedText(minimum, 2);
}

std::optional<QString> takeProfitMinErrorAmount(const TradeFormCheck &check)
{
    if (!check.isBuy || check.takeProfitPrice <= 0 || check.takeProfitPrice >= tradeFormMinAmount(check.price))
        return std::nullopt;
    return exactMinAmountText(check.price);
}

std::optional<QString> stopLossMinErrorAmount(const TradeFormCheck &check)
{
    if (check.isBuy || check.stopLossPrice <= 0 || check.stopLossPrice >= tradeFormMinAmount(check.price))
        return std::nullopt;
    return exactMinAmountText(check.price);
}

Decimal quantityAtSliderPercent(const Decimal &maxQuantity, double percent, const QuantityStep &step)
{
    static const Decimal hundredth = Decimal::fromScaled(1, 2);
    return step.floor(maxQuantity * Decimal::fromInt64(qint64(percent)) * hundredth);
}

std::optional<double> sliderPercentOfQuantity(const Decimal &typed, const Decimal &maxQuantity)
{
    if (typed.sign() <= 0 || maxQuantity.sign() <= 0)
        return std::nullopt;
    return decimalToDouble(typed) / decimalToDouble(maxQuantity) * 100;
}

} // namespace tavrin
