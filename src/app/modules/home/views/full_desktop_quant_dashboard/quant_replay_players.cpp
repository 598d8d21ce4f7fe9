/*
 * Keeps one engine playback per strategy project and sees to it that at most one of them is
 * active. The players sit in a map by project id and are made on demand by playerFor(). Activation
 * happens in follow() alone, which runs on each state change and each new source, before the
 * listeners of changes() are told. selectModel() turns a picker's choice into a source or into a
 * workflow selection.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_replay_players.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_project_results.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/ziv/playback/ziv_project_playback.h"

namespace tavrin {

namespace {

void deactivate(ZivProjectPlayback &player)
{
    player.setActive(false);
    if (!player.replayController().externalPlayback())
        player.replayController().pause();
}

} // namespace

QuantReplayPlayers::QuantReplayPlayers(FullDesktopQuantDashboardState &state, QuantProjectResults &results)
    : state_(state), results_(results)
{
    stateWatch_ = state_.changes().subscribe([this] { follow(); });
}

QuantReplayPlayers::~QuantReplayPlayers()
{
    // Dropped first, so that a state change during the disposals cannot reach follow() and wake a
    // disposed player.
    stateWatch_ = Subscription();
    for (auto &[id, player] : players_)
        player->dispose();
}

void QuantReplayPlayers::setSource(std::optional<QString> name)
{
    pauseAll();
    source_ = std::move(name);
    // Comes before the notification, so that listeners find the new source's player already
    // active.
    follow();
    changes_.notify();
}

StrategyComposition *QuantReplayPlayers::executedComposition(VisualStrategyDocument &document)
{
    return document.isPython() ? &document.pythonBacktest() : document.graphForExecution();
}

std::optional<QString> QuantReplayPlayers::replayRevision(VisualStrategyDocument &document)
{
    // Either count moving makes a new revision: a document at 4 with its backtest at 2 gives
    // "4:2", and the backtest at 3 gives "4:3".
    if (document.isPython())
        return QString::number(document.revision()) + u':' + QString::number(document.pythonBacktest().revision());
    if (const StrategyComposition *composition = document.composition())
        return QString::number(composition->revision());
    return std::nullopt;
}

ZivProjectPlayback *QuantReplayPlayers::playerFor(VisualStrategyDocument &document)
{
    StrategyComposition *composition = executedComposition(document);
    if (!composition)
        return nullptr;
    std::unique_ptr<ZivProjectPlayback> &slot = players_[composition->projectId()];
    if (!slot)
        slot = std::make_unique<ZivProjectPlayback>(results_.resultsFor(composition->projectId()));
    return slot.get();
}

void QuantReplayPlayers::pauseAll()
{
    // This holds only until the next follow(), which activates the source's player again while the
    // replay section is shown.
    for (auto &[id, player] : players_)
        if (player->active())
            deactivate(*player);
}

std::optional<QString> QuantReplayPlayers::hostStrategyOf(const QString &projectId) const
{
    const auto found = hostStrategies_.find(projectId);
    return found == hostStrategies_.end() ? std::nullopt : std::optional<QString>(found->second);
}

void QuantReplayPlayers::selectModel(const QString &value)
{
    QuantReplayWorkflow *workflow = state_.replayWorkflow();
    if (workflow && (workflow->running() || workflow->loadingResult()))
        return;
    pauseAll();
    state_.replayController().pause();
    if (value.startsWith(u"project:")) {
        for (const QString &name : state_.strategies().names()) {
            // An id that no listed strategy has matches nothing: the source stays as it was, with
            // the players paused.
            if (QStringLiteral("project:") + state_.strategyId(name) == value) {
                setSource(name);
                break;
            }
        }
    } else {
        if (workflow) {
            workflow->returnToDraft();
            // The prefix "python:" is 7 characters long, so "python:abc" selects "abc" and a bare
            // "python:" selects no strategy.
            const QString id = value.mid(7);
            workflow->selectStrategy(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
        }
        setSource(std::nullopt);
    }
    state_.refreshReplaySetup();
}

// Only the source's player plays, and only while its section is shown.
void QuantReplayPlayers::follow()
{
    const bool shown = QuantDashboardSections::shown(state_.activeSection()) == QuantDashboardSections::replay;
    ZivProjectPlayback *current = nullptr;
    // Without a listed source in a shown section this stays null, and the loop below then
    // deactivates whichever player was active.
    if (shown && source_ && state_.strategies().names().contains(*source_))
        current = playerFor(state_.documentFor(*source_));
    for (auto &[id, player] : players_) {
        const bool active = player.get() == current;
        if (active && !player->active())
            player->setActive(true);
        else if (!active && player->active())
            deactivate(*player);
    }
}

} // namespace tavrin
