#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_panel.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantReplayPlayers;
class QuantReplayWorkflow;
class ZivProjectPlayback;

// The replay panel of a "quant." content type id ("quant.replayChart"), or
// none for another type.
std::optional<BacktestReplayPanel> quantReplayPanelOf(const QString &typeId);

// One panel of the replay section. Standalone: the replay view over the
// dashboard's replay controller and workflow, made afresh when the bound
// workflow changes; the controls without a workflow show the start-up
// panel. With a strategy project as the source: the project's engine
// playback panel, or, without an executable composition, the way to the
// replay setup.
class QuantReplaySectionPanel final : public QWidget {
    Q_OBJECT

public:
    QuantReplaySectionPanel(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players, BacktestReplayPanel panel,
                            QWidget *parent = nullptr);

private:
    void follow();
    QWidget *standalone(QuantReplayWorkflow *workflow);
    QWidget *project(const QString &name);

    FullDesktopQuantDashboardState &state_;
    QuantReplayPlayers &players_;
    BacktestReplayPanel panel_;
    bool built_ = false;
    QString shown_;
    QString shownSource_;
    const QuantReplayWorkflow *shownWorkflow_ = nullptr;
    QPointer<QWidget> content_;
    // A project's content while the standalone replay shows, hidden, and
    // what it was made for: the way back to the same project shows it again.
    QPointer<QWidget> keptProject_;
    QString keptFor_;
    QString keptSource_;
    Subscription watch_;
    Subscription playersWatch_;
};

// The replay workspace's header in project mode: the source strategy, the
// ways back to its results and its optimisation, and the way to the
// standalone Python replay; no room at all without a source.
class QuantReplayProjectHeader final : public QWidget {
    Q_OBJECT

public:
    QuantReplayProjectHeader(FullDesktopQuantDashboardState &state, QuantReplayPlayers &players, QWidget *parent = nullptr);

private:
    void follow();
    void returnToProject(const QString &stage);

    FullDesktopQuantDashboardState &state_;
    QuantReplayPlayers &players_;
    std::optional<QString> shown_;
    bool built_ = false;
    QPointer<QWidget> content_;
    Subscription watch_;
    Subscription playersWatch_;
};

// The standalone replay's setup ("回放设置"): the shared setup body, whose
// data action closes it and opens the data management section. A project
// source whose replay configuration changed meanwhile is no longer
// followed by its player. One setup at a time per host (the dashboard).
QCoro::Task<void> showQuantLegacyReplaySetup(QWidget *context, FullDesktopQuantDashboardState &state,
                                             QuantReplayPlayers &players, std::function<void()> importReplayModel);

} // namespace tavrin
