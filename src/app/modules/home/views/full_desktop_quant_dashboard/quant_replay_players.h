#pragma once

#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantProjectResults;
class StrategyComposition;
class VisualStrategyDocument;
class ZivProjectPlayback;

// The replay section's project mode: the strategy whose engine results the
// section replays (none: the standalone replay), and one engine playback
// per project, made on first use over the project's results controller.
// Only the source's player is active, and only while the section is shown;
// a player that stops being active is paused unless the engine drives it.
class QuantReplayPlayers {
public:
    QuantReplayPlayers(FullDesktopQuantDashboardState &state, QuantProjectResults &results);
    ~QuantReplayPlayers();
    QuantReplayPlayers(const QuantReplayPlayers &) = delete;
    QuantReplayPlayers &operator=(const QuantReplayPlayers &) = delete;

    const std::optional<QString> &source() const noexcept { return source_; }
    QuantProjectResults &results() const noexcept { return results_; }
    // Pauses every player first.
    void setSource(std::optional<QString> name);
    // Tells of a new source.
    const ListenerList<> &changes() const noexcept { return changes_; }

    // The composition a document's replay executes: a Python draft's
    // backtest composition, else its graph; none without one.
    static StrategyComposition *executedComposition(VisualStrategyDocument &document);
    // The configuration a player was built for.
    static std::optional<QString> replayRevision(VisualStrategyDocument &document);
    // The player of a document's project; none without a composition.
    ZivProjectPlayback *playerFor(VisualStrategyDocument &document);
    void pauseAll();
    // A choice of the replay setup's model picker: "project:" and a
    // strategy id makes that project the source; "python:" with a host
    // strategy id (or alone, for none) leaves project mode and selects it
    // in the workflow. Ignored while the workflow runs or loads.
    void selectModel(const QString &value);

    // The host strategy a Python project's replay last stored, by the
    // project's strategy id; none before its first replay.
    std::optional<QString> hostStrategyOf(const QString &projectId) const;
    void rememberHostStrategy(const QString &projectId, const QString &hostId) { hostStrategies_[projectId] = hostId; }

private:
    void follow();

    FullDesktopQuantDashboardState &state_;
    QuantProjectResults &results_;
    std::optional<QString> source_;
    std::map<QString, std::unique_ptr<ZivProjectPlayback>> players_;
    std::map<QString, QString> hostStrategies_;
    ListenerList<> changes_;
    Subscription stateWatch_;
};

} // namespace tavrin
