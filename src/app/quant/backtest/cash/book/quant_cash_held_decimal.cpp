/*
 * Writes the decimal's text under call_once, then raises isWritten_ so that later reads skip this
 * path.
 */
#include "app/quant/backtest/cash/book/quant_cash_held_decimal.h"

namespace tavrin {

const JsonValue &QuantCashHeldDecimal::writtenJson() const
{
    std::call_once(written_, [this] {
        json_ = value_.toString();
        isWritten_.store(true, std::memory_order_release);
    });
    return json_;
}

} // namespace tavrin
