/*
 * Keeps the parts of a staged operation and joins them into its map on first read. A result
 * carries either a plain value or figures, and the record hands it the view memo when it is
 * written, so the valuation is made then and not at staging.
 */
#include "app/quant/backtest/cash/book/quant_cash_stage_record.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_state_image.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"

namespace tavrin {

using K = QuantCashKeys;

QuantCashResult QuantCashResult::of(JsonValue value)
{
    QuantCashResult result;
    result.value_ = std::move(value);
    return result;
}

QuantCashResult QuantCashResult::valuationOf(QuantCashFigures figures)
{
    QuantCashResult result;
    result.valuation_ = std::move(figures);
    return result;
}

// Figures win when they are set; a result made by of() has none and gives back its value.
JsonValue QuantCashResult::json(QuantCashViewMemo *views) const
{
    return valuation_ ? JsonValue(QuantCashViews::valuation(*valuation_, views)) : value_;
}

// Leaves bar_ null, which is how json() knows to write operation_ instead of a bar.
QuantCashStageRecord::QuantCashStageRecord(JsonObject operation, QuantCashResult &&result, JsonArray steps,
                                           std::shared_ptr<const QuantCashStateImage> state,
                                           std::shared_ptr<QuantCashViewMemo> views)
    : operation_(std::move(operation)),
      result_(std::move(result)),
      steps_(std::move(steps)),
      state_(std::move(state)),
      views_(std::move(views))
{
}

// A stage of a typed bar writes its operation's map only when the record
// is read (a backtest reads few).
QuantCashStageRecord::QuantCashStageRecord(std::shared_ptr<const QuantCashWrittenBar> bar, QuantCashResult &&result,
                                           JsonArray steps, std::shared_ptr<const QuantCashStateImage> state,
                                           std::shared_ptr<QuantCashViewMemo> views)
    : bar_(std::move(bar)),
      result_(std::move(result)),
      steps_(std::move(steps)),
      state_(std::move(state)),
      views_(std::move(views))
{
}

const JsonObject &QuantCashStageRecord::json() const
{
    if (!json_) {
        JsonObject record;
        record.reserve(4);
        if (bar_)
            record.append(K::operation, JsonObject{{K::action, QuantCashWords::barAction}, {K::bar, bar_->json()}});
        else
            record.append(K::operation, operation_);
        record.append(K::result, result_.json(views_.get()));
        record.append(K::steps, steps_);
        // The state image is read without a null test, so a record needs one by the time it is
        // read.
        record.append(K::state, state_->json());
        // Stored only once complete: if writing a part throws, json_ stays empty and the next read
        // starts again.
        json_ = std::move(record);
    }
    return *json_;
}

} // namespace tavrin
