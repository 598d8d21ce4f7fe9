#pragma once

#include "app/quant/backtest/cash/book/quant_cash_order_record.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

class QuantCashDraft;

// Orders of a staged cash book: submission with its reservation,
// cancellation, the end of the book, and the fill of a whole order at a
// price. Refusals throw QuantBookFailure before anything changes; short
// cash or position and bad fill prices reject the order instead.
class QuantCashOrders {
public:
    static constexpr qsizetype kMaxOrders = 1000;

    explicit QuantCashOrders(QuantCashDraft &draft) : draft_(draft) {}

    // Submits an order request; returns the submission record. An internal
    // submission (a protected exit) skips the client-order-id look-up.
    JsonObject submit(const JsonValue &request, bool internal = false);
    // Cancels an accepted order (a protection leg cancels its whole group);
    // returns the order's public form.
    JsonObject cancel(const JsonValue &orderId);
    // Ends every accepted order and active group with the reason and
    // closes the book (once).
    void finish(const JsonValue &reason);
    // Fills the whole order at index at the limit price (limit) or market
    // price of price, in the phase ("open", "intrabar"; the market model
    // records none), or rejects it.
    void fill(qsizetype index, const QuantDecimal &price, bool limit, const QString &phase);

private:
    void reject(qsizetype index, const QuantCashOrderHandle &order, const QString &reason);

    QuantCashDraft &draft_;
};

} // namespace tavrin
