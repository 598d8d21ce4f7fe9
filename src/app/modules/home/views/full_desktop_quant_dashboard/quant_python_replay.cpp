/*
 * Runs one Python project's backtest on the quant host, step after step in a single coroutine. It
 * saves the project, copies its code and parameters into a host strategy, leaves project mode, and
 * then gives the workflow the strategy, the dataset, the range and the costs in that order before
 * it starts the run. The dashboard may close or change its workflow during a wait, so both are
 * looked at again after the save and after the dataset. A missing workflow throws, while a busy
 * one or a document that is not Python ends the call with nothing done.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_python_replay.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_players.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_strategy_draft.h"
#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// A fee in basis points as the rate the host's costs read.
QString feeRate(const QString &bps)
{
    // A fee of 5 basis points gives 5 / 10000, the rate 0.0005.
    return (QuantDecimal::parse(bps) / QuantDecimal::parse(u"10000")).toString();
}

} // namespace

QCoro::Task<void> runQuantPythonReplay(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players, QString name)
{
    QuantReplayWorkflow *workflow = state.replayWorkflow();
    if (!workflow)
        throw StateError(u"托管服务未注册"_s);
    if (workflow->running() || workflow->loadingResult())
        co_return;
    VisualStrategyDocument &document = state.documentFor(name);
    if (!document.isPython())
        co_return;
    const QString projectId = state.strategyId(name);
    // The document may go while it is being saved; this pointer turns null then, where the
    // reference alone would dangle.
    const QPointer<VisualStrategyDocument> guard(&document);
    QCoro::Task<void> saving = state.saveDocument(&document, projectId);
    co_await std::move(saving);
    // The workflow pointer taken above is only compared here, not followed, since another may have
    // taken its place during the save.
    if (!guard || !state.isMounted() || state.replayWorkflow() != workflow)
        co_return;

    const PythonStrategyProject project = document.pythonProject();
    const CompositionTextMap &context = document.pythonBacktest().settings();
    QuantStrategyDraft draft;
    draft.className = project.className();
    draft.name = document.name();
    draft.parameters = project.values();
    draft.source = document.codeFiles().value(u"strategy.py").toString();
    draft.instrumentId = context.value(u"symbol").isEmpty() ? u"TEST"_s : context.value(u"symbol");
    draft.timeframe = context.value(u"timeframe");
    // None on the project's first run; later the id remembered below, so that the same host
    // strategy is stored again instead of a second one.
    draft.id = players.hostStrategyOf(projectId);
    const QString hostId = workflow->service().saveStrategy(draft);
    players.rememberHostStrategy(projectId, hostId);

    // The standalone replay shows the host's run.
    players.pauseAll();
    // Tells the players' listeners, which makes the replay panels change to their standalone
    // content.
    players.setSource(std::nullopt);
    workflow->returnToDraft();
    workflow->selectStrategy(hostId);
    const QString dataset = context.value(u"dataset");
    if (!dataset.isEmpty()) {
        QCoro::Task<void> selecting = workflow->selectDataset(dataset);
        co_await std::move(selecting);
        if (!state.isMounted() || state.replayWorkflow() != workflow)
            co_return;
    }
    // An open bound of the project's range is the dataset's own, as the
    // workflow chose it with the dataset.
    const QString start = context.value(u"start");
    const QString end = context.value(u"end");
    // With an empty start and an end that is set, the workflow's start stays and the project's end
    // applies.
    workflow->setRange(start.isEmpty() ? workflow->rangeStart() : start, end.isEmpty() ? workflow->rangeEnd() : end,
                       context.value(u"warmupBars", u"0"_s));
    // Begins with the workflow's present settings, so entries not replaced below keep their
    // values. The one project fee serves buying and selling.
    JsonObject costs = workflow->settings();
    costs.insert(u"initial_cash"_s, context.value(u"initialCash"));
    costs.insert(u"buy_fee_rate"_s, feeRate(context.value(u"feeBps", u"0"_s)));
    costs.insert(u"sell_fee_rate"_s, feeRate(context.value(u"feeBps", u"0"_s)));
    costs.insert(u"slippage_bps"_s, context.value(u"slippageBps", u"0"_s));
    workflow->setCosts(costs);
    QCoro::Task<void> starting = workflow->start(costs);
    co_await std::move(starting);
}

} // namespace tavrin
