/*
 * Writes the held integer's JSON form at most once between assignments, as state_ passes from
 * unwritten through writing to written. Readers may race one another in json(), but an assignment
 * must not run beside them.
 */
#include "app/quant/backtest/cash/book/quant_cash_held_count.h"

#include <thread>

namespace tavrin {

QuantCashHeldCount &QuantCashHeldCount::operator=(const QuantCashHeldCount &other) noexcept
{
    if (this != &other) {
        count_ = other.count_;
        json_ = JsonValue();
        state_.store(unwritten, std::memory_order_relaxed);
    }
    return *this;
}

const JsonValue &QuantCashHeldCount::json() const
{
    if (state_.load(std::memory_order_acquire) == written)
        return json_;
    std::uint8_t expected = unwritten;
    if (state_.compare_exchange_strong(expected, writing, std::memory_order_acquire)) {
        json_ = JsonValue(count_);
        // The release makes json_ visible to a reader whose acquire load sees written.
        state_.store(written, std::memory_order_release);
        return json_;
    }
    // Another reader is writing the number: a few instructions.
    while (state_.load(std::memory_order_acquire) != written)
        std::this_thread::yield();
    return json_;
}

} // namespace tavrin
