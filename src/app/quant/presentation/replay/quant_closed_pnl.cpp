/*
 * Keeps a running quantity and cost of what is held, and on each sell moves a proportional share
 * of the cost out and books the difference as profit. The first fill that fails a check or
 * overflows clears the valid flag, after which record() does nothing and value() gives none.
 */
#include "app/quant/presentation/replay/quant_closed_pnl.h"

#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

// Amounts must be JSON strings; a JSON number is treated as unreadable.
std::optional<QuantDecimal> decimal(const JsonValue *value)
{
    if (!value || !value->isString())
        return std::nullopt;
    try {
        return QuantDecimal::parse(value->asString());
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

} // namespace

void QuantClosedPnl::record(const JsonObject &fill)
{
    if (!valid_)
        return;
    const std::optional<QuantDecimal> quantity = decimal(fill.find(u"quantity"));
    std::optional<QuantDecimal> amount = decimal(fill.find(u"gross"));
    // Without a readable gross the amount is price times quantity; a product out of range leaves
    // it empty, and the check below rejects the fill.
    if (!amount && quantity) {
        if (const std::optional<QuantDecimal> price = decimal(fill.find(u"price"))) {
            try {
                amount = *price * *quantity;
            } catch (const FormatException &) {
                amount.reset();
            }
        }
    }
    if (!quantity || !amount || *quantity <= QuantDecimal::zero || *amount < QuantDecimal::zero) {
        valid_ = false;
        return;
    }
    const JsonValue side = fill.value(u"side");
    try {
        if (side.toString() == u"buy") {
            heldQuantity_ = heldQuantity_ + *quantity;
            heldCost_ = heldCost_ + *amount;
            return;
        }
        if (side.toString() != u"sell" || heldQuantity_ < *quantity) {
            valid_ = false;
            return;
        }
        // Buys of 2 for 200 and 1 for 130 hold 3 at a cost of 330; selling 1 for 120 releases 110
        // and books 10, leaving 2 at 220. Selling everything releases the whole cost without
        // dividing, so no rounding remainder stays behind.
        const QuantDecimal released =
            *quantity == heldQuantity_ ? heldCost_ : heldCost_ * *quantity / heldQuantity_;
        closed_ = closed_ + (*amount - released);
        heldCost_ = heldCost_ - released;
        heldQuantity_ = heldQuantity_ - *quantity;
    } catch (const FormatException &) {
        // Beyond the decimal's range: no figure to give any more.
        valid_ = false;
    }
}

} // namespace tavrin
