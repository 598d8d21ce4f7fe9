#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/full_desktop_backtest_replay.h"

#include <QWidget>

namespace tavrin {

// The content one replay panel shows in one state: made once for that
// state, then brought up to date in place on every refresh. A content
// whose own look depends on more than its figures remakes its inner views
// when that part changes.
class ReplayPanelBody : public QWidget {
    Q_OBJECT

public:
    ReplayPanelBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
        : QWidget(parent), inputs_(inputs)
    {
    }

    virtual void refresh() {}
    // A refresh that starts no animation: it catches up at once with
    // changes put off while the panel was out of sight.
    void refreshStill()
    {
        motionAllowed_ = false;
        refresh();
        motionAllowed_ = true;
    }

protected:
    // Whether this refresh may animate what it changes.
    bool motionAllowed() const noexcept { return motionAllowed_; }
    BacktestReplayController &controller() const { return *inputs_.controller; }
    QuantReplayWorkflow *workflow() const { return inputs_.workflow; }
    const FullDesktopBacktestReplayInputs &inputs() const { return inputs_; }
    QString title() const { return backtestReplayPanelInfo(inputs_.panel).title; }

private:
    const FullDesktopBacktestReplayInputs &inputs_;
    bool motionAllowed_ = true;
};

// Made by the panels' own files.
ReplayPanelBody *makeReplayControlsBody(ReplayPanelContent content, const FullDesktopBacktestReplayInputs &inputs,
                                        QWidget *parent);
ReplayPanelBody *makeReplayWaitingBody(ReplayPanelContent content, const FullDesktopBacktestReplayInputs &inputs,
                                       QWidget *parent);
ReplayPanelBody *makeReplayChartBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent);
ReplayPanelBody *makeReplayOverviewBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent);
ReplayPanelBody *makeReplayParametersBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent,
                                         bool framed = true);
ReplayPanelBody *makeReplaySurfaceBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent);
ReplayPanelBody *makeReplayRecordsBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent);
ReplayPanelBody *makeReplayEventsBody(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent);

} // namespace tavrin
