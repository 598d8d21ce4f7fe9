#pragma once

#include "quant_engine/strategy/backtest_run.h"
#include "quant_engine/strategy/frozen_bars.h"
#include "quant_engine/strategy/strategy_model.h"

#include "app/utils/json/json_value.h"

#include <gmpxx.h>

#include <optional>

namespace tavrin {

// A grid search of an optimisation request ("desk.strategy-optimization-
// request"): every combination of its dimensions' values (minimum to
// maximum by step, exact decimals, in dimension order, the last dimension
// fastest), at most maxTrials of them, each a backtest of the training bars
// keeping its metrics. The trials run on `threads` threads; each trial's
// result is kept at its own index, so the report is the same for any
// thread count. The winner is the best trial by the objective (ties: the
// earliest); its full training report is the run's report, and with
// validation bars its backtest there is the "validation". A thread that
// runs out of trials, or ends one when fewer trials are left than threads,
// writes the full reports of the best trial finished so far unless another
// thread has taken that trial on, and again whenever a better one has
// finished meanwhile (at most two such guesses at once, a beaten one
// stopped to make room), so that the winner's reports are usually ready,
// or under way, when the last trial ends. The trials share their
// indicator series: each distinct one (a kind, its settings and its inputs)
// is computed once a search, with several threads side by side before the
// trials start.
class OptimizationRun {
public:
    static constexpr int maxTrials = 100000;

    // "invalid_value" at request.dimensions.N.KEY, request.maxTrials,
    // request.objective.* or request.searchMethod for what the search cannot
    // use. A model whose bars nodes read other streams needs them laid onto
    // the training bars (`trainingBound`) and, with validation bars, onto
    // those (`validationBound`); a trial whose parameters bind them
    // otherwise (another maximum age) lays them again for itself.
    OptimizationRun(const StrategyModel &model, const FrozenBars &training, const FrozenBars *validation,
                    const QString &requestPath, const BoundStreams *trainingBound = nullptr,
                    const BoundStreams *validationBound = nullptr);

    static bool isOptimization(const StrategyModel &model);

    // The report as JSON text (the winner's report with "optimization"),
    // and the same read back for readers in the process.
    QByteArray report(BacktestRun::Progress &progress, int threads, bool *cancelled = nullptr) const;
    JsonObject run(BacktestRun::Progress &progress, int threads) const;

    qsizetype trialCount() const { return qsizetype(grid_.size()); }

private:
    using Values = std::vector<std::pair<QString, QString>>;

    // The full reports of one trial: on the training bars and, with
    // validation bars, there.
    struct WinnerReports {
        size_t trial = 0;
        QByteArray training;
        QByteArray validation;
    };
    // None when `progress` stopped them.
    std::optional<WinnerReports> winnerReports(size_t trial, SharedIndicatorSeries &series,
                                               BacktestRun::Progress &progress) const;
    // Whether a trial with this score beats the best so far (ties: the
    // earlier trial, which was seen first).
    bool beats(const mpz_class &score, const mpz_class &best) const;
    // The streams a trial's model reads laid onto `bars`: `laid` when the
    // model binds them as the request does, else laid again into `own`.
    const BoundStreams *boundFor(const StrategyModel &model, const FrozenBars &bars, const BoundStreams *laid,
                                 std::optional<BoundStreams> &own) const;

    const StrategyModel &model_;
    const FrozenBars &training_;
    const FrozenBars *validation_;
    QString requestPath_;
    const BoundStreams *trainingBound_ = nullptr;
    const BoundStreams *validationBound_ = nullptr;
    DataBindings bindings_;
    QString metric_;
    bool maximize_ = true;
    std::vector<Values> grid_;
};

} // namespace tavrin
