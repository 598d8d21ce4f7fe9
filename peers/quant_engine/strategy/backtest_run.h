#pragma once

#include "quant_engine/strategy/backtest_settings.h"
#include "quant_engine/strategy/data_bindings.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/shared_indicator_series.h"
#include "quant_engine/strategy/strategy_model.h"

#include "app/utils/json/json_value.h"

#include <atomic>

namespace tavrin {

// One backtest of a strategy over frozen bars. At the close of every bar
// (from the warm-up on) the strategy is evaluated, protections are checked
// and the actions decide in policy order; the orders they submit fill at
// the next bar's open. The report holds every decision, order event, fill
// and per-bar frame, the indicator trace and the metrics; its decimals and
// times are texts.
class BacktestRun {
public:
    struct Progress {
        std::atomic<bool> cancel{false};
        std::atomic<qsizetype> bars{0};
        // Bars to run before the run ends "cancelled" (a played run stopped
        // at that bar); -1 for all. Set before the run starts.
        qsizetype stopAfter = -1;
    };

    // Orders one run may submit; one more fails the run with
    // "research_order_quota".
    static constexpr int maxOrders = 200000;

    // Throws EngineFailure for settings the run cannot use. With `series`
    // (over the same bars) the run's indicator series are shared with the
    // other runs that use it. A model whose bars nodes read other streams
    // (DataBindings) needs them in `bound`, else "missing_key" at
    // "streams.data.1".
    BacktestRun(const StrategyModel &model, const FrozenBars &bars, const QString &requestPath,
                SharedIndicatorSeries *series = nullptr, const BoundStreams *bound = nullptr);

    // What a report keeps: everything, or the metrics alone (a trial, a
    // measurement), which needs no memory per bar.
    enum class Detail { Full, Metrics };

    // "completed", or "cancelled" with the bars run so far. The metrics
    // alone hold {"status", "terminal", "metrics"}; the full report is the
    // text of report() read back (for readers in the process).
    JsonObject run(Progress &progress, Detail detail = Detail::Full) const;
    // The full report as JSON text, its per-bar tables in their column
    // form (see report_columns.h).
    QByteArray report(Progress &progress, bool *cancelled = nullptr) const;

    // The metrics alone (an optimisation trial keeps no more).
    static JsonObject metricsOf(const JsonObject &report);

private:
    const IndicatorStreams *boundStreams() const;
    const TradedInstruments *traded() const;

    const StrategyModel &model_;
    const FrozenBars &bars_;
    BacktestSettings settings_;
    SharedIndicatorSeries *series_ = nullptr;
    const BoundStreams *bound_ = nullptr;
};

} // namespace tavrin
