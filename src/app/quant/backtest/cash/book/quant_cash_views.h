#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// What the views of a cash book are made of.
struct QuantCashFigures {
    QuantDecimal cash;
    QuantDecimal quantity;
    QuantDecimal cost;
    QuantDecimal reservedCash;
    QuantDecimal reservedQuantity;
    JsonValue realizedPnl; // as stored
    QString instrumentId;
    JsonValue lastClose; // the close text of the last bar, or null

    // Whether the account and position views of both are the same.
    bool sameAccountAndPosition(const QuantCashFigures &other) const
    {
        return cash == other.cash && quantity == other.quantity && cost == other.cost
               && reservedCash == other.reservedCash && reservedQuantity == other.reservedQuantity
               && realizedPnl == other.realizedPnl && instrumentId == other.instrumentId;
    }
};

// The account, position and mark-to-market maps of a cash book, with
// every amount as canonical decimal text.
class QuantCashViews {
public:
    // {cash, reserved_cash, available_cash, position_quantity,
    // position_cost, realized_pnl}
    static JsonObject account(const QuantCashFigures &figures);
    // {instrument_id, quantity, available_quantity, reserved_quantity, cost}
    static JsonObject position(const QuantCashFigures &figures);
    // {account, position, mark_price, market_value, equity,
    // unrealized_pnl}, marked at the last bar's close.
    static JsonObject valuation(const QuantCashFigures &figures);
};

} // namespace tavrin
