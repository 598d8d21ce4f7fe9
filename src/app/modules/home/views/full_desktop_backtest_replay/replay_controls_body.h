#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/replay_panel_body.h"

#include <QCoroTask>
#include <QPointer>

class QPushButton;
class QSlider;

namespace tavrin {

class QuantWorkbenchSelect;

// The shared controls of the replay: the speed picker, the progress slider
// and the stop button with its stale check.
namespace replay_controls {

QuantWorkbenchSelect *speedPicker(BacktestReplayController &controller, QWidget *parent);
// Snaps to whole candles when there are at least two; fixed at 0 and
// inert while awaiting an execution.
QSlider *progressSlider(BacktestReplayController &controller, bool awaitingExecution, QWidget *parent);
void updateProgressSlider(QSlider *slider, const BacktestReplayController &controller, bool awaitingExecution);
QPushButton *stopButton(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent, bool enabled = true,
                        bool executionOnly = false);
// Asks first; a confirmation that has gone stale (the run ended, the
// engine's stop hook or the workflow's run changed) does nothing.
QCoro::Task<void> stopPressed(QPointer<QWidget> button, BacktestReplayController *controller,
                              QuantReplayWorkflow *workflow, bool executionOnly);
QPushButton *settingsButton(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent);

} // namespace replay_controls

} // namespace tavrin
