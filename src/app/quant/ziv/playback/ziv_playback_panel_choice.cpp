/*
 * Decides, from the state of the playback and the strategy composition, what each replay panel
 * displays. zivPlaybackPanelChoice tests its cases in a fixed order and uses zivPlaybackNeedsRun
 * to tell whether the result on show still belongs to the current configuration. The remaining
 * functions read the cash, currency and connection state with fallbacks. Nothing here changes the
 * playback.
 */
#include "app/quant/ziv/playback/ziv_playback_panel_choice.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"
#include "app/quant/ziv/result_projection.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_project_results_controller.h"

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

bool showsResult(const BacktestReplayController &replay)
{
    return replay.hasExecutionSnapshot() || replay.nativeRunId().has_value();
}

} // namespace

bool zivPlaybackNeedsRun(const ZivPlaybackPanelInputs &inputs)
{
    const ZivProjectPlayback &playback = *inputs.playback;
    const BacktestReplayController &replay = playback.replayController();
    if (!inputs.composition)
        return false;
    // While the engine is playing, the bars on show come from the run in progress, so no revision
    // is compared.
    if (!playback.stopped() && playback.live() && replay.executing())
        return false;
    if (playback.stopped() || !showsResult(replay))
        return true;
    const std::optional<ZivResultReport> &report = playback.results().report();
    // Without a report the text is "null", which no revision number equals, so a replay shown
    // without its report asks for a run.
    const QString shown = report ? resultText(report->request().value(u"revision")) : u"null"_s;
    // Revisions are compared as text. The caller's revision text wins over the composition's own
    // number.
    const QString current = inputs.revision.value_or(QString::number(inputs.composition->revision()));
    return shown != current;
}

ZivPlaybackPanelChoice zivPlaybackPanelChoice(const ZivPlaybackPanelInputs &inputs)
{
    const ZivProjectPlayback &playback = *inputs.playback;
    // Tested before the need for a run, so sizing can be edited even when the result is out of
    // date.
    if (inputs.panel == BacktestReplayPanel::parameters && inputs.composition)
        return {ZivPlaybackPanelShows::sizing, {}, false};
    const bool needsRun = zivPlaybackNeedsRun(inputs);
    if (inputs.panel == BacktestReplayPanel::controls && needsRun)
        return {inputs.pythonRun ? ZivPlaybackPanelShows::pythonRun : ZivPlaybackPanelShows::runControl, {}, false};
    // The positions panel shows the replay even with no result or an outdated one; other panels
    // need a current result to get here.
    if ((showsResult(playback.replayController()) && !needsRun) || inputs.panel == BacktestReplayPanel::positions)
        return {ZivPlaybackPanelShows::replay, {}, false};
    QString notice;
    // A message from the playback wins over the loading text, and the prompt to press play comes
    // last.
    if (playback.message())
        notice = *playback.message();
    else if (playback.results().loading())
        notice = u"正在读取本项目回测记录…"_s;
    else
        notice = u"请点击播放执行当前配置。历史回放需手动选择，不会代替本次结果。"_s;
    return {ZivPlaybackPanelShows::notice, notice, inputs.panel == BacktestReplayPanel::chart};
}

QString zivPlaybackInitialCash(const ZivProjectPlayback &playback, const StrategyComposition &composition)
{
    // An account whose equity is null falls through to the composition's setting, just as a
    // missing account does.
    if (const std::optional<JsonObject> account = playback.replayController().replayAccount()) {
        const JsonValue equity = account->value(u"equity");
        if (!equity.isNull())
            return resultText(equity);
    }
    return composition.settings().value(u"initialCash", QString());
}

QString zivPlaybackCurrency(const ZivProjectPlayback &playback, const StrategyComposition &composition)
{
    // The currency of the shown result comes first, then that of the composition's backtest
    // account, and USD only when neither gives one.
    if (const std::optional<QuantReplayResultView> view = playback.replayController().replayResultView()) {
        if (const std::optional<QString> currency = view->quoteCurrency())
            return *currency;
    }
    if (const std::optional<QuantBacktestAccount> account =
            CompositionContextConfiguration::backtestAccount(composition.settings()))
        return account->currency();
    return u"USD"_s;
}

bool zivPlaybackServiceBusy(const ZivProjectPlayback &playback)
{
    const std::shared_ptr<ZivApplicationService> service = playback.results().service();
    return service && service->connecting();
}

} // namespace tavrin
