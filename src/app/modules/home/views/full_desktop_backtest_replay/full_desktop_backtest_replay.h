#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_panel.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_view_model.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrin {

class BacktestReplayController;
class DimmedBackdrop;
class QuantReplayWorkflow;
class ReplayPanelBody;

// What the host gives one replay panel.
struct FullDesktopBacktestReplayInputs {
    BacktestReplayPanel panel = BacktestReplayPanel::controls;
    // Owned by the host; outlives the view.
    BacktestReplayController *controller = nullptr;
    // The local backtest workflow, in the quant dashboard only.
    QuantReplayWorkflow *workflow = nullptr;
    std::function<void()> onOpenSettings = {};
    // The host holds a configuration not yet executed: Play executes it.
    bool awaitingExecution = false;
    std::function<void()> onExecute = {};
    // Extra content under the compact toolbar's progress row.
    std::function<QWidget *(QWidget *parent)> executionDetails = {};
    // The sizing editor of the parameters content (engine playback host).
    std::function<QWidget *(QWidget *parent)> sizingEditor = {};
};

// One panel of the backtest replay workspace over the shared controller
// (and the workflow of a local backtest). It keeps no state of its own:
// on every change of either it asks for one refresh at the next display
// frame, picks what the panel shows now, makes that content afresh when it
// changed and otherwise lets the content update its views in place. Under
// a dialog whose dimmed picture stands for it, the panel puts its changes
// off until the picture follows (or the dialog goes), so a playing replay
// neither works out nor repaints what nobody sees.
class FullDesktopBacktestReplay : public QWidget {
    Q_OBJECT

public:
    using Inputs = FullDesktopBacktestReplayInputs;

    explicit FullDesktopBacktestReplay(Inputs inputs, QWidget *parent = nullptr);
    ~FullDesktopBacktestReplay() override;

    ReplayPanelContent content() const noexcept { return content_; }
    const Inputs &inputs() const noexcept { return inputs_; }
    // How many times the content was made and refreshed (each at most once
    // a display frame).
    int builds() const noexcept { return builds_; }
    int refreshes() const noexcept { return refreshes_; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A catch-up after changes were put off moves nothing: the panel shows
    // where the replay stands at once, as after a seek.
    enum class Motion { animated, still };
    void refresh(Motion motion = Motion::animated);
    // Whether a dialog's picture covers the panel; then the change waits
    // for that picture to follow.
    bool putOffUnderCover();
    ReplayPanelBody *makeBody(ReplayPanelContent content);

    Inputs inputs_;
    ReplayPanelContent content_ = ReplayPanelContent::placeholder;
    QVBoxLayout *column_ = nullptr;
    QPointer<ReplayPanelBody> body_;
    bool built_ = false;
    bool dark_ = false;
    int builds_ = 0;
    int refreshes_ = 0;
    QPointer<DimmedBackdrop> cover_;
    bool putOff_ = false;
    // The next refresh catches up with changes put off under a cover.
    bool catchUp_ = false;
    FrameRepaintGate gate_;
    Subscription controllerWatch_;
    Subscription workflowWatch_;
};

} // namespace tavrin
