/*
 * Builds the replay panels that hold the play, step, stop and speed controls, the progress figures
 * and the waiting texts. Inputs arrive through refresh(), which compares a signature of what the
 * buttons offer and rebuilds the widgets only when it differs, then update() writes the moving
 * figures into whichever widgets the present layout has. Presses and slider moves go back to the
 * shared controller or, when there is one, to the workflow. The order signature, rebuild, update
 * matters: the signature also settles whether the full toolbar fits, and the builders leave
 * several widgets empty for update() to fill.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/replay_controls_body.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"
#include "app/modules/home/views/full_desktop_backtest_replay/replay_view_parts.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/quant/presentation/replay/quant_replay_workflow.h"
#include "app/quant/presentation/setup/quant_replay_setup_panel.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/chart/financial_animated_number.h"
#include "app/widgets/containers/wrap_layout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace tavrin {

namespace replay_controls {

// The shown speed is read once, when the picker is made. The panel's signature includes the speed,
// so a change made elsewhere brings a new picker instead of an update to this one. The callback
// holds the controller by reference, so the controller must outlive the picker.
QuantWorkbenchSelect *speedPicker(BacktestReplayController &controller, QWidget *parent)
{
    QList<std::pair<QString, QString>> options;
    for (const char *speed : {"1x", "2x", "5x", "10x", "20x"})
        options.append({QString::fromLatin1(speed), QString::fromLatin1(speed)});
    auto *picker = new QuantWorkbenchSelect({.label = {},
                                             .value = controller.speed(),
                                             .options = options,
                                             .onChanged = [&controller](const QString &speed) { controller.setSpeed(speed); },
                                             .key = QStringLiteral("replay-speed-selection"),
                                             .itemKeyPrefix = QStringLiteral("replay-speed-"),
                                             .translateOptions = true},
                                            parent);
    picker->setFixedWidth(74);
    return picker;
}

// Moves the slider to the controller's position without causing a seek. While execution is awaited
// the slider rests at 0 and is disabled, whatever progress the controller reports.
void updateProgressSlider(QSlider *slider, const BacktestReplayController &controller, bool awaitingExecution)
{
    const int count = controller.candleCount();
    const bool divided = count >= 2;
    // With two or more candles each slider step is one candle: 5 candles give a maximum of 4, so
    // progress 0.5 lands on 2. With fewer there is nothing to divide by, and 1000 even steps stand
    // in.
    const int maximum = divided ? count - 1 : 1000;
    // Blocks before setMaximum() as well as setValue(), since a smaller maximum can clamp the
    // value and emit valueChanged, which would send a seek back to the controller.
    const QSignalBlocker blocker(slider);
    if (slider->maximum() != maximum)
        slider->setMaximum(maximum);
    const double progress = awaitingExecution ? 0.0 : controller.progress();
    slider->setValue(int(std::lround(progress * maximum)));
    slider->setEnabled(!awaitingExecution);
    slider->setToolTip(controller.currentDate());
}

// The slider takes its first position before valueChanged is connected, so making it seeks
// nothing. The connection has the slider as its context and ends with it, but the controller is
// held by reference and must live at least as long.
QSlider *progressSlider(BacktestReplayController &controller, bool awaitingExecution, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QStringLiteral("replay-progress-slider"));
    slider->setMinimum(0);
    const QColor accent = QuantWorkbenchPalette::of(parent).accent;
    const QColor line = QuantWorkbenchPalette::of(parent).line;
    slider->setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %2; border-radius: 2px; }"
                                         "QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
                                         "QSlider::handle:horizontal { background: %1; width: 12px; margin: -4px 0;"
                                         " border-radius: 6px; }")
                              .arg(accent.name(), line.name()));
    updateProgressSlider(slider, controller, awaitingExecution);
    // Only the user's moves seek: the refreshes set the value blocked.
    QObject::connect(slider, &QSlider::valueChanged, slider, [slider, &controller](int value) {
        // The maximum is read at the time of the move, because refreshes change it as the candle
        // count changes. This reverses the scaling of updateProgressSlider(): value 3 of 4 seeks
        // to 0.75. A zero maximum seeks to the start and avoids the division.
        const int maximum = slider->maximum();
        controller.seek(maximum > 0 ? double(value) / double(maximum) : 0.0);
    });
    return slider;
}

namespace {

// What tells one engine stop hook from another: whether one is set and the
// type of its callable.
std::size_t stopHookIdentity(const BacktestReplayController &controller)
{
    // Zero stands for no hook. Two hooks made by the same lambda expression share a type and so
    // compare equal even if their captures differ; only a change of callable type, or setting or
    // clearing the hook, shows up here.
    return controller.externalStop ? controller.externalStop.target_type().hash_code() : 0;
}

} // namespace

// Asks for confirmation, then stops only if the thing being stopped is still the one the user was
// asked about. The run state, hook identity and run id are noted before the question because
// playback and the workflow go on while the coroutine is suspended. The arguments are taken by
// value, so they stay valid in the coroutine after the click handler has returned.
QCoro::Task<void> stopPressed(QPointer<QWidget> button, BacktestReplayController *controller,
                              QuantReplayWorkflow *workflow, bool executionOnly)
{
    // The workflow lives as long as the panel showing this button.
    const auto runningNow = [&] { return controller->executing() || (workflow && workflow->running()); };
    const bool running = runningNow();
    const std::size_t hookBefore = stopHookIdentity(*controller);
    const std::optional<QString> runBefore = workflow ? workflow->runId() : std::nullopt;
    QCoro::Task<bool> asking = confirmQuantReplayStop(button, running);
    const bool confirmed = co_await std::move(asking);
    // The button doubles as a sign of life for the panel: its QPointer turns null when the button
    // is destroyed. This test has to come before any use of workflow or controller below, since
    // they may have gone with the panel.
    if (!confirmed || !button)
        co_return;
    if (workflow && workflow->disposed())
        co_return;
    // An answer given for one run must not stop another. If run A was going when the question
    // appeared and has since ended, or run B has taken its place, the answer is dropped. When
    // nothing was running at the start there is no run to compare, and the stop goes ahead.
    if (running && (!runningNow() || stopHookIdentity(*controller) != hookBefore
                    || (workflow && workflow->runId() != runBefore)))
        co_return;
    // The execution-only stop ends the workflow's run and leaves the controller's own stop()
    // uncalled. Without a workflow even that variant falls through to the controller.
    if (executionOnly && workflow) {
        co_await workflow->stop();
        co_return;
    }
    controller->stop();
}

// With enabled false the button is created with an empty callback. executionOnly selects the
// label, the object name and which stop stopPressed() performs, so the two variants can stand in
// one panel and still be told apart.
QPushButton *stopButton(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent, bool enabled, bool executionOnly)
{
    BacktestReplayController *controller = inputs.controller;
    QuantReplayWorkflow *workflow = inputs.workflow;
    const QString label = executionOnly ? QStringLiteral("停止回测") : QStringLiteral("停止");
    // The callback needs the button, but the button can only be made from the callback. The shared
    // holder breaks the circle: the lambda keeps the holder, and the pointer is put in once the
    // button exists. Being a QPointer, it also reads null after the button is destroyed.
    auto self = std::make_shared<QPointer<QWidget>>();
    std::function<void()> pressed;
    if (enabled) {
        pressed = [self, controller, workflow, executionOnly] {
            startDetached(stopPressed(*self, controller, workflow, executionOnly), QStringLiteral("stopping the replay"));
        };
    }
    QPushButton *button = replayActionButton(Icon::replayStop, label, std::move(pressed), false, parent);
    *self = button;
    button->setObjectName(executionOnly ? QStringLiteral("replay-stop-execution") : QStringLiteral("replay-stop"));
    return button;
}

// Passes the settings callback on as it is, even if empty; the callers here check onOpenSettings
// first and leave the button out when there is none.
QPushButton *settingsButton(const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
{
    QPushButton *button = replayActionButton(Icon::replayTune, QStringLiteral("回放设置"), inputs.onOpenSettings, false, parent);
    button->setObjectName(QStringLiteral("replay-open-settings"));
    return button;
}

} // namespace replay_controls

namespace {

using namespace replay_controls;

// The layout must remain a QHBoxLayout: several callers static_cast row->layout() to that type to
// add a stretch, which the QLayout interface does not offer.
QWidget *wrapRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return row;
}

// A row whose items start a new line when the panel is too narrow for
// them (the ready controls and the compact toolbar).
QWidget *wrappingRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    new WrapLayout(8, 6, row);
    return row;
}

// The controls panel: ready controls, the full or compact toolbar and the
// execution progress. Its buttons are made afresh when what they offer
// changes; the progress figures follow in place.
class ReplayControlsBody final : public ReplayPanelBody {
public:
    ReplayControlsBody(ReplayPanelContent content, const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
        : ReplayPanelBody(inputs, parent), content_(content)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // The holder stays for the life of the panel, while everything in its column is replaced
        // by each rebuild. The constructor adds no controls; they appear with the first refresh(),
        // when the still empty signature_ differs from the computed one.
        holder_ = new QWidget;
        holderColumn_ = new QVBoxLayout(holder_);
        holderColumn_->setContentsMargins(10, 8, 10, 8);
        column->addWidget(new FullDesktopPanelContent({.title = title(), .body = holder_}, this));
    }

    // Cheap when only the progress has moved: the signature matches and just update() runs. After
    // a rebuild update() is needed too, because new labels and bars start without their current
    // values.
    void refresh() override
    {
        const QString now = signature();
        if (now != signature_) {
            signature_ = now;
            rebuild();
        }
        update();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        ReplayPanelBody::resizeEvent(event);
        // Acts only when the width crosses the threshold, not on each pixel of a resize. refresh()
        // recomputes full_ through signature(), so the two sides agree again and the next resize
        // on the same side does nothing.
        if (content_ == ReplayPanelContent::toolbar && (width() >= kReplayFullToolbarWidth) != full_) {
            refresh();
            // The toolbar made afresh lies on the panel's ground.
            replayClearScrollBackgrounds(*this);
        }
    }

private:
    bool awaiting() const { return inputs().awaitingExecution; }

    // Describes the offered buttons as one string, and sets full_ on the way, which rebuild() then
    // reads; so it must run before rebuild(). Figures that move during play, such as progress and
    // processed bars, are kept out, otherwise each step would replace the widgets.
    QString signature()
    {
        BacktestReplayController &replay = controller();
        full_ = content_ == ReplayPanelContent::toolbar && width() >= kReplayFullToolbarWidth;
        const ReplayWorkflowFlags flags = ReplayWorkflowFlags::of(workflow());
        // Counts enter only as the yes-or-no facts that matter: going from 1 candle to 2 changes
        // the signature, going from 2 to 300 does not. The slider's maximum follows the exact
        // count in update().
        QStringList parts{QString::number(int(content_)), QString::number(full_), QString::number(replay.paused()),
                          replay.playLabel(), replay.speed(), QString::number(replay.candleCount() >= 2),
                          QString::number(replay.executionTotalBars() != 0),
                          QString::number(flags.running && !flags.starting), QString::number(replay.externalPlayback())};
        if (content_ == ReplayPanelContent::readyControls) {
            const ReplayReadyControls ready = replayReadyControls(flags, bool(inputs().onOpenSettings));
            parts << QString::number(int(ready.play)) << ready.message << QString::number(ready.messageIsError);
        }
        // The separator keeps neighbouring fields apart. Joined without one, "1" then "10" would
        // read the same as "11" then "0", and a real change could be missed.
        return parts.join(u'\x1f');
    }

    // The pointers are reset together with the layout's content because update() takes a non-null
    // pointer to mean that the part is on show. A pointer left over from the former layout would
    // be written to after its widget was taken away.
    void clear()
    {
        replayEmptyLayout(*holderColumn_);
        slider_ = nullptr;
        percent_ = nullptr;
        animatedPercent_ = nullptr;
        processed_ = nullptr;
        status_ = nullptr;
        bar_ = nullptr;
    }

    void rebuild()
    {
        clear();
        switch (content_) {
        // Ready controls turn into the compact toolbar while execution is awaited, so that the
        // play button can start the execution and the step and stop buttons are shown without an
        // action.
        case ReplayPanelContent::readyControls:
            if (awaiting())
                buildCompact();
            else
                buildReady();
            break;
        case ReplayPanelContent::compactToolbar:
            buildCompact();
            break;
        case ReplayPanelContent::toolbar:
            if (full_)
                buildFull();
            else
                buildCompact();
            break;
        default:
            buildExecution();
            break;
        }
    }

    // Serves all the layouts: each builder sets only the pointers of the parts it shows, and the
    // null tests skip the rest. While awaiting, the percentage is held at 0%, in step with the
    // slider.
    void update()
    {
        BacktestReplayController &replay = controller();
        if (slider_)
            updateProgressSlider(slider_, replay, awaiting());
        const QString percent = awaiting() ? QStringLiteral("0%") : replayPercentText(replay.progress());
        if (percent_)
            percent_->setText(percent);
        if (animatedPercent_) {
            // The choice to animate is set before the new text is given. The figure rolls only
            // during play and when motion is allowed; when paused or awaiting it is told not to
            // animate.
            animatedPercent_->setAnimate(!replay.paused() && !awaiting() && motionAllowed());
            animatedPercent_->setText(QStringLiteral("进度 ") + percent);
        }
        if (processed_)
            processed_->setText(fullDesktopText(replayProcessedText(replay.executionBars(), replay.executionTotalBars())));
        if (status_) {
            // "回测运行中 · RUNNING": each piece in the language.
            QStringList pieces = replay.executionStatus().split(QStringLiteral(" · "));
            for (QString &piece : pieces)
                piece = fullDesktopText(piece);
            status_->setText(pieces.join(QStringLiteral(" · ")));
        }
        if (bar_) {
            if (replay.executionTotalBars() == 0) {
                // Equal minimum and maximum put a QProgressBar in its busy state, used while the
                // total number of bars is not known to be above zero. Otherwise progress is shown
                // in thousandths: 0.4567 becomes 457.
                bar_->setRange(0, 0);
            } else {
                bar_->setRange(0, 1000);
                bar_->setValue(int(std::lround(replay.progress() * 1000)));
            }
        }
    }

    // Chooses the label and the action separately. Only the compact form looks at awaiting(),
    // where the press runs onExecute. Otherwise a press goes to the workflow's startPlayback() if
    // there is a workflow, whichever icon is shown, and to togglePause() only without one.
    QPushButton *mainButton(bool compact)
    {
        BacktestReplayController *replay = &controller();
        QuantReplayWorkflow *flow = workflow();
        const bool awaitingNow = compact && awaiting();
        const bool showsPlay = awaitingNow || replay->paused();
        const QString label = awaitingNow ? QStringLiteral("播放") : replay->paused() ? replay->playLabel()
                                                                                     : QStringLiteral("暂停");
        std::function<void()> action;
        if (awaitingNow)
            action = inputs().onExecute;
        else if (flow)
            action = [flow] { startDetached(flow->startPlayback(), QStringLiteral("a replay's playback")); };
        else
            action = [replay] { replay->togglePause(); };
        // The parent given here is provisional: adding the button to a row's layout moves it under
        // that row's widget. The same holds for stepButton().
        QPushButton *button = replayActionButton(showsPlay ? Icon::replayPlay : Icon::replayPause, label,
                                                 std::move(action), true, holder_);
        button->setObjectName(QStringLiteral("replay-play"));
        return button;
    }

    QPushButton *stepButton(bool enabled)
    {
        BacktestReplayController *replay = &controller();
        // The lambda is wrapped in std::function explicitly because a conditional expression finds
        // no common type between a bare lambda and nullptr. The disabled form carries an empty
        // callback.
        QPushButton *button = replayActionButton(Icon::replaySkipNext, QStringLiteral("单步"),
                                                 enabled ? std::function<void()>([replay] { replay->step(); }) : nullptr,
                                                 false, holder_);
        button->setObjectName(QStringLiteral("replay-step"));
        return button;
    }

    QWidget *speedBlock(QWidget *parent, const QString &label = QStringLiteral("速度"))
    {
        QWidget *row = wrapRow(parent);
        row->layout()->addWidget(replayMutedText(label, row));
        row->layout()->addWidget(speedPicker(controller(), row));
        return row;
    }

    // Takes its decision from replayReadyControls(), the same source the signature uses, so a
    // changed play action or message leads to a rebuild. If the decision is neither start nor
    // openSettings, play stays empty and the button has no action.
    void buildReady()
    {
        const ReplayReadyControls ready =
            replayReadyControls(ReplayWorkflowFlags::of(workflow()), bool(inputs().onOpenSettings));
        QWidget *row = wrappingRow(holder_);
        QLayout *layout = row->layout();
        if (inputs().onOpenSettings)
            layout->addWidget(settingsButton(inputs(), row));
        QuantReplayWorkflow *flow = workflow();
        std::function<void()> play;
        if (ready.play == ReplayReadyControls::Play::start)
            play = [flow] { startDetached(flow->startPlayback(), QStringLiteral("a replay's playback")); };
        else if (ready.play == ReplayReadyControls::Play::openSettings)
            play = inputs().onOpenSettings;
        QPushButton *button = replayActionButton(Icon::replayPlay, QStringLiteral("播放"), std::move(play), true, row);
        button->setObjectName(QStringLiteral("replay-play"));
        layout->addWidget(button);
        layout->addWidget(speedBlock(row));
        holderColumn_->addWidget(row);
        QLabel *message = replayMutedText(ready.message, holder_);
        message->setObjectName(QStringLiteral("replay-ready-message"));
        if (ready.messageIsError) {
            message->setText(ready.message);
            message->setStyleSheet(QStringLiteral("color: %1;").arg(QuantWorkbenchPalette::of(this).error.name()));
        }
        holderColumn_->addWidget(message);
        holderColumn_->addStretch(1);
    }

    void buildFull()
    {
        auto *scroll = new QScrollArea(holder_);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // The full toolbar is a single line that does not wrap, so it may scroll sideways but
        // shows no vertical bar. The compact one does the opposite: with no horizontal bar its
        // rows are held to the panel's width and wrap.
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("replay-toolbar"));
        const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
        // The rule is tied to the object name because a plain QFrame rule would also reach the
        // frames inside the box, QLabel among them, and give each its own border.
        box->setStyleSheet(QStringLiteral("QFrame#replay-toolbar { background: transparent; border: 1px solid %1; border-radius: 8px; }")
                               .arg(palette.line.name()));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(8);
        if (inputs().onOpenSettings)
            row->addWidget(settingsButton(inputs(), box));
        row->addWidget(mainButton(false));
        row->addWidget(stepButton(true));
        row->addWidget(stopButton(inputs(), box));
        auto *divider = new QFrame(box);
        divider->setFixedSize(1, 20);
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(palette.line.name()));
        row->addWidget(divider);
        row->addWidget(speedBlock(box));
        row->addWidget(replayMutedText(QStringLiteral("进度"), box));
        percent_ = new QLabel(box);
        percent_->setObjectName(QStringLiteral("replay-progress-percent"));
        percent_->setFont(quantWorkbenchFont(11));
        percent_->setMinimumWidth(36);
        row->addWidget(percent_);
        slider_ = progressSlider(controller(), false, box);
        // The stretch factor gives the slider whatever width the buttons and labels leave over.
        row->addWidget(slider_, 1);
        scroll->setWidget(box);
        holderColumn_->addWidget(scroll);
        holderColumn_->addStretch(1);
    }

    // Also the fallback for a toolbar panel that is too narrow for the full form. While waiting,
    // step and stop get no action, and the main button is the one that starts the execution.
    void buildCompact()
    {
        const bool waiting = awaiting();
        auto *scroll = new QScrollArea(holder_);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *inner = new QWidget;
        inner->setObjectName(QStringLiteral("replay-compact-toolbar"));
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(0, 0, 0, 0);
        QWidget *row = wrappingRow(inner);
        QLayout *layout = row->layout();
        if (inputs().onOpenSettings)
            layout->addWidget(settingsButton(inputs(), row));
        layout->addWidget(mainButton(true));
        layout->addWidget(stepButton(!waiting));
        layout->addWidget(stopButton(inputs(), row, !waiting));
        layout->addWidget(speedBlock(row));
        column->addWidget(row);
        QWidget *progress = wrapRow(inner);
        // The figure reads at the size of the full toolbar's, so that the
        // row fits under the buttons in a short panel.
        TextStyle percentStyle;
        percentStyle.fontFamily = quantWorkbenchFont().family();
        percentStyle.fontSize = 11;
        animatedPercent_ = new FinancialAnimatedNumber(
            QStringLiteral("进度 0%"), {.style = percentStyle, .duration = std::chrono::milliseconds(240)}, {}, progress);
        animatedPercent_->setObjectName(QStringLiteral("replay-progress-percent"));
        progress->layout()->addWidget(animatedPercent_);
        slider_ = progressSlider(controller(), waiting, progress);
        static_cast<QHBoxLayout *>(progress->layout())->addWidget(slider_, 1);
        column->addWidget(progress);
        // The details widget is asked for again in each build, since the previous layout's widgets
        // are removed before this runs.
        if (inputs().executionDetails)
            column->addWidget(inputs().executionDetails(inner));
        column->addStretch(1);
        scroll->setWidget(inner);
        holderColumn_->addWidget(scroll);
    }

    // Lays out the progress of a running backtest. The status and processed labels start empty and
    // the bar has no range yet; the update() that follows in the same refresh() fills them.
    void buildExecution()
    {
        auto *scroll = new QScrollArea(holder_);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto *inner = new QWidget;
        auto *column = new QVBoxLayout(inner);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        if (inputs().onOpenSettings) {
            QWidget *row = wrapRow(inner);
            row->layout()->addWidget(settingsButton(inputs(), row));
            static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
            column->addWidget(row);
        }
        status_ = replayMutedText(QString(), inner);
        status_->setObjectName(QStringLiteral("replay-execution-status"));
        column->addWidget(status_);
        bar_ = new QProgressBar(inner);
        bar_->setTextVisible(false);
        bar_->setFixedHeight(4);
        bar_->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %2; border-radius: 2px; }"
                                           "QProgressBar::chunk { background: %1; border-radius: 2px; }")
                                .arg(QuantWorkbenchPalette::of(this).accent.name(), QuantWorkbenchPalette::of(this).line.name()));
        column->addWidget(bar_);
        processed_ = replayMutedText(QString(), inner);
        processed_->setObjectName(QStringLiteral("replay-execution-processed"));
        column->addWidget(processed_);
        // An engine-driven play is paused, stepped and stopped from here.
        if (controller().externalPlayback()) {
            QWidget *row = wrapRow(inner);
            row->layout()->addWidget(mainButton(false));
            row->layout()->addWidget(stepButton(true));
            // This stop goes to the controller, whereas the one further down goes to the
            // workflow's run. Both can be on show at once, each with its own label and object
            // name.
            row->layout()->addWidget(stopButton(inputs(), row, true, false));
            static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
            column->addWidget(row);
        }
        column->addWidget(speedBlock(inner, QStringLiteral("回放速度")));
        if (QuantReplayWorkflow *flow = workflow()) {
            column->addWidget(replayMutedText(QStringLiteral("行情、订单、持仓和盈亏随回测更新；回放速度用于重播。"), inner));
            // The same condition is part of the signature, so the button comes and goes as the run
            // passes from starting to running and then ends.
            if (flow->running() && !flow->starting()) {
                QWidget *row = wrapRow(inner);
                row->layout()->addWidget(stopButton(inputs(), row, true, true));
                static_cast<QHBoxLayout *>(row->layout())->addStretch(1);
                column->addWidget(row);
            }
        }
        column->addStretch(1);
        scroll->setWidget(inner);
        holderColumn_->addWidget(scroll);
    }

    ReplayPanelContent content_;
    QString signature_;
    // Written only by signature(); resizeEvent() compares the new width against it to notice a
    // crossing.
    bool full_ = false;
    QWidget *holder_ = nullptr;
    QVBoxLayout *holderColumn_ = nullptr;
    // This and the pointers below are null whenever the present layout does not have that part.
    QSlider *slider_ = nullptr;
    QLabel *percent_ = nullptr;
    FinancialAnimatedNumber *animatedPercent_ = nullptr;
    QLabel *processed_ = nullptr;
    QLabel *status_ = nullptr;
    QProgressBar *bar_ = nullptr;
};

// A panel with only a centred text: the wait for a running backtest's
// first data, or the idle placeholder.
class ReplayWaitingBody final : public ReplayPanelBody {
public:
    ReplayWaitingBody(ReplayPanelContent content, const FullDesktopBacktestReplayInputs &inputs, QWidget *parent)
        : ReplayPanelBody(inputs, parent), content_(content)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *body = new QWidget;
        auto *inner = new QVBoxLayout(body);
        text_ = replayMutedText(QString(), body);
        text_->setAlignment(Qt::AlignCenter);
        text_->setObjectName(QStringLiteral("replay-panel-message"));
        inner->addWidget(text_);
        column->addWidget(new FullDesktopPanelContent({.title = title(), .body = body}, this));
    }

    void refresh() override
    {
        QString text;
        // For the execution content the text depends on the panel: the chart waits for a first
        // candle, the others for a first account snapshot. For any other content a stored
        // execution failure takes precedence over the idle hint, so the user sees why nothing is
        // running.
        if (content_ == ReplayPanelContent::execution) {
            text = inputs().panel == BacktestReplayPanel::chart ? QStringLiteral("正在等待引擎处理本次回测的第一根行情…")
                                                               : QStringLiteral("正在等待本次回测的首个账户快照…");
            text_->setText(fullDesktopText(text));
        } else if (const std::optional<QString> &failure = controller().executionFailure()) {
            text_->setText(fullDesktopText(*failure));
        } else {
            text_->setText(fullDesktopText(QStringLiteral("请在回放设置选择行情和策略，然后点击播放。")));
        }
    }

private:
    ReplayPanelContent content_;
    QLabel *text_ = nullptr;
};

} // namespace

// Returns a body whose controls are not built yet; the first refresh() makes them from the inputs.
// Content values that rebuild() has no case for get the execution layout.
ReplayPanelBody *makeReplayControlsBody(ReplayPanelContent content, const FullDesktopBacktestReplayInputs &inputs,
                                        QWidget *parent)
{
    return new ReplayControlsBody(content, inputs, parent);
}

ReplayPanelBody *makeReplayWaitingBody(ReplayPanelContent content, const FullDesktopBacktestReplayInputs &inputs,
                                       QWidget *parent)
{
    return new ReplayWaitingBody(content, inputs, parent);
}

} // namespace tavrin
