#pragma once

#include "app/quant/backtest/cash/book/quant_cash_order.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/contracts/quant_bar_contract.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <array>
#include <optional>

namespace tavrin {

class QuantCashDraft;

// One bar of a staged cash book: the bar is checked against the book's
// instrument, timeframe and time order, then the waiting orders fill
// within it. Open phase: market orders and stops at the open, then limits
// and takes that the open reaches. Intrabar phase: limits and takes at
// their price when the range reaches it, stops at their price when the low
// does; a bar touching both levels of a group fills the stop only. Every
// fill attempt adds a step.
class QuantCashBarStep {
public:
    QuantCashBarStep(QuantCashDraft &draft, JsonArray &steps) : draft_(draft), steps_(steps) {}

    void apply(const JsonValue &bar);

private:
    // The members of a bar the step reads, found in one pass.
    struct BarFields {
        enum Field { instrumentId, timeframe, openTime, closeTime, open, high, low, close, isWarmup, count };
        // reading: the contract check's, which proved the bar's members to
        // be these nine in this order.
        BarFields(const JsonObject &bar, std::optional<QuantBarContract::Reading> reading);
        bool warmup() const;
        // The price of open, high, low or close, from the contract check's
        // reading when it gave one (the text is then not read again).
        QuantDecimal price(Field field) const;
        std::array<const JsonValue *, count> values{};
        std::optional<QuantBarContract::Reading> reading;
    };

    // The bar's fields once it passed its checks.
    BarFields check(const JsonValue &bar) const;
    void openPhase(const BarFields &bar);
    void intrabarPhase(const BarFields &bar);
    // Whether the stop of the leg's group is live and reached by low.
    bool stopHit(const QuantCashOrder &leg, const QuantDecimal &low) const;
    void attempt(qsizetype index, const QuantDecimal &price, bool limit, const QString &phase);

    QuantCashDraft &draft_;
    JsonArray &steps_;
};

} // namespace tavrin
