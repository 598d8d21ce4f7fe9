#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace tavrin {

// A balance of a cash book's state (its cash, quantity, cost or realized
// PnL) as a stage set it: held as the decimal, which the next stage and
// the audit read, its text written only when a writer of the stored form
// or a view reads it, once, also when read on many threads. Never changed
// once made: heads and views share one.
class QuantCashHeldDecimal {
public:
    explicit QuantCashHeldDecimal(const QuantDecimal &value) : value_(value) {}

    QuantCashHeldDecimal(const QuantCashHeldDecimal &) = delete;
    QuantCashHeldDecimal &operator=(const QuantCashHeldDecimal &) = delete;

    const QuantDecimal &value() const noexcept { return value_; }
    // The decimal's text as the stored form holds it.
    const JsonValue &json() const
    {
        return isWritten_.load(std::memory_order_acquire) ? json_ : writtenJson();
    }

private:
    const JsonValue &writtenJson() const;

    QuantDecimal value_;
    mutable std::once_flag written_;
    // Whether json_ is written: once it is, every later read (most of them)
    // is one load.
    mutable std::atomic<bool> isWritten_ = false;
    mutable JsonValue json_;
};

using QuantCashHeldDecimalHandle = std::shared_ptr<const QuantCashHeldDecimal>;

} // namespace tavrin
