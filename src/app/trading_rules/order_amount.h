#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/format/quantity_step.h"

#include <QtGlobal>

#include <optional>

namespace tavrin {

// What an order of a given quantity costs and whether it may be submitted.
struct OrderAmountItem {
    // True when the order may be submitted.
    bool withinLimits = false;
    // The largest quantity on the instrument's grid that the balance, the
    // amount limit and the quantity limit allow; never below 0.
    Decimal quantityLimit;
    // Margin plus fee of the requested quantity.
    Decimal amount;

    friend bool operator==(const OrderAmountItem &, const OrderAmountItem &) = default;
};

struct OrderAmountInput {
    // The wallet's margin balance in the account currency.
    Decimal balance;
    // In percent (0.1 means 0.1 %); absent or zero means no fee.
    std::optional<Decimal> feeRate = std::nullopt;
    Decimal leverage;
    Decimal maxAmount;
    Decimal minAmount;
    Decimal quantity;
    Decimal maxQuantity;
    // The grid of the quantities: the order needs at least one step and a
    // whole number of steps, and the limit is counted in steps.
    QuantityStep quantityStep = {};
    Decimal unitPrice;
    // Replaces the unit price in every step when given.
    std::optional<Decimal> limitPrice = std::nullopt;
};

// The two parts of what an order of the input's quantity takes from the
// balance: the margin (the notional over the leverage, cut toward zero at
// ten decimals) and the opening fee (the notional times the fee rate,
// exact). Zero for a zero quantity, price or leverage.
struct OrderCost {
    Decimal margin;
    Decimal fee;

    Decimal total() const { return margin + fee; }
    friend bool operator==(const OrderCost &, const OrderCost &) = default;
};
OrderCost getOrderCost(const OrderAmountInput &input);

// Exact margin, fee and quantity limit of an order (every division is cut
// toward zero at ten decimals, zero for a zero divisor; the limit is then
// cut to the quantity grid).
OrderAmountItem getOrderAmount(const OrderAmountInput &input);

} // namespace tavrin
