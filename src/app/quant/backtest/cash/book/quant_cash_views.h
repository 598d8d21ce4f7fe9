#pragma once

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavrin {

class QuantCashWrittenBar;

// What the views of a cash book are made of.
struct QuantCashFigures {
    QuantDecimal cash;
    QuantDecimal quantity;
    QuantDecimal cost;
    QuantDecimal reservedCash;
    QuantDecimal reservedQuantity;
    JsonValue realizedPnl; // as stored
    QString instrumentId;
    JsonValue lastClose; // the close text of the last bar, or null (see typedLastBar)
    std::optional<QuantDecimal> lastCloseValue; // the last close read, when known
    // The last bar when it is typed: its close text is written when read.
    std::shared_ptr<const QuantCashWrittenBar> typedLastBar;

    bool hasLastClose() const noexcept { return typedLastBar || !lastClose.isNull(); }
    // The text of the last close, or null.
    const JsonValue &markPrice() const;

    // Whether the account and position views of both are the same.
    bool sameAccountAndPosition(const QuantCashFigures &other) const
    {
        return cash == other.cash && quantity == other.quantity && cost == other.cost
               && reservedCash == other.reservedCash && reservedQuantity == other.reservedQuantity
               && realizedPnl == other.realizedPnl && instrumentId == other.instrumentId;
    }
};

// The account and position maps last made, with the figures they were
// made of: a book whose balances and reservations stay (most bars fill
// nothing) hands out the same maps instead of writing every text again.
// The maps are values, so sharing them is safe.
class QuantCashViewMemo {
public:
    // Whether the kept maps are those of figures.
    bool holds(const QuantCashFigures &figures) const
    {
        return figures_ && figures_->sameAccountAndPosition(figures);
    }
    void keep(const QuantCashFigures &figures, JsonObject account, JsonObject position);
    const JsonObject &account() const noexcept { return account_; }
    const JsonObject &position() const noexcept { return position_; }

    // The valuation map last made, when it was made of the same account
    // and position figures and the same market value (its mark price may
    // be another bar's); else null.
    const JsonObject *valuation(const QuantCashFigures &figures, const QuantDecimal &marketValue) const
    {
        return valuationFigures_ && marketValue_ == marketValue && valuationFigures_->sameAccountAndPosition(figures)
                   ? &valuation_
                   : nullptr;
    }
    void keepValuation(const QuantCashFigures &figures, const QuantDecimal &marketValue, JsonObject valuation);
    // The kept valuation, marked at another price: its figures and market
    // value stay those kept.
    void remark(JsonObject valuation) { valuation_ = std::move(valuation); }

private:
    std::optional<QuantCashFigures> figures_;
    JsonObject account_;
    JsonObject position_;
    std::optional<QuantCashFigures> valuationFigures_;
    QuantDecimal marketValue_;
    JsonObject valuation_;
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
    // unrealized_pnl}, marked at the last bar's close; the account and
    // position maps are memo's when it holds them for these figures, and
    // a valuation memo keeps of the same figures and market value is
    // handed out again with this mark price (most bars move neither the
    // balances nor, while flat, the market value).
    static JsonObject valuation(const QuantCashFigures &figures, QuantCashViewMemo *memo = nullptr);
};

} // namespace tavrin
