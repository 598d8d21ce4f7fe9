#include "quant_engine/strategy/backtest_run.h"

#include "quant_engine/strategy/backtest_run_state.h"

#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/engine_threads.h"
#include "quant_engine/strategy/indicator_nodes.h"

#include "app/utils/json/json_parser.h"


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
    // The helpers are the engine's kept threads: a report made its own
    // three before, paid by every guess and winner of a search.
    const bool helped = progress.stopAfter < 0 && state.barsOfAWholeRun() > 0;
    QString status;
    RunState::FixedColumns columns;
    QByteArray storage;
    SeriesHandOver::Text equity;
    EngineThreads::instance().eachAtOnce(helped ? 4 : 1, [&](std::size_t task) {
        switch (task) {
        case 0: {
            // However the run ends, the thread writing its equity column
            // learns it.
            struct EndOfHandOver {
                RunState &state;
                ~EndOfHandOver() { state.endEquityHandOver(); }
            } endOfHandOver{state};
            status = state.run(progress);
            break;
        }
        case 1:
            columns = state.fixedColumns(state.firstBarRun(), state.barsOfAWholeRun(), &progress.cancel);
            break;
        case 2:
            storage = state.touchedReportStorage(&progress.cancel);
            break;
        default:
            equity = state.equityWrittenMeanwhile();
            break;
        }
    });
    if (cancelled)
        *cancelled = status == u"cancelled";
    if (helped) {
        columns.storage = std::move(storage);
        columns.equity = std::move(equity);
    }
    return state.report(status, std::move(columns));
}

JsonObject BacktestRun::metricsOf(const JsonObject &report)
{
    return report.value(u"metrics").asObject();
}

} // namespace tavrin
