#pragma once

#include "app/quant/backtest/cash/book/quant_cash_bar.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <atomic>
#include <mutex>

namespace tavrin {

// A typed bar that passed its contract by its fields, as a book's last bar:
// its map (QuantCashBar::toJson, or the map it was read from) and its close
// text (the valuation's mark price) are written only when read. Most bars of a backtest are never
// read as a map (only the states a run reads, journals or audits in full
// are), and most valuations never as text. Never changes once made; books
// and records share it, also across threads (each text is written once,
// under a lock; a text already written is read without one).
class QuantCashWrittenBar {
public:
    explicit QuantCashWrittenBar(QuantCashBar bar);
    // The bar of a given map (QuantCashBar::ofGivenMap(given)): its map and
    // close text are the given ones, byte for byte.
    QuantCashWrittenBar(QuantCashBar bar, JsonObject given);

    QuantCashWrittenBar(const QuantCashWrittenBar &) = delete;
    QuantCashWrittenBar &operator=(const QuantCashWrittenBar &) = delete;

    const QuantCashBar &bar() const noexcept { return bar_; }
    // The text of the bar's close, as its map holds it.
    const JsonValue &closeText() const;
    // The bar's map.
    const JsonValue &json() const;
    // The bar's map when it is already written (given, or read before),
    // else nullptr. Its members are in toJson's order either way.
    const JsonObject *writtenMap() const noexcept
    {
        return written_.load(std::memory_order_acquire) ? &json_.asObject() : nullptr;
    }
    // The map the bar was read from (the constructor's given), else
    // nullptr: what QuantCashBar::ofGivenMap read of it is bar().
    const JsonObject *givenMap() const noexcept { return given_ ? &json_.asObject() : nullptr; }
    // The close time's text in that map (nullptr while it is unwritten).
    const QString *writtenCloseTime() const noexcept
    {
        static constexpr std::size_t kCloseTime = 3; // in toJson's order
        const JsonObject *map = writtenMap();
        const JsonValue *text = map ? &map->begin()[kCloseTime].value : nullptr;
        return text && text->isString() ? &text->asString() : nullptr;
    }

private:
    static constexpr std::size_t kClose = 7; // in toJson's order
    QuantCashBar bar_;
    bool given_ = false;
    // Not std::call_once: glibc's once wakes its waiters with a system
    // call on every first run, which is a bar's whole cost over again.
    mutable std::mutex writing_;
    mutable std::atomic<bool> closeWritten_{false};
    mutable JsonValue closeText_;
    mutable std::atomic<bool> written_{false};
    mutable JsonValue json_;
};

} // namespace tavrin
