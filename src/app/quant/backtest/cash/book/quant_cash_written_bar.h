#pragma once

#include "app/quant/backtest/cash/book/quant_cash_bar.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <mutex>

namespace tavrin {

// A typed bar that passed its contract by its fields, as a book's last bar:
// its map (QuantCashBar::toJson) and its close text (the valuation's mark
// price) are written only when read. Most bars of a backtest are never
// read as a map (only the states a run reads, journals or audits in full
// are), and most valuations never as text. Never changes once made; books and records share it, also across
// threads (the map is written once, under a once flag).
class QuantCashWrittenBar {
public:
    explicit QuantCashWrittenBar(QuantCashBar bar);

    QuantCashWrittenBar(const QuantCashWrittenBar &) = delete;
    QuantCashWrittenBar &operator=(const QuantCashWrittenBar &) = delete;

    const QuantCashBar &bar() const noexcept { return bar_; }
    // The text of the bar's close, as its map holds it.
    const JsonValue &closeText() const;
    // The bar's map.
    const JsonValue &json() const;

private:
    QuantCashBar bar_;
    mutable std::once_flag closeWritten_;
    mutable JsonValue closeText_;
    mutable std::once_flag written_;
    mutable JsonValue json_;
};

} // namespace tavrin
