#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_panel.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tavrin {

class FullDesktopQuantDashboardState;
class QuantReplayWorkflow;

// The replay panel of a "quant." content type id ("quant.replayChart"), or
// none for another type.
std::optional<BacktestReplayPanel> quantReplayPanelOf(const QString &typeId);

// One panel of the replay section: the replay view over the dashboard's
// replay controller and workflow, made afresh when the bound workflow
// changes; the controls without a workflow show the start-up panel.
class QuantReplaySectionPanel final : public QWidget {
    Q_OBJECT

public:
    QuantReplaySectionPanel(FullDesktopQuantDashboardState &state, BacktestReplayPanel panel, QWidget *parent = nullptr);

private:
    void follow();

    FullDesktopQuantDashboardState &state_;
    BacktestReplayPanel panel_;
    bool built_ = false;
    QuantReplayWorkflow *workflow_ = nullptr;
    QPointer<QWidget> content_;
    Subscription watch_;
};

// The "回放设置" dialog: the model picker, the dataset catalogue's status
// and the setup panel of the workflow (the start-up panel without one),
// whose data action closes it and opens the data management section. One
// at a time per dashboard.
QCoro::Task<void> showQuantReplaySetup(QWidget *context, FullDesktopQuantDashboardState &state);

} // namespace tavrin
