#include "quant_engine/strategy/backtest_run.h"

#include "quant_engine/strategy/backtest_run_state.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/indicator_nodes.h"

#include "app/utils/json/json_parser.h"

#include <future>

namespace tavrin {

using backtest_detail::RunState;
using namespace Qt::StringLiterals;


BacktestRun::BacktestRun(const StrategyModel &model, const FrozenBars &bars, const QString &requestPath,
                         SharedIndicatorSeries *series, const BoundStreams *bound)
    : model_(model)
    , bars_(bars)
    , settings_(BacktestSettings::read(model, requestPath))
    , series_(series)
    , bound_(bound)
{
    if (!bound_ && !DataBindings::read(model).empty())
        throw EngineFailure(u"missing_key"_s, u"streams.data.1"_s);
}

const IndicatorStreams *BacktestRun::boundStreams() const
{
    return bound_ ? &bound_->indicatorStreams() : nullptr;
}

const TradedInstruments *BacktestRun::traded() const
{
    return bound_ ? &bound_->traded() : nullptr;
}

JsonObject BacktestRun::run(Progress &progress, Detail detail) const
{
    if (detail == Detail::Full)
        return Json::parse(report(progress)).asObject();
    RunState state(model_, bars_, settings_, false, nullptr, nullptr, true, series_, boundStreams(), traded());
    const QString status = state.run(progress);
    return JsonObject{{u"status"_s, status}, {u"terminal"_s, status}, {u"metrics"_s, state.metrics()}};
}

QByteArray BacktestRun::report(Progress &progress, bool *cancelled) const
{
    RunState state(model_, bars_, settings_, true, nullptr, nullptr, true, series_, boundStreams(), traded());
    // A run that is to go to the end has its fixed columns written on a
    // second thread, its report's storage made present on a third and its
    // equity column written on a fourth meanwhile (a cancel stops the first
    // two and leaves the fixed columns unused). The columns and the storage
    // each take most of the bar loop's time, so on one thread together they
    // outlasted it, and the report, which ends a search, waited for them.
    // Declared after the state, so that a failing run waits for them before
    // the state goes.
    std::future<RunState::FixedColumns> fixed;
    std::future<QByteArray> storage;
    std::future<SeriesHandOver::Text> equity;
    if (progress.stopAfter < 0 && state.barsOfAWholeRun() > 0) {
        fixed = std::async(std::launch::async, [&state, &progress] {
            return state.fixedColumns(state.firstBarRun(), state.barsOfAWholeRun(), &progress.cancel);
        });
        storage = std::async(std::launch::async,
                             [&state, &progress] { return state.touchedReportStorage(&progress.cancel); });
        equity = std::async(std::launch::async, [&state] { return state.equityWrittenMeanwhile(); });
    }
    // However the run ends, the thread writing its equity column learns it
    // (the futures' destructors, after this one's, wait for the threads).
    struct EndOfHandOver {
        RunState &state;
        ~EndOfHandOver() { state.endEquityHandOver(); }
    } endOfHandOver{state};
    const QString status = state.run(progress);
    state.endEquityHandOver();
    if (cancelled)
        *cancelled = status == u"cancelled";
    RunState::FixedColumns columns = fixed.valid() ? fixed.get() : RunState::FixedColumns{};
    if (storage.valid())
        columns.storage = storage.get();
    if (equity.valid())
        columns.equity = equity.get();
    return state.report(status, std::move(columns));
}

JsonObject BacktestRun::metricsOf(const JsonObject &report)
{
    return report.value(u"metrics").asObject();
}

} // namespace tavrin
