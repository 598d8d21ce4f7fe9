/*
 * Computes an order's margin and fee, the largest quantity the balance and limits allow, and
 * whether the order fits them. Both entry points share the same price and fee helpers, so cost and
 * limit agree.
 */
#include "app/trading_rules/order_amount.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

Decimal divided(const Decimal &a, const Decimal &b)
{
    // A zero divisor gives zero instead of a failed division.
    return b.isZero() ? Decimal() : decimalQuotient(a, b, 10);
}

// The quantities on the grid that an amount pays for.
Decimal floorQtyByAmount(const Decimal &amount, const Decimal &perQuantity, const QuantityStep &step)
{
    if (amount.sign() <= 0 || perQuantity.sign() <= 0)
        return {};
    return step.floor(divided(amount, perQuantity));
}

Decimal orderPrice(const OrderAmountInput &input)
{
    return input.limitPrice ? *input.limitPrice : input.unitPrice;
}

Decimal feeFraction(const OrderAmountInput &input)
{
    // The rate is in percent: 0.05 becomes the fraction 0.0005.
    static const Decimal percent = Decimal::parse(QByteArrayView("0.01"));
    return input.feeRate && !input.feeRate->isZero() ? *input.feeRate * percent : Decimal();
}

} // namespace

OrderCost getOrderCost(const OrderAmountInput &input)
{
    const Decimal notional = input.quantity * orderPrice(input);
    if (notional.isZero() || input.leverage.isZero())
        return {};
    return {divided(notional, input.leverage), notional * feeFraction(input)};
}

OrderAmountItem getOrderAmount(const OrderAmountInput &input)
{
    const Decimal price = orderPrice(input);
    OrderAmountItem item;
    item.amount = getOrderCost(input).total();
    const Decimal fraction = feeFraction(input);

    Decimal perQuantity;
    // Margin plus fee for one unit: price 100, leverage 10 and rate 0.05 give 10 + 0.05 = 10.05,
    // so a balance of 1000 pays for 99.5 on a 0.1 step. Left at zero otherwise, which makes both
    // amount-based limits zero.
    if (price.sign() > 0 && input.leverage.sign() > 0)
        perQuantity = divided(price, input.leverage) + price * fraction;

    const QuantityStep &step = input.quantityStep;
    item.quantityLimit = std::min({floorQtyByAmount(input.balance, perQuantity, step),
                                   floorQtyByAmount(input.maxAmount, perQuantity, step),
                                   step.floor(input.maxQuantity)});
    // Requiring at least one step rejects a zero quantity, whose cost of zero any non-negative
    // balance would cover.
    item.withinLimits = input.balance >= item.amount && input.quantity >= step.unit() && step.holds(input.quantity)
        && input.quantity <= item.quantityLimit && item.amount >= input.minAmount && item.amount <= input.maxAmount;
    return item;
}

} // namespace tavrin
