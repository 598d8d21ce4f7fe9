#include "app/trading_rules/order_amount.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>

namespace tavrin {

namespace {

Decimal divided(const Decimal &a, const Decimal &b)
{
    return b.isZero() ? Decimal() : decimalQuotient(a, b, 10);
}

// The quantities on the grid that an amount pays for.
Decimal floorQtyByAmount(const Decimal &amount, const Decimal &perQuantity, const QuantityStep &step)
{
    if (amount.sign() <= 0 || perQuantity.sign() <= 0)
        return {};
    return step.floor(divided(amount, perQuantity));
}

} // namespace

OrderAmountItem getOrderAmount(const OrderAmountInput &input)
{
    const Decimal price = input.limitPrice ? *input.limitPrice : input.unitPrice;
    const Decimal notional = input.quantity * price;
    static const Decimal percent = Decimal::parse(QByteArrayView("0.01"));
    const Decimal feeFraction = input.feeRate && !input.feeRate->isZero() ? *input.feeRate * percent : Decimal();
    const Decimal fee = notional.isZero() ? Decimal() : notional * feeFraction;

    OrderAmountItem item;
    if (!notional.isZero() && !input.leverage.isZero())
        item.amount = divided(notional, input.leverage) + fee;

    Decimal perQuantity;
    if (price.sign() > 0 && input.leverage.sign() > 0)
        perQuantity = divided(price, input.leverage) + price * feeFraction;

    const QuantityStep &step = input.quantityStep;
    item.quantityLimit = std::min({floorQtyByAmount(input.balance, perQuantity, step),
                                   floorQtyByAmount(input.maxAmount, perQuantity, step),
                                   step.floor(input.maxQuantity)});
    item.withinLimits = input.balance >= item.amount && input.quantity >= step.unit() && step.holds(input.quantity)
        && input.quantity <= item.quantityLimit && item.amount >= input.minAmount && item.amount <= input.maxAmount;
    return item;
}

} // namespace tavrin
