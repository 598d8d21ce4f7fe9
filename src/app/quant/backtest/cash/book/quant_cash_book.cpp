#include "app/quant/backtest/cash/book/quant_cash_book.h"

#include "app/quant/backtest/cash/audit/quant_cash_audit.h"
#include "app/quant/backtest/cash/book/quant_cash_bar.h"
#include "app/quant/backtest/cash/book/quant_cash_book_staging.h"
#include "app/quant/backtest/cash/book/quant_cash_config.h"
#include "app/quant/backtest/cash/book/quant_cash_json.h"
#include "app/quant/backtest/cash/book/quant_cash_operations.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"

#include <memory>
#include <utility>

// A book's typed stages: a bar given as typed values, its audit as a bar's
// move, and the balances the audit proved. The JSON entry and the stored
// forms are in quant_cash_book_json_entry.cpp.

namespace tavrin {

std::shared_ptr<QuantCashBook::Lineage> QuantCashBook::startLineage(const QuantSchemaValidator &validator)
{
    return std::make_shared<Lineage>(validator);
}

void QuantCashBook::check()
{
    if (history_ && QuantCashAudit::checkBarMove(state_->head(), *history_, lineage_->validator, lineage_->memo))
        return;
    auditInFull();
}

void QuantCashBook::auditInFull()
{
    const std::shared_ptr<const QuantCashHistoryAudit> last = history_;
    history_ = QuantCashAudit::check(state_, lineage_->validator, history_, lineage_->memo);
    // The state is the new history's audited one. A head that does not
    // hold the history's block of members (one read from a map, given its
    // configuration's reading by the audit) gives way to the history's, so
    // that the bars after it find them the audited ones by identity; the
    // map of such a state is the one it was read from.
    if (history_ != last && !state_->head().sharesSettledMembers(history_->auditedHead))
        state_ = std::make_shared<const QuantCashStateImage>(state_->json(), history_->auditedHead);
}

QuantCashStage QuantCashBook::stage(const QuantCashBar &bar) const
{
    // Any other bar is the map's to check: the contract's own check gives
    // its refusal and message.
    if (!takesByFields(bar))
        return stagedAsMap(bar);
    return stagedByFields(bar);
}

bool QuantCashBook::takesByFields(const QuantCashBar &bar) const
{
    const QuantCashConfig &rules = *history_->rules;
    return lineage_->validator.checksBarsByFields() && quantCashSameText(bar.instrumentId, rules.instrumentId)
           && quantCashSameText(bar.timeframe, rules.timeframe) && bar.passesContract();
}

QuantCashStage QuantCashBook::stagedByFields(const QuantCashBar &bar, const JsonObject *given) const
{
    // The same ids, held as the configuration's texts: the bar's later
    // checks against them end at their storage.
    const QuantCashConfig &rules = *history_->rules;
    QuantCashBar held{.instrumentId = rules.instrumentId,
                      .timeframe = rules.timeframe,
                      .openTime = bar.openTime,
                      .closeTime = bar.closeTime,
                      .open = bar.open,
                      .high = bar.high,
                      .low = bar.low,
                      .close = bar.close,
                      .warmup = bar.warmup};
    auto written = given ? std::make_shared<const QuantCashWrittenBar>(std::move(held), *given)
                         : std::make_shared<const QuantCashWrittenBar>(std::move(held));
    return staged(std::move(written),
                  [](QuantCashDraft &draft, JsonArray &steps, const std::shared_ptr<const QuantCashWrittenBar> &bar) {
                      return QuantCashOperations::applyBar(draft, bar, steps);
                  });
}

const QuantCashStateHead &QuantCashBook::stateHead() const noexcept
{
    return state_->head();
}

// The last audit replayed the fills to the state's balances and proved
// them equal (decimals are normalised: equal values are one value), and a
// history it kept is one whose fills the state still holds: the balances
// are not read from their texts again.
QuantDecimal QuantCashBook::cash() const
{
    return history_->replayedCash;
}

QuantDecimal QuantCashBook::quantity() const
{
    return history_->replayedQuantity;
}

QuantDecimal QuantCashBook::cost() const
{
    return history_->replayedCost;
}

QuantDecimal QuantCashBook::reservedCash() const
{
    // The audit proved that only the accepted orders (and active groups)
    // reserve anything.
    return history_->reserved.cash;
}

QuantDecimal QuantCashBook::reservedQuantity() const
{
    return history_->reserved.quantity;
}

} // namespace tavrin
