#pragma once

#include "quant_engine/strategy/backtest_run.h"
#include "quant_engine/strategy/backtest_settings.h"
#include "quant_engine/strategy/data_bindings.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/strategy_model.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tavrin {

// One strategy run over the bars of several instruments that draw on one
// cash. Each instrument runs the whole strategy over its own bars (its own
// indicators, decisions, orders and positions); the bars of all of them
// are merged on one timeline of events, a bar's open (its fills) and its
// close (its decisions), in time order. At one instant the closes come
// before the opens and the instruments follow their streams' order ("main"
// first). Sizing reads the shared cash at the close; a short opens only
// when the shared cash covers its whole notional and fee at its fill, else
// it is refused whole ("rejected_short_restricted"). The report adds, per
// instrument, a journal of its account after each of its fills.
class SharedCashRun {
public:
    // The profile a run request asks for among its required capabilities.
    static QString profile();
    static bool requested(const StrategyModel &model);

    struct Stream {
        QString id;
        const FrozenBars *bars = nullptr;
    };

    // `streams` in their order, the main stream first; `bound` the streams
    // of `bindings` in their order, each laid onto every instrument's bars
    // as of its decisions. Throws EngineFailure for settings the run cannot
    // use (as a backtest does), the linear margin model
    // ("unsupported_value" at request.strategy.context.capitalModel) and
    // two streams of one instrument ("duplicate_id" at streams.ID).
    SharedCashRun(const StrategyModel &model, std::vector<Stream> streams, const QString &requestPath,
                  const DataBindings &bindings = {}, const std::vector<const FrozenBars *> &bound = {});
    ~SharedCashRun();

    // The instants at which a bar of some stream closes, each once: the
    // steps of the run (its progress, "stop_after" and its equity rows).
    qsizetype steps() const { return qsizetype(stepTimes_.size()); }

    // The report as JSON text, as a backtest writes it with the keys of
    // several instruments; "cancelled" after progress.stopAfter steps.
    QByteArray report(BacktestRun::Progress &progress, bool *cancelled = nullptr) const;

private:
    const StrategyModel &model_;
    std::vector<Stream> streams_;
    BacktestSettings settings_;
    std::vector<qint64> stepTimes_;               // close instants, rising
    std::vector<std::vector<qint64>> stepOfBar_; // per stream, each bar's 1-based step
    std::vector<std::unique_ptr<BoundStreams>> bound_; // per stream, its bindings' streams laid on (or null)
};

} // namespace tavrin
