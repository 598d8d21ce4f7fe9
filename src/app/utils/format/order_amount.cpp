/*
 * Works out what an order costs and how large it may be. The notional divided by the leverage,
 * plus a fee on the whole notional, makes the amount. The same cost for a single unit then tells
 * how many whole units the balance and the maximum amount pay for, and the order is checked
 * against these limits.
 */
#include "app/utils/format/order_amount.h"

#include "app/utils/format/decimal_text.h"

#include <algorithm>
#include <limits>

namespace tavrin {

namespace {

// A zero divisor gives 0 here, where decimalQuotient alone would throw.
Decimal divided(const Decimal &a, const Decimal &b)
{
    return b.isZero() ? Decimal() : decimalQuotient(a, b, 10);
}

// The whole quantities that an amount pays for, saturating at the 64-bit
// limits.
qint64 floorQtyByAmount(const Decimal &amount, const Decimal &perQuantity)
{
    // Also covers the zero cost per unit left by a price or leverage that is not positive.
    if (amount.sign() <= 0 || perQuantity.sign() <= 0)
        return 0;
    const Decimal whole = decimalTruncated(divided(amount, perQuantity), 0);
    if (auto fits = whole.truncatedToInt64())
        return *fits;
    return whole.sign() < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

} // namespace

OrderAmountItem getOrderAmount(const OrderAmountInput &input)
{
    const Decimal price = input.limitPrice ? *input.limitPrice : input.unitPrice;
    const Decimal notional = Decimal::fromInt64(input.quantity) * price;
    static const Decimal percent = Decimal::parse(QByteArrayView("0.01"));
    // The rate is a percentage: 0.05 becomes the fraction 0.0005.
    const Decimal feeFraction = input.feeRate && !input.feeRate->isZero() ? *input.feeRate * percent : Decimal();
    const Decimal fee = notional.isZero() ? Decimal() : notional * feeFraction;

    OrderAmountItem item;
    if (!notional.isZero() && !input.leverage.isZero())
        item.amount = divided(notional, input.leverage) + fee;

    Decimal perQuantity;
    // At price 100, leverage 10 and rate 0.1 a unit costs 10 + 0.1 = 10.1, so a balance of 1000
    // pays for 99.
    if (price.sign() > 0 && input.leverage.sign() > 0)
        perQuantity = divided(price, input.leverage) + price * feeFraction;

    item.quantityLimit = std::max<qint64>(0, std::min({floorQtyByAmount(input.balance, perQuantity),
                                                       floorQtyByAmount(input.maxAmount, perQuantity),
                                                       input.maxQuantity}));
    item.withinLimits = input.balance >= item.amount && input.quantity >= 1
        && input.quantity <= item.quantityLimit && item.amount >= input.minAmount
        && item.amount <= input.maxAmount;
    return item;
}

} // namespace tavrin
