/*
 * Writes a bar's close text and map on demand, each behind its own flag but under one shared
 * mutex; a bar made from a given map starts with both flags set.
 */
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"

namespace tavrin {

QuantCashWrittenBar::QuantCashWrittenBar(QuantCashBar bar) : bar_(std::move(bar))
{
}

// closeText_ is declared before json_, so it copies the close out of given before json_ moves that
// map away.
QuantCashWrittenBar::QuantCashWrittenBar(QuantCashBar bar, JsonObject given)
    : bar_(std::move(bar)), given_(true), closeWritten_(true),
      // A map ofGivenMap read holds toJson's members in toJson's order.
      closeText_(given.begin()[kClose].value), written_(true), json_(std::move(given))
{
}

const JsonValue &QuantCashWrittenBar::closeText() const
{
    if (!closeWritten_.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> lock(writing_);
        if (!closeWritten_.load(std::memory_order_relaxed)) {
            closeText_ = bar_.close.toString();
            closeWritten_.store(true, std::memory_order_release);
        }
    }
    return closeText_;
}

const JsonValue &QuantCashWrittenBar::json() const
{
    if (!written_.load(std::memory_order_acquire)) {
        // The very close text the valuations of this bar hold.
        const JsonValue &close = closeText();
        // closeText() may lock this same non-recursive mutex, so it has to return before the lock
        // is taken here; calling it inside could deadlock.
        const std::lock_guard<std::mutex> lock(writing_);
        if (!written_.load(std::memory_order_relaxed)) {
            JsonObject map = bar_.toJson();
            map.insert(QuantCashKeys::close, close);
            json_ = std::move(map);
            written_.store(true, std::memory_order_release);
        }
    }
    return json_;
}

} // namespace tavrin
