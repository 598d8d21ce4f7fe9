/*
 * Turns a book's figures into account, position and valuation maps, reusing kept ones where the
 * figures allow. A valuation first computes the market value, then looks for a kept valuation,
 * then for kept account and position maps, and only then writes these anew. It keeps its own
 * result in the memo, while the account and position maps get there only through keep().
 */
#include "app/quant/backtest/cash/book/quant_cash_views.h"

#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"

namespace tavrin {

using K = QuantCashKeys;

JsonObject QuantCashViews::account(const QuantCashFigures &f)
{
    JsonObject account;
    account.reserve(6);
    account.append(K::cash, f.cash.toString());
    account.append(K::reservedCash, f.reservedCash.toString());
    account.append(K::availableCash, (f.cash - f.reservedCash).toString());
    account.append(K::positionQuantity, f.quantity.toString());
    account.append(K::positionCost, f.cost.toString());
    // Passed through as stored, while the other amounts are written from decimals.
    account.append(K::realizedPnl, f.realizedPnl);
    return account;
}

JsonObject QuantCashViews::position(const QuantCashFigures &f)
{
    JsonObject position;
    position.reserve(5);
    position.append(K::instrumentId, f.instrumentId);
    position.append(K::quantity, f.quantity.toString());
    position.append(K::availableQuantity, (f.quantity - f.reservedQuantity).toString());
    position.append(K::reservedQuantity, f.reservedQuantity.toString());
    position.append(K::cost, f.cost.toString());
    return position;
}

void QuantCashViewMemo::keep(const QuantCashFigures &figures, JsonObject account, JsonObject position)
{
    figures_ = figures;
    account_ = std::move(account);
    position_ = std::move(position);
}

void QuantCashViewMemo::keepValuation(const QuantCashFigures &figures, const QuantDecimal &marketValue,
                                      JsonObject valuation)
{
    // Held apart from figures_, so a kept valuation stays usable after keep() has stored maps of
    // other figures.
    valuationFigures_ = figures;
    marketValue_ = marketValue;
    valuation_ = std::move(valuation);
}

const JsonValue &QuantCashFigures::markPrice() const
{
    return typedLastBar ? typedLastBar->closeText() : lastClose;
}

JsonObject QuantCashViews::valuation(const QuantCashFigures &f, QuantCashViewMemo *memo)
{
    // Without a last close the value is zero; otherwise the close already read is used when known,
    // which saves parsing its text. With quantity 10 and close 12.5 it is 125, so cash 100 and
    // cost 120 give equity 225 and unrealized PnL 5.
    const QuantDecimal marketValue =
        !f.hasLastClose() ? QuantDecimal::zero
                          : f.quantity * (f.lastCloseValue ? *f.lastCloseValue : QuantCashJson::d(f.lastClose));
    // Equity and unrealized PnL follow from the cash, the cost and the
    // market value, all three the same as the kept map's.
    if (const JsonObject *last = memo ? memo->valuation(f, marketValue) : nullptr) {
        JsonObject valuation = *last;
        // With quantity 0, a close moving from 10 to 11 leaves the market value at 0, so only the
        // mark price is replaced, here and in the kept map.
        if (!(*valuation.find(K::markPrice) == f.markPrice())) {
            valuation.insert(K::markPrice, f.markPrice());
            memo->remark(valuation);
        }
        return valuation;
    }
    const bool kept = memo && memo->holds(f);
    JsonObject valuation;
    valuation.reserve(6);
    valuation.append(K::account, kept ? memo->account() : account(f));
    valuation.append(K::position, kept ? memo->position() : position(f));
    valuation.append(K::markPrice, f.markPrice());
    valuation.append(K::marketValue, marketValue.toString());
    valuation.append(K::equity, (f.cash + marketValue).toString());
    valuation.append(K::unrealizedPnl, (marketValue - f.cost).toString());
    if (memo)
        memo->keepValuation(f, marketValue, valuation);
    return valuation;
}

} // namespace tavrin
