#pragma once

#include "app/quant/backtest/cash/book/quant_cash_order.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/contracts/quant_bar_contract.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace tavrin {

class QuantCashDraft;
class QuantCashWrittenBar;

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
    // A typed bar that passed its contract by its fields
    // (QuantCashBar::passesContract).
    void apply(const std::shared_ptr<const QuantCashWrittenBar> &bar);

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

    // A bar that passed its contract, as the phases read it: a price is
    // read when a phase first needs it (a text the contract's reading did
    // not read may still fail as a decimal, and only where it is used).
    struct Passed {
        const JsonObject *map; // with its fields, else typed
        const BarFields *fields;
        const std::shared_ptr<const QuantCashWrittenBar> *typed;
        QuantDecimal price(BarFields::Field field) const;
    };

    // The bar's fields once it passed its checks.
    BarFields check(const JsonValue &bar) const;
    // The bar's binding to the book: its instrument and timeframe, its
    // open (open, as read from openText, if it reads; openText may be
    // empty) not before the last bar's close, and no warm-up bar after a
    // bar that is not one.
    void checkOrder(const QString &instrumentId, const QString &timeframe, const QString &openText,
                    std::optional<qint64> open, bool warmup) const;
    void step(const Passed &bar);
    void openPhase(const Passed &bar);
    void intrabarPhase(const Passed &bar);
    // Whether the stop of the leg's group is live and reached by low.
    bool stopHit(const QuantCashOrder &leg, const QuantDecimal &low) const;
    void attempt(qsizetype index, const QuantDecimal &price, bool limit, const QString &phase);

    QuantCashDraft &draft_;
    JsonArray &steps_;
};

} // namespace tavrin
